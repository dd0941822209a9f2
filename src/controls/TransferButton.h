#pragma once

#include "controls/TextDrag.h"

#include <QTimer>
#include <QToolButton>

#include <functional>

// The "Übernehmen" button: a short click asks for a transfer; holding the button through
// a short blink (about 0.4 s) drags the transfer text instead. The hold is timed by a
// single-shot timer stepping through the phases, so the event loop keeps running and
// the release arrives as an ordinary event.
class TransferButton : public QToolButton {
    Q_OBJECT

public:
    explicit TransferButton(QWidget* parent = nullptr);

    // Builds the text that a press-and-hold drags; asked once per press.
    void setTextSource(std::function<QString()> source);
    // The pointer during that drag; the platform's own unless set.
    void setDragCursor(DragCursor cursor) { m_dragCursor = cursor; }

signals:
    // A completed click, or a hold released over the button itself.
    void transferRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Phase { Idle, Settling, BlinkReleased, BlinkPressed, Starting };

    void step();
    void wait(Phase next, int milliseconds);
    bool stillHeld() const;
    void release();

    std::function<QString()> m_textSource;
    DragCursor m_dragCursor = DragCursor::Platform;
    QTimer m_timer;
    Phase m_phase = Phase::Idle;
    bool m_held = false;
    QString m_text;
};
