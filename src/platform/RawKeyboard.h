#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

struct xcb_connection_t;
class QSocketNotifier;

// Every key pressed on the X display, in any program, as the server's input extension
// (XInput 2) reports it raw to the root window: the physical key before any program's
// layout, dead key or input method made a character of it. Read on a connection of its
// own from the event loop; nothing here waits for the server beyond a bound.
class RawKeyboard : public QObject {
public:
    struct Press {
        quint32 time = 0; // the server's, as in the core key event a window gets for it
        quint32 keycode = 0;
        quint32 keysym = 0; // the key's first symbol in the keyboard mapping
        bool control = false; // whether a Control key was held
    };

    // Nothing where the display has no XInput 2, or is no X display.
    static std::unique_ptr<RawKeyboard> open();
    ~RawKeyboard() override;
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;

    // Told of each press since startFromNow(), but the program's own keys.
    void setOnPress(std::function<void(const Press&)> onPress) { m_onPress = std::move(onPress); }
    // Takes in what the server has sent by now, without waiting for more.
    void readNow();
    // The presses from now on are the program's own keys ...
    void ownKeysStarted();
    // ... until the server has handled all that the program's keys sent before this call.
    void ownKeysEnded();
    void startFromNow();

private:
    RawKeyboard(xcb_connection_t* connection, quint8 inputOpcode, quint8 minKeycode, quint8 maxKeycode);
    void askForMapping();
    bool takeMapping();
    void handle(const void* event);
    // The sequence number of a request sent now: events the server makes after it has
    // handled the request carry this number or a later one.
    quint32 mark();

    xcb_connection_t* m_connection;
    quint8 m_inputOpcode;
    quint8 m_minKeycode;
    quint8 m_maxKeycode;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(const Press&)> m_onPress;
    QList<quint32> m_keysyms;
    int m_keysymsPerKeycode = 0;
    std::optional<unsigned int> m_mappingRequest;
    bool m_controlHeld = false;
    // Sequence numbers from mark(): when the watch started, and when the program's own
    // keys began and ended.
    quint32 m_since = 0;
    quint32 m_ownFrom;
    std::optional<quint32> m_ownUntil;
};
