/*
 * A list widget with three optional behaviours: striped rows, a selection the user cannot clear,
 * and dragging the pressed row out as text. mousePressEvent records the row under the press before
 * the base class handles the press. startDrag is called later in the same gesture and uses that
 * row. Painting and the item options both read m_striped, so the stripes and their text colour are
 * switched together.
 */
#include "browser/ListBox.h"

#include "browser/RowStripes.h"
#include "controls/TextDrag.h"

#include <QMouseEvent>

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideRight);
}

void ListBox::setStriped(bool striped)
{
    m_striped = striped;
    viewport()->update();
}

void ListBox::setUserCanClearSelection(bool canClear)
{
    m_userCanClearSelection = canClear;
}

void ListBox::setDragText(std::function<QString(int row)> rowText)
{
    m_dragText = std::move(rowText);
    // An empty function turns dragging off. A set one lets rows be dragged out of the list but
    // never dropped into it.
    setDragEnabled(static_cast<bool>(m_dragText));
    setDragDropMode(m_dragText ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void ListBox::paintEvent(QPaintEvent* event)
{
    if (m_striped)
        paintRowStripes(this);
    QListWidget::paintEvent(event);
}

void ListBox::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListWidget::initViewItemOption(option);
    if (m_striped)
        useStripeTextColour(option);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // A press beside every row gives an invalid index whose row is -1, and startDrag then drags
    // nothing.
    m_pressedRow = indexAt(event->position().toPoint()).row();
    QListWidget::mousePressEvent(event);
}

void ListBox::startDrag(Qt::DropActions)
{
    // The row under the press is dragged, whatever the selection says, under the arrow
    // pointer rather than the platform's drag cursors.
    if (m_dragText && m_pressedRow >= 0)
        runTextDrag(this, m_dragText(m_pressedRow), DragCursor::Arrow);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // A call without an event comes from code, not from a click or a key. The keep rule therefore
    // applies only to the user's own input.
    if (m_userCanClearSelection || !event)
        return command;
    return keptSelectionCommand(command, index, selectionModel());
}

QItemSelectionModel::SelectionFlags keptSelectionCommand(QItemSelectionModel::SelectionFlags command,
                                                         const QModelIndex& index,
                                                         const QItemSelectionModel* selection)
{
    // Example: a click in the empty space below the rows has an invalid index, and a Ctrl+click on
    // the selected row is a Toggle of a selected index. Both become NoUpdate, so the row stays
    // selected. A Toggle on an unselected row passes through and selects it.
    if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect)
        || (command.testFlag(QItemSelectionModel::Toggle) && selection->isSelected(index)))
        return QItemSelectionModel::NoUpdate;
    return command;
}
