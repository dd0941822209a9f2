#include "platform/X11ClipboardOwner.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

enum Atom { Clipboard, Targets, Timestamp, Utf8String, PlainUtf8, Plain, String, Text, Stamp, Stop, AtomCount };

constexpr const char* kAtomNames[AtomCount] = {"CLIPBOARD", "TARGETS", "TIMESTAMP", "UTF8_STRING",
                                               "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT",
                                               "_ZARAZAVUR_STAMP", "_ZARAZAVUR_STOP"};

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

}

X11ClipboardOwner::X11ClipboardOwner(xcb_connection_t* qtConnection)
{
    if (qtConnection) {
        const xcb_setup_t* qtSetup = xcb_get_setup(qtConnection);
        m_qtIdBase = qtSetup->resource_id_base;
        m_qtIdMask = qtSetup->resource_id_mask;
    }
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;

    xcb_intern_atom_cookie_t cookies[AtomCount];
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    for (const xcb_intern_atom_cookie_t& cookie : cookies) {
        const auto reply = owned(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        if (!reply)
            return;
        m_atoms.push_back(reply->atom);
    }

    // A window never shown: it owns the clipboard and receives the requests.
    const xcb_window_t window = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screens.data->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // A ChangeProperty request's header takes 24 bytes of the largest request.
    m_maxPropertyBytes = xcb_get_maximum_request_length(m_connection) * 4 - 24;
    xcb_flush(m_connection);
    m_window = window;
    m_thread = std::thread([this] { run(); });
}

X11ClipboardOwner::~X11ClipboardOwner()
{
    if (m_thread.joinable()) {
        xcb_client_message_event_t stop{};
        stop.response_type = XCB_CLIENT_MESSAGE;
        stop.format = 32;
        stop.window = m_window;
        stop.type = m_atoms[Stop];
        xcb_send_event(m_connection, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&stop));
        xcb_flush(m_connection);
        m_thread.join();
    }
    xcb_disconnect(m_connection);
}

bool X11ClipboardOwner::setText(const QString& text)
{
    if (!isConnected())
        return false;
    std::unique_lock lock(m_mutex);
    m_requestedUtf8 = text.toUtf8();
    m_ownershipRequested = true;
    // Owning takes the server's time, which comes back with the event of a change to a
    // property of the owner's window.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_atoms[Stamp], XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(m_connection);
    using namespace std::chrono_literals;
    return m_ownershipChanged.wait_for(lock, 1s, [this] { return !m_ownershipRequested; }) && m_owned;
}

void X11ClipboardOwner::run()
{
    while (xcb_generic_event_t* next = xcb_wait_for_event(m_connection)) {
        const auto event = owned(next);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->atom == m_atoms[Stamp])
                takeOwnership(change->time);
            break;
        }
        case XCB_SELECTION_REQUEST:
            serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
            break;
        case XCB_SELECTION_CLEAR: {
            const std::lock_guard lock(m_mutex);
            m_owned = false;
            m_utf8.clear();
            break;
        }
        case XCB_CLIENT_MESSAGE:
            if (reinterpret_cast<const xcb_client_message_event_t*>(event.get())->type == m_atoms[Stop])
                return;
            break;
        }
    }
}

void X11ClipboardOwner::takeOwnership(uint32_t time)
{
    const std::lock_guard lock(m_mutex);
    if (!m_ownershipRequested)
        return;
    xcb_set_selection_owner(m_connection, m_window, m_atoms[Clipboard], time);
    const auto owner = owned(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_atoms[Clipboard]), nullptr));
    m_owned = owner && owner->owner == m_window;
    m_utf8 = m_owned ? m_requestedUtf8 : QByteArray();
    m_ownedSince = time;
    m_fetches = 0;
    m_ownershipRequested = false;
    m_ownershipChanged.notify_all();
}

void X11ClipboardOwner::serve(const xcb_selection_request_event_t& request)
{
    // Requests from clients older than the conventions name no property.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    bool answered = false;
    {
        const std::lock_guard lock(m_mutex);
        answered = m_owned && request.selection == m_atoms[Clipboard] && answer(request, property);
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = answered ? property : XCB_NONE;
    xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(m_connection);
}

bool X11ClipboardOwner::answer(const xcb_selection_request_event_t& request, uint32_t property)
{
    const xcb_atom_t target = request.target;
    if (target == m_atoms[Targets]) {
        // Text formats only: a program asking for rich text first must not get the raw
        // text under that name.
        const xcb_atom_t targets[] = {m_atoms[Targets],   m_atoms[Timestamp], m_atoms[Utf8String], m_atoms[PlainUtf8],
                                      m_atoms[Plain],     m_atoms[String],    m_atoms[Text]};
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            std::size(targets), targets);
        return true;
    }
    if (target == m_atoms[Timestamp]) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER, 32, 1,
                            &m_ownedSince);
        return true;
    }

    QByteArray data = m_utf8;
    xcb_atom_t type = target;
    if (target == m_atoms[String])
        data = QString::fromUtf8(m_utf8).toLatin1();
    else if (target == m_atoms[Text])
        type = m_atoms[Utf8String];
    else if (target != m_atoms[Utf8String] && target != m_atoms[PlainUtf8] && target != m_atoms[Plain])
        return false;
    // A text beyond the largest request (16 MiB on a usual server) is refused, not cut.
    if (uint32_t(data.size()) > m_maxPropertyBytes)
        return false;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                        uint32_t(data.size()), data.constData());
    if (!isOwnProgram(request.requestor))
        ++m_fetches;
    return true;
}

bool X11ClipboardOwner::isOwnProgram(uint32_t window) const
{
    return m_qtIdMask != 0 && (window & ~m_qtIdMask) == m_qtIdBase;
}
