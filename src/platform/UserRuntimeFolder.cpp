#include "UserRuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString UserRuntimeFolder::path()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivate(runtime))
        return runtime;
    return ownFolder();
}

QString UserRuntimeFolder::ownFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    // The host in the name: a home folder shared between computers holds a socket of each,
    // and one computer cannot reach the other's program.
    const QString folder =
        QDir(cache).filePath(QCoreApplication::applicationName() + u'-' + QSysInfo::machineHostName());
    const QByteArray name = QFile::encodeName(folder);
    // Fails when the folder is there already; whatever it is, the checks below decide.
    ::mkdir(name.constData(), 0700);
    // Opened without following a link, so that the checks and the repair below concern
    // the very folder in that place.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info = {};
    bool own = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid();
    // A folder of the user's own that others may enter (made by hand, or by an older
    // version) is closed again.
    if (own && (info.st_mode & 07777) != 0700)
        own = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return own ? folder : QString();
}

bool UserRuntimeFolder::isPrivate(const QString& folder)
{
    // lstat: a link to someone else's folder must not pass as the folder itself.
    struct stat info = {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}
