#include "DatabaseCopy.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// SQLite writes a journal beside the file: the folder must be writable too.
bool canBeEdited(const QFileInfo& file)
{
    return QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || file.isWritable());
}
}

namespace DatabaseCopy {

QString folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("zarazavur"));
}

QString forTeacher(const QString& storedName, QString* error)
{
    if (QDir::isAbsolutePath(storedName))
        return storedName;
    const QFileInfo installed(QDir(AppPaths::applicationFolder()).filePath(storedName));
    if (!installed.exists() || canBeEdited(installed))
        return storedName;

    const QString copy = QDir(folder()).filePath(installed.fileName());
    if (QFileInfo::exists(copy))
        return copy;
    if (!QDir().mkpath(folder()) || !QFile::copy(installed.filePath(), copy)) {
        *error = QStringLiteral("Die Formulierungshilfen konnten nicht in den Ordner „%1“ kopiert werden. "
                                "Sie können gelesen, aber nicht bearbeitet werden.")
                     .arg(QDir::toNativeSeparators(folder()));
        return storedName;
    }
    // The installed file may be read-only; its copy belongs to the teacher.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copy;
}

}
