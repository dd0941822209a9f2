#pragma once

#include "link/CountedKeys.h"
#include "link/TeacherKeys.h"

#include <QObject>

#include <memory>

class QKeyEvent;
class QWidget;
class RawKeyboard;

// Whether the teacher has gone on working while texts are on their way to the target:
// a key she pressed anywhere on the display, in any program, since her last request for
// a transfer. The paste keys would otherwise go to the target while her hands are at
// work, and the rest of her typing would land in the document. A bare modifier, the
// program's own shortcuts and paste keys, and the keys she gives the program's messages
// are no moving on. Where the display tells no raw keys (no X display, no XInput 2),
// only her typing in this program's windows is seen. Watches only between start() and
// stop().
class MovedOnWatch : public QObject, public TeacherKeys {
public:
    MovedOnWatch();
    ~MovedOnWatch() override;

    // From now on, also while watching already: what she did before counts for nothing.
    void start();
    void stop();
    bool movedOn() override;
    // Whether she pressed a counted key within the last milliseconds.
    bool typedWithin(qint64 milliseconds);
    void ownKeysStarted() override;
    void ownKeysEnded() override;

    // Which of the program's own key events are typing, where no raw keys are told.
    static bool isTyping(const QKeyEvent& event);
    // Whether a key Qt delivers to the widget answers one of the program's messages or
    // dialogs.
    static bool answersMessage(const QObject* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<RawKeyboard> m_keyboard;
    bool m_watching = false;
    CountedKeys m_keys;
};
