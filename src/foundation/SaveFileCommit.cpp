#include "SaveFileCommit.h"

#include "foundation/FailureReason.h"

#include <QSaveFile>

bool commitSaveFile(QSaveFile& file, QString* reason)
{
    const bool written = file.error() == QFileDevice::NoError && file.flush();
    if (!written) {
        // When the system took only part of a block, Qt keeps no reason; writing the
        // rest again fails at once and gives it.
        file.flush();
        if (reason)
            *reason = failureReason(file);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (reason)
            *reason = failureReason(file);
        return false;
    }
    return true;
}
