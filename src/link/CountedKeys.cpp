#include "link/CountedKeys.h"

namespace {
// Keysyms as the X protocol numbers them.
constexpr quint32 kShiftL = 0xffe1;
constexpr quint32 kHyperR = 0xffee;
constexpr quint32 kIsoLock = 0xfe01;
constexpr quint32 kIsoLevel5Lock = 0xfe13;
constexpr quint32 kModeSwitch = 0xff7e;
constexpr quint32 kNumLock = 0xff7f;
constexpr quint32 kLetterQ = 'q';
constexpr quint32 kLetterU = 'u';
// More answers than one burst of typing into a message leaves unmatched.
constexpr qsizetype kAnswersKept = 32;
}

bool CountedKeys::counts(quint32 keysym, bool controlHeld)
{
    // Shift to Hyper, Caps and Shift Lock among them; the ISO group and level keys, AltGr
    // (ISO_Level3_Shift) among them.
    const bool modifier = (keysym >= kShiftL && keysym <= kHyperR) || (keysym >= kIsoLock && keysym <= kIsoLevel5Lock)
        || keysym == kModeSwitch || keysym == kNumLock;
    const bool ownShortcut = controlHeld && (keysym == kLetterU || keysym == kLetterQ);
    return !modifier && !ownShortcut;
}

void CountedKeys::clear()
{
    m_pressed.clear();
    m_answered.clear();
}

void CountedKeys::pressed(quint32 time, quint32 keycode)
{
    if (!m_clock.isValid())
        m_clock.start();
    const Key key{time, keycode, m_clock.elapsed()};
    if (!m_answered.removeOne(key))
        m_pressed.append(key);
}

void CountedKeys::answered(quint32 time, quint32 keycode)
{
    const Key key{time, keycode};
    if (m_pressed.removeOne(key))
        return;
    m_answered.append(key);
    if (m_answered.size() > kAnswersKept)
        m_answered.removeFirst();
}

bool CountedKeys::anyWithin(qint64 milliseconds) const
{
    for (const Key& key : m_pressed) {
        if (m_clock.elapsed() - key.receivedMs < milliseconds)
            return true;
    }
    return false;
}
