#pragma once

#include <QElapsedTimer>
#include <QList>

// The keys the teacher pressed on the display since her last request for a transfer,
// told by the X server twice and in either order: raw, to every client, and as the key
// a window of this program got. Those she gave the program's own messages are matched
// by the server's time and the key, and count for nothing.
class CountedKeys {
public:
    // Whether a key with this symbol counts as her going on working: a bare modifier
    // (Shift, Control, Alt, AltGr, Super, the locks) does not, nor do the program's own
    // shortcuts Ctrl+U ("Übernehmen") and Ctrl+Q ("Beenden").
    static bool counts(quint32 keysym, bool controlHeld);

    void clear();
    void pressed(quint32 time, quint32 keycode);
    // Qt gave the key to a message or dialog of this program.
    void answered(quint32 time, quint32 keycode);
    bool any() const { return !m_pressed.isEmpty(); }
    bool anyWithin(qint64 milliseconds) const;

private:
    struct Key {
        quint32 time;
        quint32 keycode;
        qint64 receivedMs = 0;
        bool operator==(const Key& other) const { return time == other.time && keycode == other.keycode; }
    };

    QList<Key> m_pressed;
    // Answers whose raw press has not come yet, the latest few.
    QList<Key> m_answered;
    QElapsedTimer m_clock;
};
