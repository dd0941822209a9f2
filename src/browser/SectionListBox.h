#pragma once

#include <QTreeWidget>

// The section list of the print window: flat rows of several columns, striped like the
// phrase window's lists, with a multiple selection the user's clicks never empty once
// a row is chosen (the window's "Nichts" still can).
class SectionListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit SectionListBox(QWidget* parent = nullptr);

    // The cell text of one row and column; empty outside the rows.
    QString cell(int row, int column) const;
    bool isRowSelected(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
};
