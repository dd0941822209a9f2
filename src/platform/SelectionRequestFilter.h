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

// Answers the MULTIPLE requests for the selections Qt serves (CLIPBOARD after a copy in
// the program, PRIMARY after a selection in one of its fields) before Qt sees them: Qt
// 6.4 copies the list into an array of whole pairs, which a list of odd length overruns,
// and reads the list a second time, which another client may change in between. Each
// pair gets Qt's text in the plain-text formats the program serves, from one read of
// the list; a request Qt's copy cannot answer is refused. Everything else goes on to Qt.
//
// Reading the list waits for the X server, and Qt takes the events that come meanwhile
// in the same pass before the window has its turn: a program that asks again as soon as
// it is answered would hold the window for as long as it goes on. So the requests of one
// turn of the event loop are answered in the next, a few milliseconds' share at a time,
// after the teacher's keys, clicks and the window's painting. Beyond a few hundred
// waiting, the oldest is refused: a program asking without end neither holds the window
// nor fills the memory.
class SelectionRequestFilter : public QObject, public QAbstractNativeEventFilter {
public:
    // Installs the filter on X11 for as long as the application lives: Qt still serves
    // requests while it is being torn down. Elsewhere does nothing.
    static void install(QGuiApplication& application);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    SelectionRequestFilter(QGuiApplication& application, xcb_connection_t* connection);
    void answerWaiting();
    void refuseWaiting();
    void answer(const xcb_selection_request_event_t& request) const;
    // The text of Qt's own copy for the selection; nothing once another program has
    // taken it.
    std::optional<QByteArray> textQtServes(uint32_t selection) const;

    xcb_connection_t* m_connection;
    SelectionAnswers m_answers;
    uint32_t m_clipboard = 0;
    std::deque<xcb_selection_request_event_t> m_waiting;
};
