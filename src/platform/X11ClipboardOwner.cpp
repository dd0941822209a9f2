#include "platform/X11ClipboardOwner.h"

#include "platform/SelectionAnswers.h"
#include "platform/XcbEvent.h"
#include "platform/XcbReply.h"

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

enum Atom { Clipboard, Targets, Timestamp, ClipboardManager, SaveTargets, Stamp, Saved, Former, Stop, AtomCount };

constexpr const char* kAtomNames[AtomCount] = {"CLIPBOARD",         "TARGETS",          "TIMESTAMP",
                                               "CLIPBOARD_MANAGER", "SAVE_TARGETS",     "_ZARAZAVUR_STAMP",
                                               "_ZARAZAVUR_SAVED",  "_ZARAZAVUR_FORMER", "_ZARAZAVUR_STOP"};

// How long a word processor may go on choosing the format of a paste from a list of
// formats it read: one keeps it while fewer than 2 whole seconds have passed.
constexpr std::chrono::milliseconds kFormerListLifetime{2000};
// How long the clipboard's owner may take to tell its formats; the paste keys wait
// meanwhile, never the window.
constexpr std::chrono::milliseconds kFormerOwnerPatience{200};
// A clipboard manager that fetched the text and asked nothing more for this long has it.
constexpr std::chrono::milliseconds kManagerQuiet{150};
// How long the window's thread waits for the X server on this connection: a server that
// has not answered within a second is taken to answer no more for now (another client
// may hold it grabbed).
constexpr std::chrono::milliseconds kServerPatience{1000};
// How long the owner's thread may take to stop once told to, a message through the X
// server: one that does not answer never passes the message on.
constexpr std::chrono::milliseconds kStopPatience{100};

}

X11ClipboardOwner::X11ClipboardOwner()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    m_idMask = setup->resource_id_mask;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;

    xcb_intern_atom_cookie_t cookies[AtomCount];
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    for (const xcb_intern_atom_cookie_t& cookie : cookies) {
        const auto reply = ownedReply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        if (!reply)
            return;
        m_atoms.push_back(reply->atom);
    }
    m_answers = std::make_unique<SelectionAnswers>(m_connection);
    if (!m_answers->isReady())
        return;
    // The server names the process behind a connection since X-Resource 1.2.
    const xcb_query_extension_reply_t* resources = xcb_get_extension_data(m_connection, &xcb_res_id);
    if (resources && resources->present) {
        const auto version =
            ownedReply(xcb_res_query_version_reply(m_connection, xcb_res_query_version(m_connection, 1, 2), nullptr));
        m_canTellProcesses = version && (version->server_major > 1 || version->server_minor >= 2);
    }

    // A window never shown: it owns the clipboard and receives the requests.
    const xcb_window_t window = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screens.data->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
    m_window = window;
    m_thread = std::thread([this] {
        serveUntilStopped();
        const std::lock_guard lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    });
}

X11ClipboardOwner::~X11ClipboardOwner()
{
    if (m_thread.joinable()) {
        m_stopping = true;
        // Wakes the thread, which then finds it is to stop, once it has served what came
        // before.
        xcb_client_message_event_t stop{};
        stop.response_type = XCB_CLIENT_MESSAGE;
        stop.format = 32;
        stop.window = m_window;
        stop.type = m_atoms[Stop];
        sendXcbEvent(m_connection, m_window, stop);
        std::unique_lock lock(m_mutex);
        // A server that answers no more never passes the message on: the connection,
        // shut for reading, breaks, and that wakes the thread from any wait.
        if (!m_changed.wait_for(lock, kStopPatience, [this] { return m_ended; }))
            shutdown(xcb_get_file_descriptor(m_connection), SHUT_RD);
        lock.unlock();
        m_thread.join();
    }
    xcb_disconnect(m_connection);
}

bool X11ClipboardOwner::isRichFormat(QByteArrayView name)
{
    // Parameters such as a charset or an office suite's name of the format do not matter.
    const qsizetype parameters = name.indexOf(';');
    const QByteArray type = name.first(parameters < 0 ? name.size() : parameters).trimmed().toByteArray().toLower();
    static const QByteArray kRich[] = {"text/html",     "application/xhtml+xml", "text/rtf",
                                       "application/rtf", "text/richtext",       "application/msword",
                                       "pixmap",        "bitmap",                "html format",
                                       "rich text format"};
    static const QByteArray kRichFamilies[] = {"image/",
                                               "application/vnd.oasis.opendocument.",
                                               "application/vnd.sun.xml.",
                                               "application/x-openoffice",
                                               "application/vnd.ms-",
                                               "application/vnd.openxmlformats",
                                               "application/x-abiword",
                                               "application/x-qt-image"};
    return std::find(std::begin(kRich), std::end(kRich), type) != std::end(kRich)
        || std::any_of(std::begin(kRichFamilies), std::end(kRichFamilies),
                       [&type](const QByteArray& family) { return type.startsWith(family); });
}

X11ClipboardOwner::Take X11ClipboardOwner::setText(const QString& text, std::optional<bool> formerOfferedMore)
{
    const QDeadlineTimer deadline(kServerPatience);
    m_askedWindow = 0;
    const std::optional<uint32_t> owner = clipboardOwner(deadline);
    if (!owner)
        return Take::Unanswered;
    // A list read before this program's own earlier text is as stale as it was then, and
    // what the owner before that text tells still counts.
    const uint32_t former = *owner;
    if (former != m_window) {
        const QDeadlineTimer listEnd(kFormerListLifetime);
        {
            const std::lock_guard lock(m_mutex);
            m_askingFormer = false;
            m_formerListsEnd = former != XCB_NONE && formerOfferedMore.value_or(false) ? listEnd : QDeadlineTimer(0);
        }
        if (former != XCB_NONE && !formerOfferedMore)
            askFormerOwner(listEnd);
    }
    return take(text.toUtf8(), true, deadline);
}

X11ClipboardOwner::Take X11ClipboardOwner::retake()
{
    QByteArray utf8;
    {
        const std::lock_guard lock(m_mutex);
        utf8 = m_utf8;
        // The lists of the owners before stay about as long as they were; an owner that
        // has not told yet counts as rich.
        if (m_askingFormer)
            m_formerListsEnd = std::max(m_formerListsEnd, m_askedListEnd);
        m_askingFormer = false;
    }
    const QDeadlineTimer deadline(kServerPatience);
    const std::optional<uint32_t> owner = clipboardOwner(deadline);
    if (!owner)
        return Take::Unanswered;
    if (*owner != XCB_NONE && *owner != m_window)
        askFormerOwner(QDeadlineTimer(kFormerListLifetime));
    return take(utf8, true, deadline);
}

X11ClipboardOwner::Take X11ClipboardOwner::takeBack()
{
    QByteArray utf8;
    {
        const std::lock_guard lock(m_mutex);
        utf8 = m_utf8;
    }
    return take(utf8, false, QDeadlineTimer(kServerPatience));
}

X11ClipboardOwner::Take X11ClipboardOwner::take(const QByteArray& utf8, bool startsTransfer, QDeadlineTimer deadline)
{
    std::unique_lock lock(m_mutex);
    m_requestedUtf8 = utf8;
    m_startsTransfer = startsTransfer;
    m_ownershipRequested = true;
    // Owning takes the server's time, which comes back with the event of a change to a
    // property of the owner's window. Replacing it with nothing succeeds whatever type
    // another client gave it.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, m_atoms[Stamp], XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(m_connection);
    const bool answered =
        m_changed.wait_for(lock, deadline.remainingTimeAsDuration(), [this] { return !m_ownershipRequested; });
    // A take the server gets to only later must not take the clipboard after all.
    m_ownershipRequested = false;
    if (!answered)
        return Take::Unanswered;
    return m_owned ? Take::Taken : Take::Refused;
}

void X11ClipboardOwner::askFormerOwner(QDeadlineTimer listEnd)
{
    // Sent before the take, so that the server hands the question to the owner as it is
    // now; the answer comes to the owner's thread while the transfer goes on.
    const std::lock_guard lock(m_mutex);
    m_askingFormer = true;
    m_formerPatience = QDeadlineTimer(kFormerOwnerPatience);
    m_askedListEnd = listEnd;
    xcb_delete_property(m_connection, m_window, m_atoms[Former]);
    xcb_convert_selection(m_connection, m_window, m_atoms[Clipboard], m_atoms[Targets], m_atoms[Former],
                          XCB_CURRENT_TIME);
}

std::optional<QDeadlineTimer> X11ClipboardOwner::formerFormatsDeadline() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_askingFormer)
        return m_formerListsEnd;
    if (!m_formerPatience.hasExpired())
        return std::nullopt;
    return std::max(m_formerListsEnd, m_askedListEnd);
}

void X11ClipboardOwner::formerAnswered(uint32_t property)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_askingFormer)
            return;
    }
    // An owner that refuses to tell counts as rich.
    const bool rich = property == XCB_NONE || formerListIsRich();
    const std::lock_guard lock(m_mutex);
    if (!m_askingFormer)
        return;
    m_askingFormer = false;
    if (rich)
        m_formerListsEnd = std::max(m_formerListsEnd, m_askedListEnd);
}

bool X11ClipboardOwner::formerListIsRich()
{
    const auto list = ownedReply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 1, m_window, m_atoms[Former], XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!list || list->type != XCB_ATOM_ATOM || list->format != 32 || list->bytes_after != 0)
        return true;
    const auto* formats = static_cast<const uint32_t*>(xcb_get_property_value(list.get()));
    const std::vector<uint32_t> offered(formats, formats + xcb_get_property_value_length(list.get()) / 4);
    // The names of atoms not met before, asked in one round.
    std::vector<uint32_t> unnamed;
    for (const uint32_t format : offered) {
        if (!m_richAtoms.contains(format) && std::find(unnamed.begin(), unnamed.end(), format) == unnamed.end())
            unnamed.push_back(format);
    }
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (const uint32_t format : unnamed)
        cookies.push_back(xcb_get_atom_name(m_connection, format));
    bool nameless = false;
    for (std::size_t i = 0; i < unnamed.size(); ++i) {
        const auto name = ownedReply(xcb_get_atom_name_reply(m_connection, cookies[i], nullptr));
        if (name)
            m_richAtoms[unnamed[i]] = isRichFormat(
                QByteArrayView(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get())));
        else
            nameless = true;
    }
    return nameless || std::any_of(offered.begin(), offered.end(), [this](uint32_t format) {
               const auto known = m_richAtoms.find(format);
               return known != m_richAtoms.end() && known->second;
           });
}

std::optional<uint32_t> X11ClipboardOwner::clipboardOwner(QDeadlineTimer deadline)
{
    const auto owner = replyBefore<xcb_get_selection_owner_reply_t>(
        m_connection, xcb_get_selection_owner(m_connection, m_atoms[Clipboard]).sequence, deadline);
    if (!owner)
        return std::nullopt;
    return owner->owner;
}

bool X11ClipboardOwner::owns()
{
    return clipboardOwner(QDeadlineTimer(kServerPatience)) == m_window;
}

ClipboardRequests X11ClipboardOwner::requestsBy(uint32_t window)
{
    return requestsBy(window, QDeadlineTimer(kServerPatience));
}

ClipboardRequests X11ClipboardOwner::requestsBy(uint32_t window, QDeadlineTimer deadline)
{
    // A transfer asks for its target's window again and again. A process the server did
    // not tell in time is asked again the next time; meanwhile the window's own
    // connection counts.
    if (window != m_askedWindow) {
        const std::optional<uint32_t> process = processOf(window, deadline);
        m_askedWindow = process ? window : 0;
        m_askedProcess = process.value_or(0);
    }
    const uint32_t client = clientOf(window);
    const uint32_t process = m_askedProcess;
    const std::lock_guard lock(m_mutex);
    ClipboardRequests sum;
    for (const auto& [requestor, asked] : m_requests) {
        // Where the server cannot tell processes, the window's own connection counts.
        if (process != 0 ? requestor.second == process : requestor.first == client) {
            sum.formats += asked.formats;
            sum.fetches += asked.fetches;
        }
    }
    return sum;
}

bool X11ClipboardOwner::handOverToManager(std::chrono::milliseconds patience)
{
    const QDeadlineTimer end(patience);
    if (clipboardOwner(end) != m_window)
        return false;
    const auto manager = replyBefore<xcb_get_selection_owner_reply_t>(
        m_connection, xcb_get_selection_owner(m_connection, m_atoms[ClipboardManager]).sequence, end);
    if (!manager || manager->owner == XCB_NONE)
        return false;
    {
        const std::lock_guard lock(m_mutex);
        m_managerAnswered = false;
        m_managerAskedAt = m_ownedSince;
        // Without a list of formats in the property the manager keeps every one offered.
        xcb_delete_property(m_connection, m_window, m_atoms[Saved]);
        xcb_convert_selection(m_connection, m_window, m_atoms[ClipboardManager], m_atoms[SaveTargets],
                              m_atoms[Saved], m_managerAskedAt);
        xcb_flush(m_connection);
    }
    // The owner's thread serves the manager's requests meanwhile. Some managers copy
    // every text as it comes and never say that they are done; others fetch it now. One
    // that has fetched this text and then asks nothing more for a while has it.
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    int fetched = requestsBy(manager->owner, end).fetches;
    Clock::time_point lastFetch = Clock::now();
    while (!end.hasExpired()) {
        {
            std::unique_lock lock(m_mutex);
            if (m_changed.wait_for(lock, 20ms, [this] { return m_managerAnswered; }))
                return true;
        }
        // Managers that copy every text may take the clipboard over with it.
        if (!m_owned)
            return true;
        const int asked = requestsBy(manager->owner, end).fetches;
        if (asked != fetched) {
            fetched = asked;
            lastFetch = Clock::now();
        } else if (fetched > 0 && Clock::now() - lastFetch >= kManagerQuiet) {
            return true;
        }
    }
    return false;
}

int X11ClipboardOwner::fetchesByOthers()
{
    const uint32_t own = uint32_t(::getpid());
    const std::lock_guard lock(m_mutex);
    int fetches = 0;
    for (const auto& [requestor, asked] : m_requests) {
        if (requestor.second != own)
            fetches += asked.fetches;
    }
    return fetches;
}

void X11ClipboardOwner::serveUntilStopped()
{
    while (xcb_generic_event_t* next = xcb_wait_for_event(m_connection)) {
        const auto event = ownedReply(next);
        // Any client may send any event to the owner's window: only the server's own
        // events tell of the clipboard, except the answers of other owners, which are
        // always sent, and count only as the answer to a question asked.
        const bool sent = event->response_type & 0x80;
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (!sent && change->atom == m_atoms[Stamp])
                takeOwnership(change->time);
            break;
        }
        case XCB_SELECTION_REQUEST:
            // A request sent by a client rather than made by the server for a
            // ConvertSelection names a requestor that never asked: nothing is written
            // for it, and it counts for nobody.
            if (!sent)
                serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
            break;
        case XCB_SELECTION_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor != m_window)
                break;
            if (notify->selection == m_atoms[Clipboard] && notify->target == m_atoms[Targets]
                && (notify->property == m_atoms[Former] || notify->property == XCB_NONE)) {
                formerAnswered(notify->property);
                break;
            }
            const std::lock_guard lock(m_mutex);
            // The manager's answer names the property and the time of the question.
            if (notify->selection == m_atoms[ClipboardManager] && notify->target == m_atoms[SaveTargets]
                && notify->property == m_atoms[Saved] && notify->time == m_managerAskedAt) {
                m_managerAnswered = true;
                m_changed.notify_all();
            }
            break;
        }
        case XCB_SELECTION_CLEAR:
            if (!sent)
                m_owned = false;
            break;
        case XCB_CLIENT_MESSAGE:
            if (m_stopping)
                return;
            break;
        }
    }
}

void X11ClipboardOwner::takeOwnership(uint32_t time)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_ownershipRequested)
            return;
    }
    // Asked without the lock: the window's thread gives up its wait for the take at its
    // deadline, whenever the server answers.
    xcb_set_selection_owner(m_connection, m_window, m_atoms[Clipboard], time);
    const auto owner = ownedReply(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_atoms[Clipboard]), nullptr));
    const std::lock_guard lock(m_mutex);
    m_owned = owner && owner->owner == m_window;
    if (m_startsTransfer)
        m_requests.clear();
    m_utf8 = m_requestedUtf8;
    m_ownedSince = time;
    m_ownershipRequested = false;
    m_changed.notify_all();
}

void X11ClipboardOwner::serve(const xcb_selection_request_event_t& request)
{
    // Requests from clients older than the conventions name no property.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    const bool answered =
        m_owned && request.selection == m_atoms[Clipboard] && answer(request.requestor, request.target, property);
    sendSelectionNotify(m_connection, request, answered ? property : XCB_NONE);
}

bool X11ClipboardOwner::answer(uint32_t requestor, uint32_t target, uint32_t property)
{
    if (target == m_answers->multiple()) {
        const std::optional<std::vector<uint32_t>> answered = m_answers->answerMultiple(
            requestor, property,
            [this, requestor](uint32_t pairTarget, uint32_t pairProperty) {
                return send(requestor, pairTarget, pairProperty);
            });
        if (!answered)
            return false;
        count(requestor, *answered);
        return true;
    }
    // A requestor gone meanwhile gets nothing, and its fetch is not counted.
    if (!m_answers->written(send(requestor, target, property)))
        return false;
    count(requestor, {target});
    return true;
}

SelectionAnswers::SentWrite X11ClipboardOwner::send(uint32_t requestor, uint32_t target, uint32_t property) const
{
    if (target == m_atoms[Targets]) {
        // Plain text only, and only what is offered is served: a word processor pasting
        // HTML or another rich format makes every line end a line break within one
        // paragraph and folds tabs and runs of spaces, so it is to fall back to text.
        std::vector<uint32_t> targets{m_atoms[Targets], m_atoms[Timestamp], m_answers->multiple()};
        const std::vector<uint32_t> texts = m_answers->textTargets();
        targets.insert(targets.end(), texts.begin(), texts.end());
        return m_answers->send(requestor, property, XCB_ATOM_ATOM, 32, uint32_t(targets.size()), targets.data());
    }
    if (target == m_atoms[Timestamp])
        return m_answers->send(requestor, property, XCB_ATOM_INTEGER, 32, 1, &m_ownedSince);
    return m_answers->sendText(m_utf8, requestor, target, property);
}

void X11ClipboardOwner::count(uint32_t requestor, const std::vector<uint32_t>& targets)
{
    // The time of the take tells nothing of a paste.
    if (std::all_of(targets.begin(), targets.end(), [this](uint32_t target) { return target == m_atoms[Timestamp]; }))
        return;
    // Asked at every request: a client may end and hand its ids to one of another
    // program within a transfer.
    const uint32_t process = processOf(requestor, QDeadlineTimer(kServerPatience)).value_or(0);
    const std::lock_guard lock(m_mutex);
    ClipboardRequests& asked = m_requests[{clientOf(requestor), process}];
    for (const uint32_t target : targets) {
        if (target == m_atoms[Targets])
            ++asked.formats;
        else if (target != m_atoms[Timestamp])
            ++asked.fetches;
    }
}

std::optional<uint32_t> X11ClipboardOwner::processOf(uint32_t resource, QDeadlineTimer deadline)
{
    if (!m_canTellProcesses)
        return 0;
    // Only the process id is asked for, so the one value that comes back is it.
    xcb_res_client_id_spec_t client{resource, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto reply = replyBefore<xcb_res_query_client_ids_reply_t>(
        m_connection, xcb_res_query_client_ids(m_connection, 1, &client).sequence, deadline);
    if (!reply)
        return deadline.hasExpired() ? std::nullopt : std::optional<uint32_t>(0);
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem; xcb_res_client_id_value_next(&ids)) {
        if (xcb_res_client_id_value_value_length(ids.data) == 1)
            return *xcb_res_client_id_value_value(ids.data);
    }
    return 0;
}
