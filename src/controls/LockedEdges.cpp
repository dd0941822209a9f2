#include "controls/LockedEdges.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

LockedEdges::LockedEdges(QWidget* container, QSize designSize)
    : QObject(container), m_container(container), m_designSize(designSize)
{
    container->installEventFilter(this);
}

void LockedEdges::lock(QWidget* control, const QRect& designGeometry, Qt::Edges edges)
{
    Placement placement{control, designGeometry, edges};
    control->setGeometry(place(placement, m_designSize, m_container->size()));
    m_placements.insert(control, placement);
}

QRect LockedEdges::place(const Placement& placement, QSize design, QSize now)
{
    // One axis: start and length at the design size, the growth of the container and
    // whether the near and the far edge are locked.
    const auto axis = [](int start, int length, int growth, bool nearLocked, bool farLocked) {
        if (nearLocked && farLocked)
            return std::pair{start, std::max(0, length + growth)};
        if (farLocked)
            return std::pair{start + growth, length};
        return std::pair{start, length};
    };
    const QRect& r = placement.design;
    const auto [x, width] = axis(r.x(), r.width(), now.width() - design.width(),
                                 placement.edges.testFlag(Qt::LeftEdge), placement.edges.testFlag(Qt::RightEdge));
    const auto [y, height] = axis(r.y(), r.height(), now.height() - design.height(),
                                  placement.edges.testFlag(Qt::TopEdge), placement.edges.testFlag(Qt::BottomEdge));
    return QRect(x, y, width, height);
}

void LockedEdges::apply(QSize containerSize)
{
    for (const Placement& placement : std::as_const(m_placements)) {
        if (placement.control)
            placement.control->setGeometry(place(placement, m_designSize, containerSize));
    }
}

bool LockedEdges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        apply(m_container->size());
    return QObject::eventFilter(watched, event);
}
