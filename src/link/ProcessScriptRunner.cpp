#include "link/ProcessScriptRunner.h"

#include "platform/AppPaths.h"

#include <QFileInfo>
#include <QProcess>

#include <signal.h>
#include <unistd.h>

ProcessScriptRunner::ProcessScriptRunner(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

QString ProcessScriptRunner::run(const QString& name, const QStringList& arguments)
{
    const QString path = AppPaths::resourceFile(name + QStringLiteral(".sh"));
    if (!QFileInfo(path).isExecutable())
        return {};

    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Its own process group, so a time-out also ends the tools the script started
    // (an xdotool waiting for a window that never comes).
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted())
        return {};
    if (!process.waitForFinished(m_timeoutMs)) {
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};

    QString result = QString::fromUtf8(process.readAllStandardOutput());
    if (result.endsWith(QLatin1Char('\n')))
        result.chop(1);
    return result;
}
