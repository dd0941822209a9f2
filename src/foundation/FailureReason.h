#pragma once

#include <QString>

class QFileDevice;

// Why reading or writing a file or the phrase database failed, as far as the system
// tells. Every kind has a German reason a teacher can act on; the system's own texts
// are English (or whatever the session's language is) and never reach the user.
enum class FailureKind {
    DiskFull,
    FileTooLarge,
    NoPermission,
    FolderMissing,
    NotAFolder,
    IsAFolder,
    InUse,
    ReadOnlyFileSystem,
    WriteProtected,
    TooManyOpenFiles,
    NameTooLong,
    DeviceError,
    OutOfMemory,
    NotADatabase,
    DatabaseDamaged,
    DatabaseMismatch,
    OpenFailed,
    ReadFailed,
    WriteFailed,
    Unknown,
};

// One sentence, to follow "…: " in a message that names the file and the operation.
QString failureReason(FailureKind kind);

FailureKind failureKindOfErrno(int errorNumber);

// The kind behind the last failure of a QFile or QSaveFile. Qt keeps only the system's
// text of the error number, so the number is found again by comparing that text.
FailureKind failureKindOf(const QFileDevice& file);

inline QString failureReason(const QFileDevice& file)
{
    return failureReason(failureKindOf(file));
}
