/*
 * Runs a program until it ends or times out, and returns its trimmed output.
 */
#include "ToolRun.h"

#include <QProcess>

QString runTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Lets the killed process end before its output is read.
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
