#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

struct xcb_connection_t;

// Ends the process where, past its event loop, letting go of the display would wait for
// an X server that answers no more (one held by another client's grab, or stopped). By
// then the quit has asked about every unsaved document and written the database and the
// preferences, and the process ends as a quit that went well. Before, the program waits
// for the display however long it stalls: only the window's thread can ask the teacher
// and write what she keeps, and it may be in the middle of either.
class QuitWatchdog {
public:
    // Connects to the display of the session while it answers; without one it never
    // ends the process.
    QuitWatchdog();
    ~QuitWatchdog();
    QuitWatchdog(const QuitWatchdog&) = delete;
    QuitWatchdog& operator=(const QuitWatchdog&) = delete;

    // The event loop has ended: the windows and the application are torn down next, and
    // nothing the teacher could lose is left unwritten.
    void eventLoopEnded();

private:
    void watch();
    bool displayAnswers();

    xcb_connection_t* m_connection = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::thread m_thread;
};
