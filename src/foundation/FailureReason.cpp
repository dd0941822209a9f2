/*
 * Maps file failures to German reasons in two steps: a FailureKind is found, then failureReason
 * turns it into one sentence. failureKindOf compares the device's error text with the system's
 * text for each known errno in turn and maps the first match through failureKindOfErrno; with no
 * match, kindOfFileError judges from the target path and the QFileDevice error code. Several
 * kinds, such as the database ones, are not produced here and reach failureReason only when passed
 * in directly.
 */
#include "FailureReason.h"

#include <QFileDevice>
#include <QFileInfo>

#include <array>
#include <cerrno>

namespace {

// The error numbers a file operation of this program can meet, in the order they are
// tried when only the system's text is known.
constexpr std::array kKnownErrnos = {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, ENOENT, ENOTDIR, EISDIR,
                                     EBUSY, ETXTBSY, EAGAIN, EROFS, EMFILE, ENFILE, ENAMETOOLONG, EIO};

// Consulted only when the error text matched no known errno.
FailureKind kindOfFileError(const QFileDevice& file)
{
    // QSaveFile refuses some cases itself, with a text of its own and no error number.
    const QFileInfo target(file.fileName());
    // The path is checked before the error code: a folder, or an existing file that cannot be
    // written, says more than a generic OpenError.
    if (target.isDir())
        return FailureKind::IsAFolder;
    // A read error on an unwritable file is left to the switch, since lacking write permission
    // does not explain a failed read.
    if (target.exists() && !target.isWritable() && file.error() != QFileDevice::ReadError)
        return FailureKind::NoPermission;
    switch (file.error()) {
    case QFileDevice::OpenError:
        return FailureKind::OpenFailed;
    case QFileDevice::ReadError:
        return FailureKind::ReadFailed;
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
    case QFileDevice::RenameError:
        return FailureKind::WriteFailed;
    case QFileDevice::PermissionsError:
        return FailureKind::NoPermission;
    // ResourceError is reported to the teacher as a full disk.
    case QFileDevice::ResourceError:
        return FailureKind::DiskFull;
    default:
        return FailureKind::Unknown;
    }
}

} // namespace

QString failureReason(FailureKind kind)
{
    switch (kind) {
    case FailureKind::DiskFull:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case FailureKind::FileTooLarge:
        return QStringLiteral("Die Datei wird zu groß für diesen Datenträger.");
    case FailureKind::NoPermission:
        return QStringLiteral("Sie haben keine Berechtigung, auf diese Datei oder diesen Ordner zuzugreifen.");
    case FailureKind::FolderMissing:
        return QStringLiteral("Die Datei oder ihr Ordner ist nicht vorhanden.");
    case FailureKind::NotAFolder:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner, sondern eine Datei.");
    case FailureKind::IsAFolder:
        return QStringLiteral("An dieser Stelle liegt ein Ordner, keine Datei.");
    case FailureKind::InUse:
        return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt.");
    case FailureKind::ReadOnlyFileSystem:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case FailureKind::WriteProtected:
        return QStringLiteral("Die Datei ist schreibgeschützt.");
    case FailureKind::TooManyOpenFiles:
        return QStringLiteral("Es sind zu viele Dateien gleichzeitig geöffnet.");
    case FailureKind::NameTooLong:
        return QStringLiteral("Der Name der Datei oder ihres Ordners ist zu lang.");
    case FailureKind::DeviceError:
        return QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
    case FailureKind::OutOfMemory:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    case FailureKind::NotADatabase:
        return QStringLiteral("Die Datei ist keine Datenbank dieses Programms.");
    case FailureKind::DatabaseDamaged:
        return QStringLiteral("Die Datenbank ist beschädigt.");
    case FailureKind::DatabaseMismatch:
        return QStringLiteral("Der Aufbau der Datenbank passt nicht zu diesem Vorgang.");
    case FailureKind::OpenFailed:
        return QStringLiteral("Die Datei ließ sich nicht öffnen.");
    case FailureKind::ReadFailed:
        return QStringLiteral("Beim Lesen ist ein Fehler aufgetreten.");
    case FailureKind::WriteFailed:
        return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
    case FailureKind::Unknown:
        break;
    }
    // Unknown, and any value outside the enum, ends in the generic sentence.
    return QStringLiteral("Das System hat einen unbekannten Fehler gemeldet.");
}

// Errnos outside the list, such as ENOMEM, give Unknown rather than OutOfMemory.
FailureKind failureKindOfErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    // A full quota reads as a full disk to the teacher.
    case EDQUOT:
        return FailureKind::DiskFull;
    case EFBIG:
        return FailureKind::FileTooLarge;
    case EACCES:
    case EPERM:
        return FailureKind::NoPermission;
    case ENOENT:
        return FailureKind::FolderMissing;
    case ENOTDIR:
        return FailureKind::NotAFolder;
    case EISDIR:
        return FailureKind::IsAFolder;
    case EBUSY:
    case ETXTBSY:
    // All three are reported as the file being used by another program.
    case EAGAIN:
        return FailureKind::InUse;
    case EROFS:
        return FailureKind::ReadOnlyFileSystem;
    case EMFILE:
    case ENFILE:
        return FailureKind::TooManyOpenFiles;
    case ENAMETOOLONG:
        return FailureKind::NameTooLong;
    case EIO:
        return FailureKind::DeviceError;
    default:
        return FailureKind::Unknown;
    }
}

FailureKind failureKindOf(const QFileDevice& file)
{
    // Both texts are trimmed so that a trailing newline or space in either does not spoil the
    // match.
    const QString text = file.errorString().trimmed();
    // Order matters only if two errnos share one text; then the earlier one in kKnownErrnos wins.
    for (const int errorNumber : kKnownErrnos) {
        if (text == qt_error_string(errorNumber).trimmed())
            return failureKindOfErrno(errorNumber);
    }
    return kindOfFileError(file);
}
