#pragma once

#include "platform/Platform.h"

#include <QProcess>
#include <QTimer>

// One run of a script file of the resources folder. The script gets its arguments as a
// list, never through a shell command line, so no text a teacher transfers is ever read
// as shell syntax. It runs in a process group of its own, so that a time-out or dropping
// the run also ends the tools it started (an xdotool waiting for a window that never comes).
class ScriptProcess : public RunningScript {
public:
    ScriptProcess(const QString& name, const QStringList& arguments, const QByteArray& input);
    ~ScriptProcess() override;
    ScriptProcess(const ScriptProcess&) = delete;
    ScriptProcess& operator=(const ScriptProcess&) = delete;

    // Runs the script and waits at most timeoutMs for its result.
    QString waitForResult(int timeoutMs);
    // Starts the script and returns at once; whenDone gets the result from the event loop,
    // empty after timeoutMs.
    void answerWhenDone(int timeoutMs, std::function<void(const QString&)> whenDone);

private:
    bool isRunnable() const;
    void start();
    QString result();
    void endGroup();

    QProcess m_process;
    QByteArray m_input;
    QTimer m_timeout;
};
