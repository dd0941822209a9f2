#include "headgrades/CustomCellListbox.h"

#include "headgrades/CustomListboxCell.h"
#include "headgrades/RatingCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {
constexpr int CellTagRole = Qt::UserRole + 2;
}

CustomCellListbox::CustomCellListbox(QWidget* parent) : AlternatingList(parent) {}

void CustomCellListbox::customCell(QTreeWidgetItem* row, int column, std::shared_ptr<CustomListboxCell> cell)
{
    row->setData(column, CellTagRole, QVariant::fromValue(std::move(cell)));
}

CustomListboxCell* CustomCellListbox::cellTag(const QTreeWidgetItem* row, int column) const
{
    // The row's own copy of the pointer keeps the object alive after this one goes.
    return row->data(column, CellTagRole).value<std::shared_ptr<CustomListboxCell>>().get();
}

void CustomCellListbox::invalidateCell(QTreeWidgetItem* row, int column)
{
    const QModelIndex index = indexFromItem(row, column);
    if (!index.isValid())
        return;
    const QRect rect = visualRect(index);
    // The first column's background spans the indentation as well.
    viewport()->update(QRect(columnViewportPosition(column), rect.top(), columnWidth(column), rect.height()));
}

bool CustomCellListbox::CellClick(CustomListboxCell*)
{
    return false;
}

void CustomCellListbox::gradient(QPainter& g, const QSize& size) const
{
    const bool active = isActiveWindow() && isEnabled();
    const QColor top = active ? QColor(190, 191, 203) : QColor(168, 168, 168);
    const QColor bottom = active ? QColor(120, 150, 170) : QColor(121, 121, 121);
    const QColor topLine = active ? QColor(150, 151, 160) : QColor(145, 145, 145);
    const int h = size.height();
    const int w = size.width();
    if (h <= 0) {
        // No line to blend over; the mix below would divide by zero.
        return;
    }
    for (int i = 0; i <= h; ++i) {
        const double t = double(i) / h;
        const double s = double(h - i) / h;
        g.setPen(QColor(int(bottom.red() * t + top.red() * s), int(bottom.green() * t + top.green() * s),
                        int(bottom.blue() * t + top.blue() * s)));
        g.drawLine(0, i, w, i);
    }
    g.setPen(topLine);
    g.drawLine(0, 0, w, 0);
}

bool CustomCellListbox::fillsRowBackground(const QTreeWidgetItem* row) const
{
    return dynamic_cast<RatingCell*>(cellTag(row, kCellColumn)) != nullptr;
}

void CustomCellListbox::cellBackgroundPaint(QPainter& g, const QSize& cell, QTreeWidgetItem* row, int column) const
{
    QPalette behind = palette();
    if (row->isSelected()) {
        gradient(g, cell);
        // Every shade of the gradient, in a window in front or not, is light whatever the
        // desktop's colours; its own text colour may be light as well.
        behind.setColor(QPalette::Text, Qt::black);
    } else if (fillsRowBackground(row)) {
        g.fillRect(QRect(QPoint(0, 0), cell), QColor(240, 240, 240));
    }
    if (CustomListboxCell* object = cellTag(row, column))
        object->cellPaint(g, cell.width(), cell.height(), behind);
}

bool CustomCellListbox::clickCell(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* row = itemAt(pos);
    const int column = columnAt(pos.x());
    if (!row || column < 0)
        return false;
    CustomListboxCell* cell = cellTag(row, column);
    if (!cell)
        return false;
    const QRect rect = visualRect(indexFromItem(row, column));
    if (cell->cellClick(pos.x() - rect.left(), pos.y() - rect.top())) {
        invalidateCell(row, column);
        return true;
    }
    return CellClick(cell);
}

void CustomCellListbox::mousePressEvent(QMouseEvent* event)
{
    m_pressConsumed = clickCell(event);
    if (!m_pressConsumed)
        AlternatingList::mousePressEvent(event);
}

void CustomCellListbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a quick pair rates like the first, without expanding the row.
    m_pressConsumed = clickCell(event);
    if (!m_pressConsumed)
        AlternatingList::mouseDoubleClickEvent(event);
}

void CustomCellListbox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressConsumed)
        AlternatingList::mouseMoveEvent(event);
}

void CustomCellListbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressConsumed)
        m_pressConsumed = false;
    else
        AlternatingList::mouseReleaseEvent(event);
}
