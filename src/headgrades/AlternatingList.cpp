/*
 * Implements the list: a proxy style keeps the style from drawing backgrounds, a delegate colours
 * text and reports edits and check-box toggles, and drawRow paints every cell background through a
 * virtual hook before the base draws the contents. Rows are counted by walking every item, which
 * matches display order because collapsing a folder deletes its children. Column widths are stored
 * as percentages and recomputed on every resize.
 */
#include "headgrades/AlternatingList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// A cell that was never given a type reads 0 here, which is CellType::Normal.
constexpr int CellTypeRole = Qt::UserRole + 1;
// The owner-drawn cells put their labels on a baseline 13 pixels down.
constexpr int kMinimumRowHeight = 18;

// Keeps the style from painting row and item backgrounds, the selection highlight
// included: the list paints every background itself.
class NoItemBackgroundStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Other primitives, such as branch indicators, are still drawn by the style.
        if (element == PE_PanelItemViewRow || element == PE_PanelItemViewItem)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

// Draws a cell's text white and bold on a selected row, black on a row the list fills
// with a light colour and in the desktop's text colour on the others, and reports
// every keystroke of an edit and every toggle of a check box to the list.
class ListTextDelegate : public QStyledItemDelegate {
public:
    explicit ListTextDelegate(AlternatingList* list) : QStyledItemDelegate(list), m_list(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Editability belongs to the cell here, not to the whole row.
        if (m_list->cellType(m_list->itemFromIndex(index), index.column()) != AlternatingList::CellType::Editable)
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // A persistent index goes invalid when the row is deleted while the editor is still
            // open, so stale keystrokes are dropped.
            const QPersistentModelIndex cell(index);
            QObject::connect(line, &QLineEdit::textEdited, m_list, [list = m_list, cell](const QString& text) {
                if (cell.isValid())
                    list->editorTextEdited(cell, text);
            });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Each keystroke writes the text back into the cell; handing it to the
        // editor again would move its cursor to the end.
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        // Only cells that already had a check state, and whose state the base handler really
        // changed, are reported.
        if (handled && before.isValid() && index.data(Qt::CheckStateRole) != before)
            m_list->checkBoxToggled(index);
        return handled;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row height follows the font, with room for the rating boxes and bars.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Example: a font height of 13 gives 18, and one of 16 gives 21.
        size.setHeight(std::max(option.fontMetrics.height() + 5, kMinimumRowHeight));
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool selected = option->state & QStyle::State_Selected;
        option->font.setBold(selected);
        if (selected)
            option->palette.setColor(QPalette::Text, Qt::white);
        else if (m_list->fillsRowBackground(m_list->itemFromIndex(index)))
            option->palette.setColor(QPalette::Text, Qt::black);
        // The colour is chosen first, and the selected and focus states are then cleared so that
        // the base paints no highlight or focus frame over the list's own background.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }

private:
    AlternatingList* m_list;
};

AlternatingList::AlternatingList(QWidget* parent) : QTreeWidget(parent)
{
    auto* style = new NoItemBackgroundStyle;
    // setStyle() does not take ownership, so parenting the style to the list deletes it with the
    // list.
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new ListTextDelegate(this));
    // With fixed sections and a minimum of 0, applyColumnWidths can set any width, and the user
    // cannot drag the columns.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    // The columns always add up to the viewport width, so a horizontal scroll bar is never needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformRowHeights(true);
    // Whoever expands a folder must create its children again; the indicator set in addRow keeps
    // the triangle visible meanwhile.
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
}

int AlternatingList::rowCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<AlternatingList*>(this)); *it; ++it)
        ++count;
    return count;
}

QTreeWidgetItem* AlternatingList::rowItem(int row) const
{
    // Null is returned for a negative row and also for one past the end, where the iterator runs
    // out.
    if (row < 0)
        return nullptr;
    QTreeWidgetItemIterator it(const_cast<AlternatingList*>(this));
    for (int i = 0; *it && i < row; ++i)
        ++it;
    return *it;
}

int AlternatingList::rowOf(const QTreeWidgetItem* item) const
{
    int row = 0;
    for (QTreeWidgetItemIterator it(const_cast<AlternatingList*>(this)); *it; ++it, ++row) {
        if (*it == item)
            return row;
    }
    // -1 also for a null item or one that belongs to another list.
    return -1;
}

QTreeWidgetItem* AlternatingList::addRow(QTreeWidgetItem* parent, bool folder)
{
    auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    // Rows start neither editable nor checkable; setCellType adds those flags per cell.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    if (folder)
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return row;
}

void AlternatingList::setCellType(QTreeWidgetItem* row, int column, CellType type)
{
    row->setData(column, CellTypeRole, static_cast<int>(type));
    // The flags are only ever added; setting a cell back to Normal keeps them, and createEditor
    // still refuses the edit.
    if (type == CellType::Editable)
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    if (type == CellType::CheckBox) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // A check state that is already set is kept when the type is set again.
        if (!row->data(column, Qt::CheckStateRole).isValid())
            row->setCheckState(column, Qt::Unchecked);
    }
}

AlternatingList::CellType AlternatingList::cellType(const QTreeWidgetItem* row, int column) const
{
    return static_cast<CellType>(row->data(column, CellTypeRole).toInt());
}

void AlternatingList::setColumnWidths(const QList<int>& percents)
{
    m_columnPercents = percents;
    applyColumnWidths();
}

void AlternatingList::applyColumnWidths()
{
    // Cumulative rounding over the shown columns; the last one takes what is left, so
    // that they fill the width without a gap.
    const int width = viewport()->width();
    int lastShown = -1;
    int shownPercent = 0;
    for (int column = 0; column < m_columnPercents.size(); ++column) {
        if (!isColumnHidden(column)) {
            lastShown = column;
            shownPercent += m_columnPercents[column];
        }
    }
    int percentSoFar = 0;
    int left = 0;
    for (int column = 0; column < m_columnPercents.size(); ++column) {
        if (isColumnHidden(column))
            continue;
        percentSoFar += m_columnPercents[column];
        // Example: width 301 and percents 30, 40, 30 give 90, 120 and 91. With the middle column
        // hidden, they give 150 and 151. max() avoids division by zero when all shown percents are
        // 0. Columns beyond the list keep their widths.
        const int right = column == lastShown ? width : width * percentSoFar / std::max(shownPercent, 1);
        setColumnWidth(column, right - left);
        left = right;
    }
}

void AlternatingList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // This runs after the base so that the viewport already has its new width.
    applyColumnWidths();
}

bool AlternatingList::fillsRowBackground(const QTreeWidgetItem*) const
{
    return false;
}

void AlternatingList::cellBackgroundPaint(QPainter&, const QSize&, QTreeWidgetItem*, int) const {}

void AlternatingList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidgetItem* row = itemFromIndex(index);
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        // The clip keeps the hook inside its cell, and save and restore undo any pen or brush
        // changes it makes.
        const QRect cell(columnViewportPosition(column), option.rect.top(), columnWidth(column), option.rect.height());
        painter->save();
        painter->setClipRect(cell);
        painter->translate(cell.topLeft());
        cellBackgroundPaint(*painter, cell.size(), row, column);
        painter->restore();
    }
    // The base then draws text, check boxes and branches over the painted backgrounds.
    QTreeWidget::drawRow(painter, option, index);
}

void AlternatingList::editorTextEdited(const QModelIndex& index, const QString& text)
{
    QTreeWidgetItem* row = itemFromIndex(index);
    // The text is written before the signal, so listeners read the new text; setEditorData then
    // finds it equal and leaves the cursor alone.
    row->setText(index.column(), text);
    emit cellTextChange(row, index.column());
}

void AlternatingList::checkBoxToggled(const QModelIndex& index)
{
    // The check state has already changed when this is emitted.
    emit cellAction(itemFromIndex(index), index.column());
}
