#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;
struct xcb_selection_request_event_t;

// Owns the X11 clipboard for the texts this program hands to other programs, on an X
// connection and a thread of its own. Qt's clipboard refuses, silently, every request
// stamped earlier than the moment it took the clipboard, and some word processors stamp
// their paste with an earlier event of their own (the click into the page). This owner
// serves the text as text to every request, whatever its time stamp, and counts the
// requests for the text itself that come from other programs, so that a paste can be
// seen to arrive. Texts copied inside the program stay with Qt's clipboard.
class X11ClipboardOwner {
public:
    // Connects to the display of the session; isConnected() tells whether that worked.
    // qtConnection: Qt's own connection, whose windows never count as another program's.
    explicit X11ClipboardOwner(xcb_connection_t* qtConnection);
    ~X11ClipboardOwner();
    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    bool isConnected() const { return m_window != 0; }
    // Takes the clipboard with the text; returns once the X server has made this owner
    // the clipboard's, false when it did not within a second.
    bool setText(const QString& text);
    // How often other programs fetched the text set last; -1 once another program has
    // taken the clipboard over, as some clipboard keepers do to serve what they copied.
    int fetches() const { return m_owned ? m_fetches.load() : -1; }

private:
    void run();
    void takeOwnership(uint32_t time);
    void serve(const xcb_selection_request_event_t& request);
    // Writes the answer into the requestor's property; false when the request is refused.
    bool answer(const xcb_selection_request_event_t& request, uint32_t property);
    bool isOwnProgram(uint32_t window) const;

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_window = 0;
    std::vector<uint32_t> m_atoms;
    uint32_t m_qtIdBase = 0;
    uint32_t m_qtIdMask = 0;
    uint32_t m_maxPropertyBytes = 0;
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_ownershipChanged;
    QByteArray m_utf8;
    QByteArray m_requestedUtf8;
    bool m_ownershipRequested = false;
    std::atomic<bool> m_owned{false};
    uint32_t m_ownedSince = 0;
    std::atomic<int> m_fetches{0};
};
