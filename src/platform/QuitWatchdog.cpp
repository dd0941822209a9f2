#include "platform/QuitWatchdog.h"

#include "platform/XcbReply.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// How long the display may take to answer before it counts as answering no more.
constexpr int kDisplayPatienceMs = 400;
// How often the display is asked while the application is torn down.
constexpr std::chrono::milliseconds kBeat(50);

}

QuitWatchdog::QuitWatchdog()
    : m_connection(xcb_connect(nullptr, nullptr))
{
}

QuitWatchdog::~QuitWatchdog()
{
    if (m_thread.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_stopping.notify_one();
        m_thread.join();
    }
    xcb_disconnect(m_connection);
}

void QuitWatchdog::eventLoopEnded()
{
    if (!xcb_connection_has_error(m_connection) && !m_thread.joinable())
        m_thread = std::thread([this] { watch(); });
}

void QuitWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopped) {
        lock.unlock();
        const bool answers = displayAnswers();
        lock.lock();
        // Every way out of the event loop is a quit the program finished.
        if (!answers && !m_stopped)
            _exit(EXIT_SUCCESS);
        m_stopping.wait_for(lock, kBeat, [this] { return m_stopped; });
    }
}

bool QuitWatchdog::displayAnswers()
{
    return replyBefore<xcb_get_input_focus_reply_t>(m_connection, xcb_get_input_focus(m_connection).sequence,
                                                    QDeadlineTimer(kDisplayPatienceMs))
        != nullptr;
}
