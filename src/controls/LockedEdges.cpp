#include "controls/LockedEdges.h"

#include "controls/TextRoom.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QSizeF>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

LockedEdges::LockedEdges(QWidget* container, QSize designSize)
    : QObject(container), m_container(container), m_designSize(designSize)
{
    container->installEventFilter(this);
}

void LockedEdges::lock(QWidget* control, const QRect& designGeometry, Qt::Edges edges)
{
    Placement placement{control, designGeometry, edges};
    control->setGeometry(place(placement, m_container->size()));
    m_placements.insert(control, placement);
}

void LockedEdges::growForTexts()
{
    // Measured where the design puts the controls, whatever size the container has now.
    apply(scaled(m_designSize));
    QSizeF factor(1.0, 1.0);
    for (const Placement& placement : std::as_const(m_placements)) {
        if (placement.control)
            factor = factor.expandedTo(textShortfall(*placement.control));
    }
    if (factor != QSizeF(1.0, 1.0)) {
        const QSize before = scaled(m_designSize);
        m_scale = QSizeF(m_scale.width() * factor.width(), m_scale.height() * factor.height());
        grow(scaled(m_designSize) - before);
    }
    apply(m_container->size());
}

void LockedEdges::grow(QSize growth)
{
    QWidget* window = m_container->window();
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(window->size() + growth);
    } else {
        m_container->setMinimumSize(scaled(m_container->minimumSize()));
        if (window != m_container)
            m_container->resize(m_container->size() + growth);
        window->resize(window->size() + growth);
    }
}

void LockedEdges::fitWindowInto(QSize room)
{
    QWidget* window = m_container->window();
    const QSize whole = window->size();
    if (whole.width() <= room.width() && whole.height() <= room.height())
        return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    QWidget* focus = window->focusWidget();
    QWidget* content = scrolledContent();
    // What the window needs beside its controls, a menu bar say.
    const QSize around = (window->minimumSize() - content->minimumSize()).expandedTo(QSize(0, 0));

    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    if (QLayout* layout = window->layout()) {
        delete layout->replaceWidget(content, scroller);
    } else {
        auto* fill = new QVBoxLayout(window);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(scroller);
    }
    scroller->setWidget(content);
    // The window's own background shows through, as it did behind the controls.
    content->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    if (focus)
        focus->setFocus();

    // Where one direction scrolls, its scroll bar takes room from the other as well.
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    QSize fitting = whole.boundedTo(room);
    if (whole.height() > room.height())
        fitting.setWidth(std::min(whole.width() + bar, room.width()));
    if (whole.width() > room.width())
        fitting.setHeight(std::min(whole.height() + bar, room.height()));
    if (fixed) {
        // A direction that fits never scrolls, though the window manager may round a
        // scaled window a pixel smaller than asked.
        if (whole.width() <= room.width())
            scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (whole.height() <= room.height())
            scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window->setFixedSize(fitting);
    } else {
        // The window keeps the smallest size its controls need as far as the room allows.
        // A window's layout takes its smallest size from the scroll area, which by itself
        // would ask for hardly more than its scroll bars.
        const QSize smallest = window->minimumSize().boundedTo(fitting);
        scroller->setMinimumSize((smallest - around).expandedTo(QSize(0, 0)));
        window->setMinimumSize(smallest);
        window->resize(fitting);
    }
}

QWidget* LockedEdges::scrolledContent()
{
    QWidget* window = m_container->window();
    if (m_container != window)
        return m_container;
    auto* content = new QWidget;
    // A window that may be made smaller than its controls' texts need (a message) tells
    // so by its hint; scrolled, they keep that size.
    content->setMinimumSize(window->minimumSize().expandedTo(window->minimumSizeHint()));
    content->setMaximumSize(window->maximumSize());
    content->resize(window->size());
    // In their order, which is the order they lie on each other in.
    const QObjectList children = window->children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setVisible(!hidden);
    }
    window->removeEventFilter(this);
    content->installEventFilter(this);
    m_container = content;
    return content;
}

QRect LockedEdges::scaled(const QRect& design) const
{
    // Edges are scaled, not sizes: controls that meet in the design still meet.
    const auto at = [](int coordinate, double factor) { return int(std::lround(coordinate * factor)); };
    const double across = m_scale.width();
    const double down = m_scale.height();
    return QRect(QPoint(at(design.left(), across), at(design.top(), down)),
                 QPoint(at(design.left() + design.width(), across) - 1, at(design.top() + design.height(), down) - 1));
}

QSize LockedEdges::scaled(QSize design) const
{
    return scaled(QRect(QPoint(), design)).size();
}

QRect LockedEdges::place(const Placement& placement, QSize now) const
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
    const QRect r = scaled(placement.design);
    const QSize design = scaled(m_designSize);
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
            placement.control->setGeometry(place(placement, containerSize));
    }
}

bool LockedEdges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        apply(m_container->size());
    return QObject::eventFilter(watched, event);
}
