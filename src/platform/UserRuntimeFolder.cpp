#include "UserRuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString UserRuntimeFolder::path()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivate(runtime))
        return runtime;
    const QString own =
        QDir::temp().filePath(QStringLiteral("%1-%2").arg(QCoreApplication::applicationName()).arg(::geteuid()));
    // Fails when the folder is there already; whoever made it, the check below decides.
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivate(own) ? own : QString();
}

bool UserRuntimeFolder::isPrivate(const QString& folder)
{
    // lstat: a link to someone else's folder must not pass as the folder itself.
    struct stat info = {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}
