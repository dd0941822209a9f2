/*
 * Moves each top-level window, at its first showing, wholly inside its screen's available area.
 * install puts one event filter on the application object, so eventFilter sees every object's
 * events. A Show of a plain window, dialog or sheet not yet marked sets a property on it and
 * queues it under its native window in m_waiting. That window's first Expose takes it out, shrinks
 * the LockedEdges that belong to it to the area less the frame, then moves the frame by
 * insideArea. The property keeps later showings from being placed again.
 */
#include "WindowPlacement.h"

#include "controls/LockedEdges.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// Marks a window that has had its first placement.
constexpr char kPlaced[] = "zarazavurPlacedOnScreen";

bool isPlacedWindow(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet);
}
} // namespace

void WindowPlacement::install()
{
    // A QPointer, so install creates a new filter if the old one was destroyed; without an
    // application object it does nothing.
    static QPointer<WindowPlacement> placement;
    if (!placement && QCoreApplication::instance())
        placement = new WindowPlacement(QCoreApplication::instance());
}

WindowPlacement::WindowPlacement(QObject* parent)
    : QObject(parent)
{
    parent->installEventFilter(this);
}

QPoint WindowPlacement::insideArea(const QRect& frame, const QRect& available)
{
    // Example: x 1800, width 300, area 0 to 1919: min(1800, 1620) gives 1620. A frame wider than
    // the area gets a min below left, which max raises to left.
    const int x = std::max(std::min(frame.x(), available.right() + 1 - frame.width()), available.left());
    const int y = std::max(std::min(frame.y(), available.bottom() + 1 - frame.height()), available.top());
    return {x, y};
}

QRect WindowPlacement::frameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    const bool framed = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    return window.geometry().marginsAdded(framed ? margins : QMargins());
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && isPlacedWindow(*widget) && !widget->property(kPlaced).toBool() && widget->windowHandle()) {
            widget->setProperty(kPlaced, true);
            m_waiting.insert(widget->windowHandle(), widget);
        }
    } else if (event->type() == QEvent::Expose && !m_waiting.isEmpty()) {
        // By its first exposure the window manager has placed the window and framed it.
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed())
            return QObject::eventFilter(watched, event);
        // take leaves in m_waiting only the windows not yet exposed; a widget destroyed meanwhile
        // reads as null.
        const QPointer<QWidget> widget = m_waiting.take(window);
        if (widget && widget->screen()) {
            const QRect available = widget->screen()->availableGeometry();
            const QSize frameAround = frameOf(*widget).size() - widget->size();
            // A window of fixed places keeps to the room its screen leaves it; the windows
            // it owns see to their own.
            for (LockedEdges* edges : widget->findChildren<LockedEdges*>()) {
                if (static_cast<QWidget*>(edges->parent())->window() == widget)
                    edges->fitWindowInto(available.size() - frameAround);
            }
            const QRect frame = frameOf(*widget);
            const QPoint inside = insideArea(frame, available);
            if (inside != frame.topLeft())
                widget->move(inside);
        }
    }
    return QObject::eventFilter(watched, event);
}
