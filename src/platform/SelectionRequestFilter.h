#pragma once

#include "platform/SelectionAnswers.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <optional>

class QGuiApplication;

// Stands between Qt and the requests for the selections Qt serves (CLIPBOARD after a copy
// in the program, PRIMARY after a selection in one of its fields).
//
// Qt answers a request as it takes it from the X connection, and takes the next one
// before it lets the window have its turn: a program that asks again as soon as it is
// answered holds the window for as long as it goes on. So the requests of one turn of
// the event loop are served in the next, after the teacher's keys, clicks and the
// window's painting, a share at a time.
//
// MULTIPLE it answers itself: Qt 6.4 copies the list into an array of whole pairs, which
// a list of odd length overruns, and reads the list a second time, which another client
// may change in between. Each pair gets Qt's text in the plain-text formats the program
// serves, from one read of the list; a request Qt's copy cannot answer is refused. Any
// other request it hands back to Qt by sending it to Qt's window; a request some other
// client sent rather than the server made is dropped.
class SelectionRequestFilter : public QObject, public QAbstractNativeEventFilter {
public:
    // Installs the filter on X11 for as long as the application lives: Qt still serves
    // requests while it is being torn down. Elsewhere does nothing.
    static void install(QGuiApplication& application);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    SelectionRequestFilter(QGuiApplication& application, xcb_connection_t* connection);
    void serveWaiting();
    void refuseWaiting();
    void answerMultiple(const xcb_selection_request_event_t& request) const;
    void handToQt(const xcb_selection_request_event_t& request);
    // Whether a sent request is one handed to Qt; forgets it, and those handed before it,
    // which the server has lost.
    bool takeHandedBack(const xcb_selection_request_event_t& request);
    // The text of Qt's own copy for the selection; nothing once another program has
    // taken it.
    std::optional<QByteArray> textQtServes(uint32_t selection) const;

    xcb_connection_t* m_connection;
    SelectionAnswers m_answers;
    uint32_t m_clipboard = 0;
    std::deque<xcb_selection_request_event_t> m_waiting;
    std::deque<xcb_selection_request_event_t> m_handedToQt;
};
