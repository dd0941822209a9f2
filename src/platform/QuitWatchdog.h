#pragma once

#include <mutex>
#include <thread>

struct xcb_connection_t;

// Ends the process where its quit would wait for an X server that answers no more (one
// held by another client's grab, or stopped). Once a quit is under way, because a quit
// signal came or the event loop has ended, it watches the window's thread: where that
// thread takes no event for a while and the display, asked on a connection of the
// watchdog's own, does not answer either, the thread waits for the server and would
// never finish. A quit by a signal then ends as the signal would have. Past the event
// loop, where the database and the preferences are written and the documents were asked
// about, and only letting go of the display is left, the process ends with the loop's
// exit code. A quit refused by a window leaves the program running unwatched.
class QuitWatchdog {
public:
    // Connects to the display of the session while it answers; without one it never
    // ends the process.
    QuitWatchdog();
    ~QuitWatchdog();
    QuitWatchdog(const QuitWatchdog&) = delete;
    QuitWatchdog& operator=(const QuitWatchdog&) = delete;

    // A quit signal came; safe within a signal handler.
    static void signalArrived(int signal);
    // A window refused the quit a signal asked for; the program runs on.
    void quitRefused();
    // The event loop ended with the code: the application and its windows are torn down
    // next.
    void eventLoopEnded(int exitCode);

private:
    enum class Heard { Nothing, Alive, Refused, Stop };

    void watch();
    // Watches the quit under way until a window refuses it; false once the watchdog is
    // to stop.
    bool watchQuit(int signal);
    // Waits until the window's thread answers, the quit is refused, the watchdog is to
    // stop, the first quit signal comes (noted), the event loop ends, or the deadline
    // (-1: none) has passed.
    Heard listen(int waitMs, int* signal);
    // Asks the window's thread to answer from its event loop; false once it has left it.
    bool askWindowThread();
    bool pastEventLoop();
    bool displayAnswers();
    [[noreturn]] void end(int signal);

    xcb_connection_t* m_connection = nullptr;
    std::mutex m_mutex;
    bool m_pastEventLoop = false;
    int m_exitCode = 0;
    std::thread m_thread;
};
