#include "controls/TransferButton.h"

#include "controls/TextDrag.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

TransferButton::TransferButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TransferButton::step);
}

void TransferButton::setTextSource(std::function<QString()> source)
{
    m_textSource = std::move(source);
}

void TransferButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QToolButton::mousePressEvent(event);
        return;
    }
    if (m_phase != Phase::Idle)
        return;
    m_held = true;
    setDown(true);
    wait(Phase::Settling, 10);
}

void TransferButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a quick double click is a press of its own.
    mousePressEvent(event);
}

void TransferButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    m_held = false;
    if (m_phase == Phase::Idle)
        return;
    // Released before the drag began: an ordinary click, completed only over the button.
    release();
    if (rect().contains(event->position().toPoint()))
        emit transferRequested();
}

void TransferButton::wait(Phase next, int milliseconds)
{
    m_phase = next;
    m_timer.start(milliseconds);
}

bool TransferButton::stillHeld() const
{
    // A modal message shown while the text is built can swallow the release.
    return m_held && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void TransferButton::release()
{
    m_timer.stop();
    m_phase = Phase::Idle;
    m_text.clear();
    setDown(false);
}

void TransferButton::step()
{
    switch (m_phase) {
    case Phase::Idle:
        return;
    case Phase::Settling:
        m_text = m_textSource ? m_textSource() : QString();
        if (!stillHeld()) {
            release();
            return;
        }
        setDown(false);
        repaint();
        wait(Phase::BlinkReleased, 10);
        return;
    case Phase::BlinkReleased:
        setDown(true);
        repaint();
        wait(Phase::BlinkPressed, 400);
        return;
    case Phase::BlinkPressed:
        if (!stillHeld()) {
            release();
            return;
        }
        wait(Phase::Starting, 10);
        return;
    case Phase::Starting: {
        const QString text = m_text;
        m_phase = Phase::Idle;
        m_held = false;
        runTextDrag(this, text, m_dragCursor);
        release();
        // The drag took the release; one over the button itself counts as a click.
        if (rect().contains(mapFromGlobal(QCursor::pos())))
            emit transferRequested();
        return;
    }
    }
}
