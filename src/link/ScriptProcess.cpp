#include "link/ScriptProcess.h"

#include "platform/AppPaths.h"

#include <QFileInfo>

#include <signal.h>
#include <unistd.h>

ScriptProcess::ScriptProcess(const QString& name, const QStringList& arguments, const QByteArray& input)
    : m_input(input)
{
    m_process.setProgram(AppPaths::resourceFile(name + QStringLiteral(".sh")));
    m_process.setArguments(arguments);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_timeout.setSingleShot(true);
}

ScriptProcess::~ScriptProcess()
{
    // A dropped run gives no answer, not even while it is being ended.
    QObject::disconnect(&m_process, nullptr, nullptr, nullptr);
    if (m_process.state() != QProcess::NotRunning)
        endGroup();
}

bool ScriptProcess::isRunnable() const
{
    return QFileInfo(m_process.program()).isExecutable();
}

void ScriptProcess::start()
{
    m_process.start();
    // Written once the process runs; a long text would not fit into one argument.
    m_process.write(m_input);
    m_process.closeWriteChannel();
}

QString ScriptProcess::waitForResult(int timeoutMs)
{
    if (!isRunnable())
        return {};
    start();
    if (!m_process.waitForStarted())
        return {};
    if (!m_process.waitForFinished(timeoutMs)) {
        endGroup();
        return {};
    }
    return result();
}

void ScriptProcess::answerWhenDone(int timeoutMs, std::function<void(const QString&)> whenDone)
{
    if (!isRunnable()) {
        // Answered from the event loop all the same, as for a script that ran.
        QTimer::singleShot(0, &m_process, [whenDone] { whenDone({}); });
        return;
    }
    QObject::connect(&m_process, &QProcess::finished, &m_process, [this, whenDone] {
        m_timeout.stop();
        whenDone(result());
    });
    QObject::connect(&m_process, &QProcess::errorOccurred, &m_process, [this, whenDone](QProcess::ProcessError error) {
        // A script that never started sends no finished signal.
        if (error == QProcess::FailedToStart) {
            m_timeout.stop();
            whenDone({});
        }
    });
    QObject::connect(&m_timeout, &QTimer::timeout, &m_process, [this] { endGroup(); });
    start();
    m_timeout.start(timeoutMs);
}

QString ScriptProcess::result()
{
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
        return {};
    QString output = QString::fromUtf8(m_process.readAllStandardOutput());
    if (output.endsWith(QLatin1Char('\n')))
        output.chop(1);
    return output;
}

void ScriptProcess::endGroup()
{
    const auto group = static_cast<pid_t>(m_process.processId());
    if (group > 0)
        ::kill(-group, SIGKILL);
    // The script itself, should it not have made its group yet.
    m_process.kill();
    m_process.waitForFinished();
}
