#pragma once

#include <QList>
#include <QTreeWidget>

#include <functional>

class CellEditDelegate;

// The list of the orientation outline: a heading row over several text columns, each
// as wide as its share of the list; rows striped, reordered by dragging them within the
// list, one always selected; only the cells of one column can be edited.
class OutlineListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit OutlineListBox(QWidget* parent = nullptr);

    // Column widths in percent of the list's width, applied again whenever it resizes.
    void setColumnPercents(const QList<int>& percents);
    // The column whose cells a double click, a click on the selected row's cell or the
    // edit key opens for editing; -1: none.
    void setEditableColumn(int column);
    int editableColumn() const { return m_editableColumn; }
    CellEditDelegate* cellEditing() const { return m_cellEditing; }
    // Sees every key typed on the list itself (not in a cell being edited) before the
    // list's own handling; returns true to consume it.
    void setKeyHandler(std::function<bool(const QKeyEvent&)> handler);

    // A row of these texts that can be dragged within the list but never takes another
    // row into itself.
    static QTreeWidgetItem* makeRow(const QStringList& texts);

protected:
    void paintEvent(QPaintEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void applyColumnPercents();

    QList<int> m_percents;
    int m_editableColumn = -1;
    CellEditDelegate* m_cellEditing;
    std::function<bool(const QKeyEvent&)> m_keyHandler;
};
