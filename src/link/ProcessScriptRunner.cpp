/*
 * Runs named scripts through ScriptProcess with one shared time-out: run blocks until the answer
 * or the time-out, while start returns the running script at once and answers through whenDone.
 */
#include "link/ProcessScriptRunner.h"

#include "link/ScriptProcess.h"

ProcessScriptRunner::ProcessScriptRunner(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

QString ProcessScriptRunner::run(const QString& name, const QStringList& arguments, const QByteArray& input)
{
    ScriptProcess process(name, arguments, input);
    return process.waitForResult(m_timeoutMs);
}

std::unique_ptr<RunningScript> ProcessScriptRunner::start(const QString& name, const QStringList& arguments,
                                                          std::function<void(const QString&)> whenDone)
{
    auto process = std::make_unique<ScriptProcess>(name, arguments, QByteArray());
    process->answerWhenDone(m_timeoutMs, std::move(whenDone));
    // The caller owns this handle; dropping it ends the script without an answer.
    return process;
}
