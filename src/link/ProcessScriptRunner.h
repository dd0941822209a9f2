#pragma once

#include "platform/Platform.h"

// Runs the script files of the resources folder as separate processes. A script gets
// its arguments as a list, never through a shell command line, so no text a teacher
// transfers is ever read as shell syntax.
class ProcessScriptRunner : public ScriptRunner {
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit ProcessScriptRunner(int timeoutMs = kDefaultTimeoutMs);

    QString run(const QString& name, const QStringList& arguments) override;

private:
    int m_timeoutMs;
};
