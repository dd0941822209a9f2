#include "PreferencesFile.h"

#include "foundation/FailureReason.h"
#include "foundation/PreferencesClass.h"
#include "foundation/SaveFileCommit.h"
#include "foundation/VersionInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Why a folder could not be made: Qt does not tell, so the nearest part of the path
// that is there says it.
FailureKind folderFailure(const QString& folder)
{
    QFileInfo part(folder);
    while (!part.exists() && !part.isRoot())
        part.setFile(part.absolutePath());
    return part.isDir() ? FailureKind::NoPermission : FailureKind::NotAFolder;
}

} // namespace

QString PreferencesFile::preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

PreferencesFile::PreferencesFile(const QString& folder)
    : m_folder(folder)
{
}

QString PreferencesFile::currentPath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(QStringLiteral("de.vqz.qx11.prf"));
}

QString PreferencesFile::previousPath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(QStringLiteral("de.vqz.qx10.prf"));
}

std::unique_ptr<PreferencesClass> PreferencesFile::read(bool* firstLaunch) const
{
    auto prefs = std::make_unique<PreferencesClass>();
    if (firstLaunch)
        *firstLaunch = false;
    if (m_folder.isEmpty())
        return prefs;

    QString path = currentPath();
    if (!QFile::exists(path))
        path = previousPath();
    if (!QFile::exists(path)) {
        if (firstLaunch)
            *firstLaunch = true;
        // Leave an empty file behind: a start after a first run that never saved is
        // no first launch any more.
        QDir().mkpath(m_folder);
        QFile empty(currentPath());
        empty.open(QIODevice::WriteOnly);
        return prefs;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return prefs;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    prefs->Read(stream);
    return prefs;
}

bool PreferencesFile::save(const PreferencesClass& prefs, const VersionInfo& version, QString* error) const
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Die Einstellungen konnten nicht in „%1“ gesichert werden: %2")
                         .arg(QDir::toNativeSeparators(currentPath()), reason);
        return false;
    };
    if (m_folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("Die Einstellungen konnten nicht gesichert werden: Das System nennt keinen "
                                    "Ordner für Einstellungen.");
        return false;
    }
    if (!QDir().mkpath(m_folder))
        return fail(failureReason(folderFailure(m_folder)));
    QSaveFile file(currentPath());
    if (!file.open(QIODevice::WriteOnly))
        return fail(failureReason(file));
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    prefs.Write(stream, version);
    // A failed write of the stream stays on the file, and the commit cancels.
    stream.flush();
    QString reason;
    return commitSaveFile(file, &reason) || fail(reason);
}
