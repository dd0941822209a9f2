#include "platform/SelectionRequestFilter.h"

#include "platform/XcbEvent.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The most atoms a MULTIPLE list may hold, as the program's own clipboard owner reads.
constexpr uint32_t kMostAtoms = 1024;

uint32_t internedAtom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}

}

void SelectionRequestFilter::install(QGuiApplication& application)
{
#if QT_CONFIG(xcb)
    // Other platforms may answer for X11 too (offscreen does), without a connection.
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        application.installNativeEventFilter(new SelectionRequestFilter(application, x11->connection()));
#else
    Q_UNUSED(application);
#endif
}

SelectionRequestFilter::SelectionRequestFilter(QGuiApplication& application, xcb_connection_t* connection)
    : QObject(&application)
    , m_connection(connection)
    , m_clipboard(internedAtom(connection, "CLIPBOARD"))
    , m_multiple(internedAtom(connection, "MULTIPLE"))
    , m_atomPair(internedAtom(connection, "ATOM_PAIR"))
    , m_release(internedAtom(connection, "_ZARAZAVUR_CHECKED"))
{
}

bool SelectionRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    // A request another client sent reaches Qt's handling all the same.
    if ((static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    const auto& request = *static_cast<const xcb_selection_request_event_t*>(message);
    if (request.target == m_release) {
        if (m_holdingServer) {
            xcb_ungrab_server(m_connection);
            xcb_flush(m_connection);
            m_holdingServer = false;
        }
        return true;
    }
    if (request.target != m_multiple || (request.selection != m_clipboard && request.selection != XCB_ATOM_PRIMARY))
        return false;
    // Qt reads the list again: the requestor, or any other client, could change it
    // after this check. The server serves no other client until Qt has read it, that is
    // until it comes to the request queued now behind this one, which lets go; Qt takes
    // it up even while it waits for another program's clipboard.
    xcb_grab_server(m_connection);
    if (holdsWholePairs(request)) {
        xcb_selection_request_event_t release{};
        release.response_type = XCB_SELECTION_REQUEST;
        release.time = request.time;
        release.owner = request.owner;
        release.requestor = request.owner;
        release.selection = XCB_ATOM_PRIMARY;
        release.target = m_release;
        sendXcbEvent(m_connection, request.owner, release);
        m_holdingServer = true;
        return false;
    }
    xcb_ungrab_server(m_connection);
    sendSelectionNotify(m_connection, request, XCB_NONE);
    return true;
}

bool SelectionRequestFilter::holdsWholePairs(const xcb_selection_request_event_t& request) const
{
    if (request.property == XCB_NONE)
        return false;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> list(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, request.requestor, request.property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kMostAtoms),
                               nullptr),
        &std::free);
    return list && list->type == m_atomPair && list->format == 32 && list->bytes_after == 0
        && list->value_len % 2 == 0;
}
