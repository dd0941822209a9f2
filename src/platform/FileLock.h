#pragma once

#include <QString>

// An exclusive flock on a file, held from construction to destruction. The system lets
// go of it when the program ends in any way, so a crash leaves no lock behind.
class FileLock {
public:
    // Waits until the lock is had; isHeld() is false when the file cannot be opened.
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
