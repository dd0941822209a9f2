#include "platform/SelectionRequestFilter.h"

#include "platform/XcbEvent.h"
#include "platform/XcbReply.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

#include <xcb/xcb.h>

#include <chrono>
#include <cstring>

namespace {
// How long the program answers in one turn of its event loop: a list of the most pairs
// takes a few milliseconds, and the window's turn comes well before the teacher would
// notice.
constexpr std::chrono::milliseconds kAnswersPerTurn{5};
// How many requests may wait: more than any program asks for at once, few enough that
// their wait stays short and a program asking without end holds no more memory.
constexpr std::size_t kMostWaiting = 256;
} // namespace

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
    , m_answers(connection)
{
    const char name[] = "CLIPBOARD";
    const auto clipboard = ownedReply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    m_clipboard = clipboard ? clipboard->atom : XCB_NONE;
    connect(&application, &QCoreApplication::aboutToQuit, this, &SelectionRequestFilter::refuseWaiting);
}

bool SelectionRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    const auto& request = *static_cast<const xcb_selection_request_event_t*>(message);
    if (request.target != m_answers.multiple()
        || (request.selection != m_clipboard && request.selection != XCB_ATOM_PRIMARY))
        return false;
    // A request another client sent rather than the server made names a requestor that
    // never asked, and an owner of that client's choosing: it gets nothing, not even a
    // refusal.
    if (event->response_type & 0x80)
        return true;
    // Once the event loop has ended no turn comes: Qt hands the clipboard to the
    // clipboard manager, which may ask now.
    if (thread()->loopLevel() == 0) {
        answer(request);
        return true;
    }
    if (m_waiting.empty())
        QMetaObject::invokeMethod(this, &SelectionRequestFilter::answerWaiting, Qt::QueuedConnection);
    // The oldest has waited longest: its requestor may have given up already.
    if (m_waiting.size() == kMostWaiting) {
        sendSelectionNotify(m_connection, m_waiting.front(), XCB_NONE);
        m_waiting.pop_front();
    }
    m_waiting.push_back(request);
    return true;
}

void SelectionRequestFilter::answerWaiting()
{
    const QDeadlineTimer turnEnd(kAnswersPerTurn);
    do {
        answer(m_waiting.front());
        m_waiting.pop_front();
    } while (!m_waiting.empty() && !turnEnd.hasExpired());
    if (!m_waiting.empty())
        QMetaObject::invokeMethod(this, &SelectionRequestFilter::answerWaiting, Qt::QueuedConnection);
}

void SelectionRequestFilter::refuseWaiting()
{
    // The requestors learn at once rather than when they give up.
    for (const xcb_selection_request_event_t& request : m_waiting)
        sendSelectionNotify(m_connection, request, XCB_NONE);
    m_waiting.clear();
}

void SelectionRequestFilter::answer(const xcb_selection_request_event_t& request) const
{
    // MULTIPLE names its list by the property; without one there is nothing to answer.
    const std::optional<QByteArray> text =
        request.property != XCB_NONE ? textQtServes(request.selection) : std::nullopt;
    const bool answered =
        text
        && m_answers.answerMultiple(request.requestor, request.property, [&](uint32_t target, uint32_t property) {
               return m_answers.sendText(*text, request.requestor, target, property);
           });
    sendSelectionNotify(m_connection, request, answered ? request.property : XCB_NONE);
}

std::optional<QByteArray> SelectionRequestFilter::textQtServes(uint32_t selection) const
{
    const bool primary = selection == XCB_ATOM_PRIMARY;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!(primary ? clipboard->ownsSelection() : clipboard->ownsClipboard()))
        return std::nullopt;
    // Where the server names another owner already, Qt hands a stand-in that would ask
    // that owner, and wait for it.
    const QMimeData* copy = clipboard->mimeData(primary ? QClipboard::Selection : QClipboard::Clipboard);
    if (!copy || copy->inherits("QInternalMimeData") || !copy->hasText())
        return std::nullopt;
    return copy->text().toUtf8();
}
