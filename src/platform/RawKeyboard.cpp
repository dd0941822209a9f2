#include "platform/RawKeyboard.h"

#include "platform/XcbReply.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <limits>

namespace {
// How long the server may take to answer the few questions asked as the program starts.
constexpr int kSetUpMs = 500;
constexpr quint32 kControlL = 0xffe3;
constexpr quint32 kControlR = 0xffe4;
constexpr quint32 kNever = std::numeric_limits<quint32>::max();

struct RawKeyMask {
    xcb_input_event_mask_t head;
    uint32_t bits;
};
}

std::unique_ptr<RawKeyboard> RawKeyboard::open()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto fail = [connection] {
        xcb_disconnect(connection);
        return nullptr;
    };
    if (xcb_connection_has_error(connection))
        return fail();
    const QDeadlineTimer deadline(kSetUpMs);
    // The extension's opcode is asked ahead, and a question behind it bounds the wait for
    // it: once that is answered, the library holds the opcode without asking again.
    xcb_prefetch_extension_data(connection, &xcb_input_id);
    if (!replyBefore<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection).sequence, deadline))
        return fail();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present)
        return fail();
    const auto version = replyBefore<xcb_input_xi_query_version_reply_t>(
        connection, xcb_input_xi_query_version(connection, 2, 2).sequence, deadline);
    if (!version || version->major_version < 2)
        return fail();

    const xcb_setup_t* setup = xcb_get_setup(connection);
    RawKeyMask mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                    XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
    xcb_input_xi_select_events(connection, xcb_setup_roots_iterator(setup).data->root, 1, &mask.head);
    std::unique_ptr<RawKeyboard> keyboard(
        new RawKeyboard(connection, extension->major_opcode, setup->min_keycode, setup->max_keycode));
    keyboard->askForMapping();
    return keyboard;
}

RawKeyboard::RawKeyboard(xcb_connection_t* connection, quint8 inputOpcode, quint8 minKeycode, quint8 maxKeycode)
    : m_connection(connection)
    , m_inputOpcode(inputOpcode)
    , m_minKeycode(minKeycode)
    , m_maxKeycode(maxKeycode)
    , m_ownFrom(kNever)
{
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readNow(); });
}

RawKeyboard::~RawKeyboard()
{
    delete m_notifier;
    xcb_disconnect(m_connection);
}

void RawKeyboard::askForMapping()
{
    // A tool that types a character the layout lacks maps a spare key for a moment, and
    // again for the next: only the latest mapping is of use.
    if (m_mappingRequest)
        xcb_discard_reply(m_connection, *m_mappingRequest);
    m_mappingRequest =
        xcb_get_keyboard_mapping(m_connection, m_minKeycode, quint8(m_maxKeycode - m_minKeycode + 1)).sequence;
    xcb_flush(m_connection);
}

bool RawKeyboard::takeMapping()
{
    if (!m_mappingRequest)
        return false;
    void* answer = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(m_connection, *m_mappingRequest, &answer, &error))
        return false;
    m_mappingRequest.reset();
    std::free(error);
    const auto reply = ownedReply(static_cast<xcb_get_keyboard_mapping_reply_t*>(answer));
    if (reply) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
        m_keysyms = QList<quint32>(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
        m_keysymsPerKeycode = reply->keysyms_per_keycode;
    }
    return true;
}

void RawKeyboard::readNow()
{
    // A reply read from the socket may bring events in behind it, and the other way round.
    for (bool more = true; more && !xcb_connection_has_error(m_connection);) {
        more = takeMapping();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
            more = true;
        }
    }
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
}

void RawKeyboard::handle(const void* event)
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    const quint8 type = generic->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        if (static_cast<const xcb_mapping_notify_event_t*>(event)->request == XCB_MAPPING_KEYBOARD)
            askForMapping();
        return;
    }
    const auto* raw = static_cast<const xcb_input_raw_key_press_event_t*>(event);
    if (type != XCB_GE_GENERIC || raw->extension != m_inputOpcode
        || (raw->event_type != XCB_INPUT_RAW_KEY_PRESS && raw->event_type != XCB_INPUT_RAW_KEY_RELEASE))
        return;
    const qsizetype at = (qsizetype(raw->detail) - m_minKeycode) * m_keysymsPerKeycode;
    const quint32 keysym = m_keysymsPerKeycode > 0 && at >= 0 && at < m_keysyms.size() ? m_keysyms[at] : 0;
    const bool pressed = raw->event_type == XCB_INPUT_RAW_KEY_PRESS;
    if (keysym == kControlL || keysym == kControlR)
        m_controlHeld = pressed;
    const bool own = raw->full_sequence >= m_ownFrom && (!m_ownUntil || raw->full_sequence < *m_ownUntil);
    if (pressed && !own && raw->full_sequence >= m_since && m_onPress)
        m_onPress({raw->time, raw->detail, keysym, m_controlHeld});
}

quint32 RawKeyboard::mark()
{
    const quint32 sequence = xcb_get_input_focus(m_connection).sequence;
    xcb_discard_reply(m_connection, sequence);
    xcb_flush(m_connection);
    return sequence;
}

void RawKeyboard::ownKeysStarted()
{
    m_ownFrom = mark();
    m_ownUntil.reset();
}

void RawKeyboard::ownKeysEnded()
{
    m_ownUntil = mark();
}

void RawKeyboard::startFromNow()
{
    m_since = mark();
}
