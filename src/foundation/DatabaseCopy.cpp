#include "DatabaseCopy.h"

#include "foundation/FailureReason.h"
#include "platform/AppPaths.h"

#include <QDateTime>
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

// The name in the application folder that a stored name stands for: a plain name, or the
// path of a copy made earlier (a copy that went missing is made again).
QString installedName(const QString& storedName)
{
    if (!QDir::isAbsolutePath(storedName))
        return storedName;
    const QFileInfo stored(storedName);
    return QDir(stored.absolutePath()) == QDir(DatabaseCopy::folder()) ? stored.fileName() : QString();
}

// Renames a damaged copy to a name with the date and time; empty with the reason when it fails.
QString setAside(const QString& copy, QString* reason)
{
    const QFileInfo damaged(copy);
    const QString aside = damaged.dir().filePath(
        QStringLiteral("%1 beschädigt %2.%3")
            .arg(damaged.completeBaseName(),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")), damaged.suffix()));
    QFile file(copy);
    if (file.rename(aside))
        return aside;
    *reason = QFileInfo::exists(aside) ? failureReason(FailureKind::InUse) : failureReason(file);
    return {};
}

// Copies the installed file of this name into the copies' folder; false with the note
// when it cannot.
bool makeCopy(const QString& name, DatabaseCopy::Note* note)
{
    const QString copy = QDir(DatabaseCopy::folder()).filePath(name);
    if (!QDir().mkpath(DatabaseCopy::folder())
        || !QFile::copy(QDir(AppPaths::applicationFolder()).filePath(name), copy)) {
        *note = {QStringLiteral("Formulierungshilfen nur lesbar"),
                 QStringLiteral("Die Formulierungshilfen konnten nicht in den Ordner „%1“ kopiert werden. "
                                "Sie können gelesen, aber nicht bearbeitet werden.")
                     .arg(QDir::toNativeSeparators(DatabaseCopy::folder()))};
        return false;
    }
    // The installed file may be read-only; its copy belongs to the teacher.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
}

namespace DatabaseCopy {

QString folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("zarazavur"));
}

QString copyFor(const QString& storedName)
{
    const QString name = installedName(storedName);
    if (name.isEmpty())
        return {};
    const QFileInfo installed(QDir(AppPaths::applicationFolder()).filePath(name));
    if (!installed.exists() || canBeEdited(installed))
        return {};
    return QDir(folder()).filePath(installed.fileName());
}

QString forTeacher(const QString& storedName, Note* note)
{
    const QString copy = copyFor(storedName);
    if (copy.isEmpty())
        return storedName;
    if (QFileInfo::exists(copy))
        return copy;
    const QString name = QFileInfo(copy).fileName();
    return makeCopy(name, note) ? copy : name;
}

QString renew(const QString& copy, const DamageCheck& isDamaged, Note* note)
{
    const QFileInfo damaged(copy);
    if (!damaged.isAbsolute() || QDir(damaged.absolutePath()) != QDir(folder()))
        return {};
    const QString name = damaged.fileName();
    if (isDamaged(QDir(AppPaths::applicationFolder()).filePath(name)))
        return {};
    QString reason;
    const QString setAsideAs = setAside(copy, &reason);
    if (setAsideAs.isEmpty()) {
        *note = {QStringLiteral("Formulierungshilfen beschädigt"),
                 QStringLiteral("Ihre Kopie der Formulierungshilfen „%1“ ist beschädigt und konnte nicht "
                                "beiseitegelegt werden: %2 Bis dahin können die Formulierungshilfen gelesen, "
                                "aber nicht bearbeitet werden.")
                     .arg(QDir::toNativeSeparators(copy), reason)};
        return name;
    }
    if (!makeCopy(name, note))
        return name;
    *note = {QStringLiteral("Formulierungshilfen neu kopiert"),
             QStringLiteral("Ihre Kopie der Formulierungshilfen war beschädigt. Sie wurde als „%1“ "
                            "beiseitegelegt, und die Formulierungshilfen wurden neu kopiert. Änderungen, die "
                            "Sie an den Formulierungen vorgenommen hatten, fehlen in der neuen Kopie.")
                 .arg(QDir::toNativeSeparators(setAsideAs))};
    return copy;
}

}
