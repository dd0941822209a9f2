/*
 * Builds an environment for a child process that points HOME and the four XDG folders into the
 * given test home.
 */
#include "ProgramHome.h"

#include <QDir>
#include <QFile>

QProcessEnvironment programHome(const QString& home)
{
    const QDir folder(home);
    // mkpath also creates the home folder itself when it is missing, and it leaves folders that
    // already exist alone.
    for (const char* name : {"config", "data", "runtime", "cache"})
        folder.mkpath(QLatin1String(name));
    // Owner-only rights (0700), as the XDG base directory rules require of the runtime folder.
    QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Starts from the current environment, so every variable not replaced below is inherited.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    return environment;
}
