/*
 * Polls the link every 5 ms, for at most 10 s, and reports whether its transfer ended.
 */
#include "TransferWait.h"

#include "TestPlatform.h"
#include "link/TargetLink.h"

#include <QDeadlineTimer>
#include <QTest>

bool seeTransfersThrough(const TargetLink& link, RecordingScriptRunner* scripts)
{
    const QDeadlineTimer deadline(10000);
    while (link.transferUnderWay() && !deadline.hasExpired()) {
        // Each answer may start the transfer's next script.
        if (scripts)
            scripts->finishStarted();
        QTest::qWait(5);
    }
    // Checked again, so a transfer that ends right at the deadline still counts.
    return !link.transferUnderWay();
}
