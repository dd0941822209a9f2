#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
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
// Texts copied inside the program stay with Qt's clipboard.
class X11ClipboardOwner {
public:
    // Connects to the display of the session; isConnected() tells whether that worked.
    X11ClipboardOwner();
    ~X11ClipboardOwner();
    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    bool isConnected() const { return m_window != 0; }
    // Takes the clipboard with the text for a transfer; returns once the X server has
    // made this owner the clipboard's, false when it did not within a second. What
    // programs asked is counted anew. formerOfferedMore: whether the clipboard's owner
    // until now offered more than plain text, where the caller knows (a copy of its own,
    // whose owner could not answer while the caller waits here); else the owner is asked.
    bool setText(const QString& text, std::optional<bool> formerOfferedMore);
    // Takes the clipboard back with the text of the transfer under way, after a copy in
    // the program took it; what programs asked goes on being counted.
    bool takeBack();
    // Until when a program may still choose the format of a paste from the list of an
    // owner before this text: where that owner offered more than plain text, a word
    // processor that keeps the list it read may ask for a rich format this text lacks.
    // Expired where no such list can be about.
    QDeadlineTimer formerFormatsDeadline() const { return m_formerFormatsDeadline; }
    // Asks the X server, which knows of a change of owner before this owner hears of it.
    bool owns();
    // What the program owning the window asked since the clipboard was taken for the
    // transfer, the program as it is now (the server hands the ids of a program gone to
    // the next one): all its X connections count, as some programs fetch the clipboard
    // on a connection of their own. Nothing once another program has taken the
    // clipboard over.
    std::optional<ClipboardRequests> requestsBy(uint32_t window);
    // Asks the desktop's clipboard manager, where one runs, to keep a copy of the text,
    // and waits until it has, at most the patience; the text then stays pastable after
    // the program has ended.
    void handOverToManager(std::chrono::milliseconds patience);

private:
    bool take(const QByteArray& utf8, bool startsTransfer);
    // Asks the clipboard's owner for its list of formats, at most a moment; true where
    // it offers more than plain text or does not tell.
    bool formerOwnerOffersMore();
    uint32_t clipboardOwner();
    void run();
    void takeOwnership(uint32_t time);
    void serve(const xcb_selection_request_event_t& request);
    // Writes the answer into the requestor's property; false when the request is refused
    // or the property could not be written.
    bool answer(uint32_t requestor, uint32_t target, uint32_t property);
    bool answerMultiple(uint32_t requestor, uint32_t property);
    bool write(uint32_t requestor, uint32_t property, uint32_t type, uint8_t format, uint32_t count,
               const void* data);
    void count(uint32_t requestor, uint32_t target);
    // The process behind an X connection, named by any of its resources; 0 where the
    // server cannot tell.
    uint32_t processOf(uint32_t resource);
    uint32_t clientOf(uint32_t resource) const { return resource & ~m_idMask; }

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_window = 0;
    std::vector<uint32_t> m_atoms;
    // The formats a program offering nothing but plain text may list.
    std::vector<uint32_t> m_plainFormats;
    uint32_t m_idMask = 0;
    bool m_canTellProcesses = false;
    uint32_t m_maxPropertyBytes = 0;
    std::thread m_thread;
    // On the asking thread: the process of the window asked for last in this transfer,
    // and the deadline of the formats read from an owner before it.
    uint32_t m_askedWindow = 0;
    uint32_t m_askedProcess = 0;
    QDeadlineTimer m_formerFormatsDeadline{0};
    // Set by the destructor alone: a message from another client cannot stop the thread.
    std::atomic<bool> m_stopping{false};

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_utf8;
    QByteArray m_requestedUtf8;
    bool m_ownershipRequested = false;
    bool m_startsTransfer = false;
    bool m_askingFormer = false;
    bool m_formerAnswered = false;
    bool m_managerAnswered = false;
    std::atomic<bool> m_owned{false};
    uint32_t m_ownedSince = 0;
    struct ClientRequests {
        uint32_t process = 0;
        ClipboardRequests requests;
    };
    // Since the clipboard was taken for the transfer, by X connection (the base of its
    // resource ids, whose process is asked anew for each transfer, as the server hands
    // the ids of a client gone to the next one): a client asking again and again adds
    // nothing but its counts.
    std::map<uint32_t, ClientRequests> m_requests;
};
