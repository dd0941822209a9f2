#pragma once

#include "platform/Platform.h"
#include "platform/SelectionAnswers.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct xcb_connection_t;
struct xcb_selection_request_event_t;

// Owns the X11 clipboard for the texts this program hands to other programs, on an X
// connection and a thread of its own. Qt's clipboard refuses, silently, every request
// stamped earlier than the moment it took the clipboard, and some word processors stamp
// their paste with an earlier event of their own (the click into the page). This owner
// serves the text as plain text to every request, whatever its time stamp, keeps count of
// who asked for what, so that a paste can be seen to arrive in the target and nowhere
// else, and tells how long a target may still choose from a former owner's formats.
// Texts copied inside the program stay with Qt's clipboard. The caller's thread waits for
// the X server on this connection a second at most, whatever it asks.
class X11ClipboardOwner {
public:
    // Connects to the display of the session; isConnected() tells whether that worked.
    X11ClipboardOwner();
    ~X11ClipboardOwner();
    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    // Whether a word processor pasting from a list that offers the format (a MIME type
    // or an X atom's name) would take it in place of plain text: HTML, RTF and rich
    // text, office suites' own formats, images. A toolkit's private formats, plain text
    // and the clipboard's own targets are not.
    static bool isRichFormat(QByteArrayView name);

    bool isConnected() const { return m_window != 0; }
    // How a take of the clipboard ended: this owner holds it; the server gave it to
    // another program that took it in the same moment; the server did not answer within
    // a second.
    enum class Take { Taken, Refused, Unanswered };
    // Takes the clipboard with the text for a transfer; returns once the X server has
    // made this owner the clipboard's, or a second has passed. What programs asked is
    // counted anew. formerOfferedMore: whether the clipboard's owner until now offered
    // more than plain text, where the caller knows (a copy of its own, whose owner could
    // not answer while the caller waits here); else the owner is asked, and answers while
    // the transfer goes on.
    Take setText(const QString& text, std::optional<bool> formerOfferedMore);
    // Takes the clipboard back with the text of the transfer under way, after a copy in
    // the program took it; what programs asked goes on being counted.
    Take takeBack();
    // Takes the clipboard back with the text of the transfer under way from another
    // program that took it: what programs asked is counted anew, and a list of that
    // program's formats may be about as well as those before.
    Take retake();
    // Until when a program may still choose the format of a paste from the list of an
    // owner before this text: where that owner offered more than plain text, a word
    // processor that keeps the list it read may ask for a rich format this text lacks.
    // Expired where no such list can be about; nothing while the owner before has yet to
    // tell (an owner silent for 200 ms counts as rich).
    std::optional<QDeadlineTimer> formerFormatsDeadline() const;
    // Whether this owner holds the clipboard, as the server last told it: false once
    // another program has taken it.
    bool holds() const { return m_owned; }
    // Asks the X server, which knows of a change of owner before this owner hears of it.
    bool owns();
    // What the program owning the window asked since the clipboard was taken for the
    // transfer, the program as it is now (the server hands the ids of a program gone to
    // the next one): all its X connections count, as some programs fetch the clipboard
    // on a connection of their own.
    ClipboardRequests requestsBy(uint32_t window);
    // How often programs other than this one fetched the text since the clipboard was
    // taken for the transfer.
    int fetchesByOthers();
    // Asks the desktop's clipboard manager, where one runs, to keep a copy of the text,
    // and waits until it has, at most the patience; the text then stays pastable after
    // the program has ended. False where the text is still this owner's alone: no manager
    // runs, or it did not take the text within the patience.
    bool handOverToManager(std::chrono::milliseconds patience);

private:
    Take take(const QByteArray& utf8, bool startsTransfer, QDeadlineTimer deadline);
    // Asks the clipboard's owner for its list of formats without waiting; the owner's
    // thread reads the answer. listEnd: until when that list may be about if rich.
    void askFormerOwner(QDeadlineTimer listEnd);
    // On the owner's thread: the answer of the owner asked, its property or none.
    void formerAnswered(uint32_t property);
    // Whether the list of formats the owner asked wrote offers a rich format, by the
    // names of its atoms.
    bool formerListIsRich();
    // Nothing where the server did not answer in time.
    std::optional<uint32_t> clipboardOwner(QDeadlineTimer deadline);
    ClipboardRequests requestsBy(uint32_t window, QDeadlineTimer deadline);
    void serveUntilStopped();
    void takeOwnership(uint32_t time);
    void serve(const xcb_selection_request_event_t& request);
    // Writes the answer into the requestor's property; false when the request is refused
    // or the property could not be written.
    bool answer(uint32_t requestor, uint32_t target, uint32_t property);
    // Sends the write of the answer to a request for one format, MULTIPLE excepted.
    SelectionAnswers::SentWrite send(uint32_t requestor, uint32_t target, uint32_t property) const;
    // Counts the formats answered to the requestor, as many as there were.
    void count(uint32_t requestor, const std::vector<uint32_t>& targets);
    // The process behind an X connection, named by any of its resources; 0 where the
    // server cannot tell, nothing where it did not answer in time.
    std::optional<uint32_t> processOf(uint32_t resource, QDeadlineTimer deadline);
    uint32_t clientOf(uint32_t resource) const { return resource & ~m_idMask; }

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_window = 0;
    std::vector<uint32_t> m_atoms;
    std::unique_ptr<SelectionAnswers> m_answers;
    uint32_t m_idMask = 0;
    bool m_canTellProcesses = false;
    std::thread m_thread;
    // On the asking thread: the process of the window asked for last in this transfer.
    uint32_t m_askedWindow = 0;
    uint32_t m_askedProcess = 0;
    // On the owner's thread: whether a format is rich, by atom.
    std::map<uint32_t, bool> m_richAtoms;
    // Set by the destructor alone: a message from another client cannot stop the thread.
    std::atomic<bool> m_stopping{false};

    // Never held while waiting for the server.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false;
    QByteArray m_utf8;
    QByteArray m_requestedUtf8;
    bool m_ownershipRequested = false;
    bool m_startsTransfer = false;
    // Until when lists of owners before may be about, as far as they have told.
    QDeadlineTimer m_formerListsEnd{0};
    // The question to the owner before this text, while it has not answered: until when
    // its silence is waited for, and until when its list, if rich, may be about.
    bool m_askingFormer = false;
    QDeadlineTimer m_formerPatience{0};
    QDeadlineTimer m_askedListEnd{0};
    // The server's time of the question to the clipboard manager at quit.
    uint32_t m_managerAskedAt = 0;
    bool m_managerAnswered = false;
    std::atomic<bool> m_owned{false};
    uint32_t m_ownedSince = 0;
    // Since the clipboard was taken for the transfer, by X connection (the base of its
    // resource ids) and its process, asked at each request: the server hands the ids of
    // a client gone to the next one, even within one transfer. A client asking again and
    // again adds nothing but its counts.
    std::map<std::pair<uint32_t, uint32_t>, ClipboardRequests> m_requests;
};
