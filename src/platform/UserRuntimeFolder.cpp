#include "UserRuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Whether another user has a file in the open folder; a file gone while it is looked at
// is no one's.
bool holdsOtherUsersFiles(int folder)
{
    const int listing = ::dup(folder);
    if (listing < 0)
        return true;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return true;
    }
    const auto closeEntries = qScopeGuard([entries] { ::closedir(entries); });
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info = {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            return true;
        }
        if (info.st_uid != ::geteuid())
            return true;
    }
    return false;
}
} // namespace

UserRuntimeFolder::UserRuntimeFolder(const QString& socketName)
    : m_socketName(socketName)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (const int fd = !runtime.isEmpty() && fits(runtime) ? openPrivate(runtime) : -1; fd >= 0) {
        m_path = runtime;
        hold(fd);
        return;
    }
    m_kind = Kind::Own;
    const QString program = QCoreApplication::applicationName();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The host in the name: a home folder shared between computers holds a socket of each,
    // and one computer cannot reach the other's program.
    const QString inCache = QDir(cache).filePath(program + u'-' + QSysInfo::machineHostName());
    if (!cache.isEmpty() && fits(inCache) && QDir().mkpath(cache) && take(inCache))
        return;
    // The temporary folder as the user's programs know it, so that a private one of the
    // session's (pam_tmpdir) is used; /tmp, which is always short, where that names no
    // folder or is too long itself.
    const auto inTemp = [&program](const QString& temp) {
        return QDir(temp).filePath(program + u'-' + QString::number(::geteuid()));
    };
    const QString temp = QDir::tempPath();
    take(inTemp(!temp.isEmpty() && fits(inTemp(temp)) ? temp : QStringLiteral("/tmp")));
}

UserRuntimeFolder::~UserRuntimeFolder()
{
    hold(-1);
}

bool UserRuntimeFolder::checkAgain()
{
    // The folder looked at before is let go first, so that a program at the limit of its
    // open files can still look again.
    hold(-1);
    if (m_path.isEmpty())
        return false;
    int fd = -1;
    if (m_kind == Kind::Session)
        fd = openPrivate(m_path);
    else
        claim(m_path, &fd);
    hold(fd);
    return fd >= 0;
}

QString UserRuntimeFolder::entryPath(const QString& name) const
{
    // The system's name for an open folder leads to that very folder, wherever it has been
    // moved; in one that has been removed, nothing can be made.
    return m_fd < 0 ? QString() : QStringLiteral("/proc/self/fd/%1/%2").arg(m_fd).arg(name);
}

bool UserRuntimeFolder::fits(const QString& folder) const
{
    // The closing zero must fit too.
    return size_t(QFile::encodeName(QDir(folder).filePath(m_socketName)).size()) < sizeof(sockaddr_un::sun_path);
}

bool UserRuntimeFolder::take(const QString& folder)
{
    int fd = -1;
    m_refusal = claim(folder, &fd);
    if (m_refusal != Refusal::None) {
        m_refusedPath = folder;
        return false;
    }
    m_path = folder;
    m_refusedPath.clear();
    hold(fd);
    return true;
}

void UserRuntimeFolder::hold(int folder)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = folder;
}

int UserRuntimeFolder::openPrivate(const QString& folder)
{
    // Never through a link: a link to someone else's folder must not pass as the folder
    // itself.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info = {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

UserRuntimeFolder::Refusal UserRuntimeFolder::claim(const QString& folder, int* opened)
{
    const QByteArray name = QFile::encodeName(folder);
    // Fails when something is there already; whatever it is, the checks below decide.
    ::mkdir(name.constData(), 0700);
    // Opened without following a link, so that the checks and the repair below, and all
    // that is made in it later, concern the very folder in that place.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat info = {};
        if (::lstat(name.constData(), &info) != 0)
            return Refusal::CannotBeMade;
        if (S_ISLNK(info.st_mode))
            return Refusal::Link;
        if (!S_ISDIR(info.st_mode))
            return Refusal::NotAFolder;
        return info.st_uid == ::geteuid() ? Refusal::CannotBeMade : Refusal::OtherUser;
    }
    auto closeFolder = qScopeGuard([fd] { ::close(fd); });
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return Refusal::CannotBeMade;
    if (info.st_uid != ::geteuid())
        return Refusal::OtherUser;
    // A folder of the user's own that others may enter (made by hand, or by an older
    // version) is closed first, so that nothing more can be put into it while it is
    // looked through.
    if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        return Refusal::CannotBeMade;
    if (holdsOtherUsersFiles(fd))
        return Refusal::OtherUsersFiles;
    closeFolder.dismiss();
    *opened = fd;
    return Refusal::None;
}
