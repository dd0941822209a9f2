/*
 * A flat, multi-column list that selects whole rows with extended selection, paints striped rows
 * under its items and answers for rows by index. Its selection rule lets user input change the
 * selection freely only while nothing is selected; after that a click beside the rows, or one that
 * would remove the last selected row, leaves the selection unchanged.
 */
#include "browser/SectionListBox.h"

#include "browser/RowStripes.h"

#include <QHeaderView>

SectionListBox::SectionListBox(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
}

QString SectionListBox::cell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row number outside the list gives an empty string here and false in isRowSelected.
    return item ? item->text(column) : QString();
}

bool SectionListBox::isRowSelected(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->isSelected();
}

void SectionListBox::paintEvent(QPaintEvent* event)
{
    // The stripes go down first so that the items are painted over them.
    paintRowStripes(this);
    QTreeWidget::paintEvent(event);
}

void SectionListBox::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTreeWidget::initViewItemOption(option);
    useStripeTextColour(option);
}

QItemSelectionModel::SelectionFlags SectionListBox::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    // With no event, or no selection yet, Qt's own command stands, so the first click selects
    // normally.
    if (!event || !selectionModel()->hasSelection())
        return command;
    // A click beside the rows, or one that would take away the only selected row, keeps
    // the selection as it is.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const bool removesRow = command.testFlag(QItemSelectionModel::Deselect)
                            || (command.testFlag(QItemSelectionModel::Toggle) && selectionModel()->isSelected(index));
    // A Ctrl-click on the only selected row changes nothing; with two rows selected it removes the
    // clicked one.
    if (removesRow && selectionModel()->selectedRows().size() <= 1)
        return QItemSelectionModel::NoUpdate;
    return command;
}
