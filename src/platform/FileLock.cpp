/*
 * Opens the file, creating it with mode 0600 and refusing a symlink. It then asks for a
 * non-blocking exclusive flock, trying again every 10 ms until it is had or the deadline has
 * passed. The destructor closes the descriptor, which lets the lock go.
 */
#include "FileLock.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// How often a waiting start asks again; flock itself has no time limit.
constexpr int kRetryMs = 10;
} // namespace

FileLock::FileLock(const QString& path, QDeadlineTimer deadline)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // An interrupted call is tried again at once, without looking at the deadline.
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || deadline.hasExpired()) {
            // Only a lock still held by another at the deadline counts as timed out; any other
            // error leaves the flag false.
            m_timedOut = error == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        QThread::msleep(kRetryMs);
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
