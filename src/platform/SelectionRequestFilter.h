#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QGuiApplication;
struct xcb_connection_t;
struct xcb_selection_request_event_t;

// Checks the requests for the selections Qt serves (CLIPBOARD after a copy in the
// program, PRIMARY after a selection in one of its fields) before Qt sees them. Qt 6.4
// copies the list of a MULTIPLE request whole into an array of whole pairs, so a list of
// odd length, which any client may send, overruns it. A list that is not one of whole
// atom pairs, or is longer than any program asks, is refused here as the conventions
// say (property None) and never reaches Qt; every other request goes on to Qt, and the
// list it reads is the one checked.
class SelectionRequestFilter : public QObject, public QAbstractNativeEventFilter {
public:
    // Installs the filter on X11 for as long as the application lives: Qt still serves
    // requests while it is being torn down. Elsewhere does nothing.
    static void install(QGuiApplication& application);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    SelectionRequestFilter(QGuiApplication& application, xcb_connection_t* connection);
    bool holdsWholePairs(const xcb_selection_request_event_t& request) const;

    xcb_connection_t* m_connection;
    uint32_t m_clipboard = 0;
    uint32_t m_multiple = 0;
    uint32_t m_atomPair = 0;
    // The target of the request this filter sends itself behind a list it let pass.
    uint32_t m_release = 0;
    // The server serves this program alone until Qt has read the list it let pass.
    bool m_holdingServer = false;
};
