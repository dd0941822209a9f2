#pragma once

#include <QElapsedTimer>
#include <QObject>

class QKeyEvent;
class QWidget;

// Whether the teacher has gone on working in this program while texts are on their way
// to the target: she typed in one of its windows (a key that writes or deletes text), or
// clicked into a field to type there. The paste keys would then bring the target forward
// under her hands, and the rest of her typing would land in the document. A click on
// anything else (a phrase, a tab, a button), a bare modifier and a shortcut are no
// moving on; nor is a transfer she asks for, which counts as her coming back to the
// transfers. Watches the program's events only between start() and stop().
class MovedOnWatch : public QObject {
public:
    // From now on, also while watching already: what she did before counts for nothing.
    void start();
    void stop();
    bool movedOn() const { return m_movedOn; }
    // Whether she typed into the program within the last milliseconds.
    bool typedWithin(qint64 milliseconds) const;

    static bool isTyping(const QKeyEvent& event);
    // Whether a click on the widget puts the text cursor into a field that takes typed text.
    static bool isTextField(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_watching = false;
    bool m_movedOn = false;
    QElapsedTimer m_lastTyped;
};
