#pragma once

#include <QTreeWidget>

// The hierarchical list under the head-grade list: rows in display order, folder
// rows whose children exist only while they are expanded, per-cell types, and
// owner painting: the list paints no background or selection highlight of its own,
// every cell background goes through cellBackgroundPaint, and the text of a
// selected row is drawn white and bold, on the rows it fills black.
class AlternatingList : public QTreeWidget {
    Q_OBJECT
public:
    enum class CellType { Normal, CheckBox, Editable };

    explicit AlternatingList(QWidget* parent = nullptr);

    // Rows counted in display order; a collapsed folder's children are not in the list.
    int rowCount() const;
    QTreeWidgetItem* rowItem(int row) const;
    int rowOf(const QTreeWidgetItem* item) const;

    // Appends a row to parent's children (parent null: a top-level row). A folder
    // shows its disclosure triangle before it has children.
    QTreeWidgetItem* addRow(QTreeWidgetItem* parent, bool folder);
    void setCellType(QTreeWidgetItem* row, int column, CellType type);
    CellType cellType(const QTreeWidgetItem* row, int column) const;

    // Column widths in percent, kept on resize; the user cannot change them. Hidden
    // columns give their share to the others.
    void setColumnWidths(const QList<int>& percents);

signals:
    // At every keystroke while a cell is edited, after the cell's text has been updated.
    void cellTextChange(QTreeWidgetItem* row, int column);
    // When the user toggles a check-box cell.
    void cellAction(QTreeWidgetItem* row, int column);

protected:
    // Whether cellBackgroundPaint gives the row, while it is not selected, a colour of its
    // own: its text is then black, else the desktop's text colour on its list background.
    virtual bool fillsRowBackground(const QTreeWidgetItem* row) const;
    // g's origin is the cell's top-left corner; the first column's cell includes the indentation.
    virtual void cellBackgroundPaint(QPainter& g, const QSize& cell, QTreeWidgetItem* row, int column) const;

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ListTextDelegate;
    void editorTextEdited(const QModelIndex& index, const QString& text);
    void checkBoxToggled(const QModelIndex& index);
    void applyColumnWidths();

    QList<int> m_columnPercents;
};
