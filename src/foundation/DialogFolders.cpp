/*
 * Chooses starting folders for the file dialogs, each falling back to home when its preferred
 * folder is missing; the last pupil folder lives only for this run, in a function-local static.
 */
#include "DialogFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& lastPupilFolder()
{
    static QString folder;
    return folder;
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
}

namespace DialogFolders {

QString applications()
{
    // The system's entries come first: a user's own folder holds only the few entries
    // the desktop wrote there.
    QStringList candidates{QStringLiteral("/usr/share/applications")};
    candidates += QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : std::as_const(candidates)) {
        if (isFolder(folder))
            return folder;
    }
    return QDir::homePath();
}

QString pupils()
{
    return isFolder(lastPupilFolder()) ? lastPupilFolder() : documents();
}

void rememberPupilDocument(const QString& path)
{
    // An empty path leaves the remembered folder unchanged; a folder deleted later makes pupils()
    // fall back to documents().
    if (!path.isEmpty())
        lastPupilFolder() = QFileInfo(path).absolutePath();
}

QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return isFolder(folder) ? folder : QDir::homePath();
}

}
