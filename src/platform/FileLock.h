#pragma once

#include <QDeadlineTimer>
#include <QString>

// An exclusive flock on a file, held from construction to destruction. The system lets
// go of it when the program ends in any way, so a crash leaves no lock behind; a program
// stopped while it holds the lock keeps it, so others wait only until their deadline.
class FileLock {
public:
    // Waits until the lock is had or the deadline has passed.
    explicit FileLock(const QString& path, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isHeld() const { return m_fd >= 0; }
    // True when another holds the lock still at the deadline; false when it is held, or
    // when the file cannot be opened.
    bool timedOut() const { return m_timedOut; }

private:
    int m_fd = -1;
    bool m_timedOut = false;
};
