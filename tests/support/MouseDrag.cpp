#include "MouseDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

void dragFrom(QWidget* widget, const QPoint& start)
{
    const QPoint away = start + QPoint(0, 3 * QApplication::startDragDistance());
    QTest::mousePress(widget, Qt::LeftButton, {}, start);
    // QTest's move carries no button; a drag needs one held. The first move arms the
    // drag, the next one beyond the drag distance starts it.
    for (const QPoint& to : {start + QPoint(0, 1), away}) {
        QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, away);
}
