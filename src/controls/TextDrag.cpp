#include "controls/TextDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace {
std::function<void(const QDrag&)>& dragHook()
{
    static std::function<void(const QDrag&)> hook;
    return hook;
}

// Both pointers are drawn in a 16-point square whose top-left corner is the tip.
constexpr int kPointerSize = 16;

QPainterPath arrowOutline()
{
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({{0, 0}, {0, 13}, {3, 10}, {5.5, 15}, {7.5, 14}, {5.2, 9.3}, {9.5, 9.3}, {0, 0}}));
    return arrow;
}

QPainterPath closedHandOutline()
{
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    // Four bent fingers side by side above the palm, the thumb folded over from the left.
    for (int finger = 0; finger < 4; ++finger)
        hand.addRoundedRect(QRectF(3 + finger * 2.5, 3, 2.8, 4), 1.3, 1.3);
    hand.addRoundedRect(QRectF(3, 5, 10, 8), 2.5, 2.5);
    hand.addRoundedRect(QRectF(1, 6, 4, 3), 1.4, 1.4);
    return hand;
}

QPixmap drawPointer(const QPainterPath& outline, const QPointF& tip)
{
    // Twice the pointer's size, so that the middle, where Qt puts the hot spot, is the tip.
    QPixmap picture(2 * kPointerSize, 2 * kPointerSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QPointF(kPointerSize, kPointerSize) - tip);
    painter.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::black);
    painter.drawPath(outline.simplified());
    return picture;
}
} // namespace

QMimeData* textMimeData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

QPixmap dragCursorPicture(DragCursor cursor)
{
    // Drawn once: the drag compares pictures by their cache key to tell a change.
    static const QPixmap arrow = drawPointer(arrowOutline(), QPointF(0.5, 0.5));
    static const QPixmap closedHand = drawPointer(closedHandOutline(), QPointF(8, 9));
    switch (cursor) {
    case DragCursor::Arrow:
        return arrow;
    case DragCursor::ClosedHand:
        return closedHand;
    case DragCursor::Platform:
        break;
    }
    return QPixmap();
}

void runTextDrag(QWidget* source, const QString& text, DragCursor cursor)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(textMimeData(text));
    const QPixmap picture = dragCursorPicture(cursor);
    if (!picture.isNull()) {
        // The pointer stays the same wherever the text could or could not be dropped.
        for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction, Qt::IgnoreAction})
            drag->setDragCursor(picture, action);
    }
    if (dragHook()) {
        dragHook()(*drag);
        drag->deleteLater();
        return;
    }
    drag->exec(Qt::CopyAction);
}

void setTextDragHook(std::function<void(const QDrag&)> hook)
{
    dragHook() = std::move(hook);
}
