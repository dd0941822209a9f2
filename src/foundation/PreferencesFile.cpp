#include "PreferencesFile.h"

#include "foundation/PreferencesClass.h"
#include "foundation/VersionInfo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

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

bool PreferencesFile::save(const PreferencesClass& prefs, const VersionInfo& version) const
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    QSaveFile file(currentPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    prefs.Write(stream, version);
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
