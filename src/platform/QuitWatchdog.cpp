#include "platform/QuitWatchdog.h"

#include "platform/XcbReply.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>

namespace {

// What wakes the watchdog's thread; a quit signal wakes it with its number, below these.
constexpr char kAlive = 'A';
constexpr char kEventLoopEnded = 'E';
constexpr char kRefused = 'R';
constexpr char kStop = 'S';

// A window's thread that takes no event for this long waits for something; the display
// is asked then.
constexpr int kSilenceMs = 250;
// How long the display may take to answer before it counts as answering no more.
constexpr int kDisplayPatienceMs = 400;
// How often the window's thread is looked at while a quit is under way.
constexpr int kBeatMs = 50;

// The pipe to the watchdog's thread; written by signal handlers too, so it never blocks.
int g_wake[2] = {-1, -1};

void wake(char byte)
{
    if (g_wake[1] >= 0)
        [[maybe_unused]] const auto written = ::write(g_wake[1], &byte, 1);
}

// The next byte on the pipe, 0 when none came before the deadline.
char nextByte(const QDeadlineTimer& deadline)
{
    pollfd pipe{g_wake[0], POLLIN, 0};
    for (;;) {
        const qint64 remaining = deadline.remainingTime();
        const int ready = poll(&pipe, 1, remaining < 0 ? -1 : int(remaining));
        if (ready < 0 && errno == EINTR)
            continue;
        char byte = 0;
        if (ready <= 0 || ::read(g_wake[0], &byte, 1) != 1)
            return 0;
        return byte;
    }
}

}

QuitWatchdog::QuitWatchdog()
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection) || pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_thread = std::thread([this] { watch(); });
}

QuitWatchdog::~QuitWatchdog()
{
    if (m_thread.joinable()) {
        wake(kStop);
        m_thread.join();
        ::close(g_wake[0]);
        ::close(g_wake[1]);
        g_wake[0] = g_wake[1] = -1;
    }
    xcb_disconnect(m_connection);
}

void QuitWatchdog::signalArrived(int signal)
{
    wake(char(signal));
}

void QuitWatchdog::quitRefused()
{
    wake(kRefused);
}

void QuitWatchdog::eventLoopEnded(int exitCode)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pastEventLoop = true;
        m_exitCode = exitCode;
    }
    wake(kEventLoopEnded);
}

void QuitWatchdog::watch()
{
    for (;;) {
        int signal = 0;
        while (!signal && !pastEventLoop()) {
            if (listen(-1, &signal) == Heard::Stop)
                return;
        }
        if (!watchQuit(signal))
            return;
    }
}

bool QuitWatchdog::watchQuit(int signal)
{
    for (;;) {
        Heard heard = askWindowThread() ? listen(kSilenceMs, &signal) : Heard::Nothing;
        if (heard == Heard::Nothing && !displayAnswers())
            end(signal);
        if (heard == Heard::Nothing || heard == Heard::Alive)
            heard = listen(kBeatMs, &signal);
        if (heard == Heard::Stop)
            return false;
        if (heard == Heard::Refused && !pastEventLoop())
            return true;
    }
}

QuitWatchdog::Heard QuitWatchdog::listen(int waitMs, int* signal)
{
    const QDeadlineTimer deadline = waitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(waitMs);
    for (;;) {
        const char byte = nextByte(deadline);
        if (byte == 0 || byte == kEventLoopEnded)
            return Heard::Nothing;
        if (byte == kStop)
            return Heard::Stop;
        if (byte == kAlive)
            return Heard::Alive;
        if (byte == kRefused)
            return Heard::Refused;
        if (*signal == 0) {
            *signal = byte;
            return Heard::Nothing;
        }
    }
}

bool QuitWatchdog::askWindowThread()
{
    // Held while the request is posted: the application is torn down only after the
    // event loop has ended.
    const std::lock_guard lock(m_mutex);
    QCoreApplication* application = QCoreApplication::instance();
    if (m_pastEventLoop || !application)
        return false;
    QMetaObject::invokeMethod(application, [] { wake(kAlive); }, Qt::QueuedConnection);
    return true;
}

bool QuitWatchdog::pastEventLoop()
{
    const std::lock_guard lock(m_mutex);
    return m_pastEventLoop;
}

bool QuitWatchdog::displayAnswers()
{
    return replyBefore<xcb_get_input_focus_reply_t>(m_connection, xcb_get_input_focus(m_connection).sequence,
                                                    QDeadlineTimer(kDisplayPatienceMs))
        != nullptr;
}

void QuitWatchdog::end(int signal)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_pastEventLoop)
            _exit(m_exitCode);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    _exit(128 + signal);
}
