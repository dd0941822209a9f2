#pragma once

#include <QListWidget>

#include <functional>

// The selection rule of a list whose selected row stays selected: a click beside the
// rows or a deselecting click changes nothing. Views call it from selectionCommand.
QItemSelectionModel::SelectionFlags keptSelectionCommand(QItemSelectionModel::SelectionFlags command,
                                                         const QModelIndex& index,
                                                         const QItemSelectionModel* selection);

// A one-column list of the phrase window: single selection, no horizontal scroll bar.
// Optional: striped rows, a selection the user cannot clear, and rows that can be
// dragged out carrying a text.
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    void setStriped(bool striped);
    // Off: a click beside the rows or a Ctrl+click keeps the selected row selected.
    void setUserCanClearSelection(bool canClear);
    // Makes rows draggable; the function gives the text that the row of that number carries.
    void setDragText(std::function<QString(int row)> rowText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    bool m_striped = false;
    bool m_userCanClearSelection = true;
    int m_pressedRow = -1;
    std::function<QString(int)> m_dragText;
};
