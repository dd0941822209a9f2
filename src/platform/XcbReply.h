#pragma once

#include <QDeadlineTimer>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// A reply, or an error, that xcb handed over to be freed.
template <typename Reply>
XcbReply<Reply> ownedReply(Reply* reply)
{
    return {reply, &std::free};
}

// The reply to a request already sent, waited for at most until the deadline: nothing
// once it has passed, where the server refused the request, or where the connection
// broke; a reply that comes later is dropped. Another thread may be reading the
// connection meanwhile and take the reply in for this one: the wait looks again every
// millisecond rather than for the socket alone.
template <typename Reply>
XcbReply<Reply> replyBefore(xcb_connection_t* connection, unsigned int sequence, QDeadlineTimer deadline)
{
    xcb_flush(connection);
    pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(connection, sequence, &reply, &error)) {
            std::free(error);
            return ownedReply(static_cast<Reply*>(reply));
        }
        if (deadline.hasExpired() || xcb_connection_has_error(connection)) {
            xcb_discard_reply(connection, sequence);
            return ownedReply<Reply>(nullptr);
        }
        poll(&socket, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 1)));
    }
}
