#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>

// Sends an event of this program's making to a window. The server takes every event as
// 32 bytes, more than the fields of most event types: the rest is zeros, never whatever
// lies behind the event in this program's memory.
template <typename Event>
void sendXcbEvent(xcb_connection_t* connection, uint32_t window, const Event& event)
{
    static_assert(sizeof(Event) <= 32);
    char bytes[32] = {};
    std::memcpy(bytes, &event, sizeof event);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, bytes);
    xcb_flush(connection);
}

// Answers a selection request: property names where the answer was written, none for a
// refusal.
inline void sendSelectionNotify(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                                xcb_atom_t property)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    sendXcbEvent(connection, request.requestor, notify);
}
