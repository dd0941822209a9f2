#pragma once

#include "platform/Platform.h"

// Runs the script files of the resources folder as separate processes (ScriptProcess).
class ProcessScriptRunner : public ScriptRunner {
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit ProcessScriptRunner(int timeoutMs = kDefaultTimeoutMs);

    QString run(const QString& name, const QStringList& arguments, const QByteArray& input = {}) override;
    std::unique_ptr<RunningScript> start(const QString& name, const QStringList& arguments,
                                         std::function<void(const QString&)> whenDone) override;

private:
    int m_timeoutMs;
};
