/*
 * Checks a PDF printed to a file for its end marker in the last 64 bytes, and blames a full disk
 * when its volume has no bytes free.
 */
#include "PrintedFile.h"

#include "foundation/FailureReason.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStorageInfo>

bool printedFileIsComplete(const QPrinter& printer, QString* reason)
{
    const QString path = printer.outputFileName();
    if (path.isEmpty() || printer.outputFormat() != QPrinter::PdfFormat)
        return true;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = failureReason(file);
        return false;
    }
    constexpr qint64 kTail = 64;
    // For a file under 64 bytes the seek stays at 0, and trimmed drops any line breaks after the
    // marker.
    file.seek(qMax<qint64>(0, file.size() - kTail));
    if (file.read(kTail).trimmed().endsWith("%%EOF"))
        return true;

    const QStorageInfo volume(QFileInfo(path).absolutePath());
    *reason = failureReason(volume.bytesAvailable() == 0 ? FailureKind::DiskFull : FailureKind::WriteFailed);
    return false;
}
