/*
 * A tree widget used as a flat list of several columns. Column widths are set in percent of the
 * viewport width and recomputed whenever the viewport resizes. edit() confines editing to one
 * column. Key presses reach an optional handler first, and keyboard search is turned off so that
 * typed characters never move the selection. The selection follows the same keep rule as ListBox.
 */
#include "browser/OutlineListBox.h"

#include "browser/CellEditDelegate.h"
#include "browser/ListBox.h"
#include "browser/RowStripes.h"

#include <QHeaderView>
#include <QKeyEvent>

OutlineListBox::OutlineListBox(QWidget* parent) : QTreeWidget(parent), m_cellEditing(new CellEditDelegate(this))
{
    setItemDelegate(m_cellEditing);
    setRootIsDecorated(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Together with ItemNeverHasChildren from makeRow, rows move within the list but never become
    // children of the row they are dropped on.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setStretchLastSection(true);
}

void OutlineListBox::setColumnPercents(const QList<int>& percents)
{
    m_percents = percents;
    applyColumnPercents();
}

void OutlineListBox::setEditableColumn(int column)
{
    m_editableColumn = column;
}

void OutlineListBox::setKeyHandler(std::function<bool(const QKeyEvent&)> handler)
{
    m_keyHandler = std::move(handler);
}

QTreeWidgetItem* OutlineListBox::makeRow(const QStringList& texts)
{
    auto* row = new QTreeWidgetItem(texts);
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable
                  | Qt::ItemNeverHasChildren);
    return row;
}

void OutlineListBox::applyColumnPercents()
{
    const int width = viewport()->width();
    for (int column = 0; column < m_percents.size(); ++column)
        setColumnWidth(column, width * m_percents[column] / 100);
}

void OutlineListBox::paintEvent(QPaintEvent* event)
{
    paintRowStripes(this);
    QTreeWidget::paintEvent(event);
}

void OutlineListBox::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTreeWidget::initViewItemOption(option);
    useStripeTextColour(option);
}

bool OutlineListBox::viewportEvent(QEvent* event)
{
    // The viewport, not the frame: a vertical scroll bar takes its width from the columns.
    if (event->type() == QEvent::Resize)
        applyColumnPercents();
    return QTreeWidget::viewportEvent(event);
}

void OutlineListBox::keyPressEvent(QKeyEvent* event)
{
    if (m_keyHandler && m_keyHandler(*event))
        return;
    QTreeWidget::keyPressEvent(event);
}

void OutlineListBox::keyboardSearch(const QString&)
{
    // Typed characters are levels for the selected row; they must not jump to another row.
}

bool OutlineListBox::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // While no editable column is set (-1), no trigger edits anything, not even the edit key.
    if (m_editableColumn < 0 || !index.isValid())
        return false;
    if (index.column() == m_editableColumn)
        return QTreeWidget::edit(index, trigger, event);
    // The edit key edits the row's one editable cell; clicks edit only the cell clicked.
    if (trigger == EditKeyPressed)
        return QTreeWidget::edit(index.siblingAtColumn(m_editableColumn), trigger, event);
    return false;
}

QItemSelectionModel::SelectionFlags OutlineListBox::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    // Unlike ListBox there is no switch: every user event goes through the keep rule, so the
    // selected row cannot be cleared.
    return event ? keptSelectionCommand(command, index, selectionModel()) : command;
}
