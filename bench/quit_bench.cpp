// The program's quit, from Ctrl+Q to the end of its process, with a selection and a copy
// made in it: without a clipboard manager, with one that keeps the copy and tells, and
// with one that keeps it and never tells (the program then goes once the manager has
// asked nothing more for a while). Each round starts the program with a home of its own,
// types a name into the field that has the focus, selects and copies it, and quits; the
// counters give the quit's min and median.
// Needs an X server with a window manager, xdotool and xclip:
//   xvfb-run -a -s -noreset tests/link/run-on-display.sh build/bench/quit_bench
// Goal: a median well under a second in each case.
#include "ProgramHome.h"
#include "ToolRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The test's clipboard manager (its arguments name its mode), holding CLIPBOARD_MANAGER
// once ready.
class Manager {
public:
    explicit Manager(const QStringList& arguments) { m_process.start(QStringLiteral(CLIPBOARD_MANAGER), arguments); }
    ~Manager()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }
    bool isReady()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        return m_process.readLine().trimmed() == "ready";
    }

private:
    QProcess m_process;
};

// Milliseconds from Ctrl+Q until the program's process has ended, after a start with a
// home of its own and a name selected and copied in its phrase window.
std::optional<double> quitOnce()
{
    QTemporaryDir home;
    const QProcessEnvironment environment = programHome(home.path());
    // Preferences of an earlier start: the program does not ask for the target first.
    QFile(QDir(home.path()).filePath(QStringLiteral("config/de.vqz.qx11.prf"))).open(QIODevice::WriteOnly);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QStringLiteral(ZARAZAVUR_EXECUTABLE), QStringList());
    if (!program.waitForStarted())
        return std::nullopt;
    const auto end = [&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    };
    const QString window = runTool(QStringLiteral("xdotool"),
                               {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("--pid"),
                                QString::number(program.processId()), QStringLiteral("--name"),
                                QStringLiteral("Satzbausteine")});
    if (window.isEmpty()) {
        end();
        return std::nullopt;
    }
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Anna")});
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    // The copy is Qt's before the quit.
    const QStringList readClipboard = {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")};
    QElapsedTimer copying;
    copying.start();
    while (runTool(QStringLiteral("xclip"), readClipboard, 5000) != QLatin1String("Anna")) {
        if (copying.hasExpired(10000)) {
            end();
            return std::nullopt;
        }
    }

    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                                    QStringLiteral("ctrl+q")});
    QElapsedTimer quitting;
    quitting.start();
    if (!program.waitForFinished(20000)) {
        end();
        return std::nullopt;
    }
    return double(quitting.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void measureQuit(benchmark::State& state, const std::optional<QStringList>& managerArguments)
{
    std::vector<double> quits;
    for (auto _ : state) {
        std::optional<Manager> manager;
        if (managerArguments) {
            manager.emplace(*managerArguments);
            if (!manager->isReady()) {
                state.SkipWithError("the clipboard manager did not start (run on an X display)");
                return;
            }
        }
        const std::optional<double> quitMs = quitOnce();
        if (!quitMs) {
            state.SkipWithError("the program did not start, copy or end (run on an X display with a window manager)");
            return;
        }
        state.SetIterationTime(*quitMs / 1e3);
        quits.push_back(*quitMs);
    }
    state.counters["quit_ms_min"] = *std::min_element(quits.begin(), quits.end());
    state.counters["quit_ms_median"] = median(quits);
}

void BM_QuitWithoutManager(benchmark::State& state)
{
    measureQuit(state, std::nullopt);
}

void BM_QuitWithManagerThatTells(benchmark::State& state)
{
    measureQuit(state, QStringList());
}

void BM_QuitWithSilentManager(benchmark::State& state)
{
    measureQuit(state, QStringList{QStringLiteral("silent")});
}

} // namespace

BENCHMARK(BM_QuitWithoutManager)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QuitWithManagerThatTells)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QuitWithSilentManager)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
