// Start-up of the program on the large synthetic database: from the process start to the
// phrase window being mapped (it is shown only after its content has been loaded), beside
// a bare Qt window started the same way in the same run. Needs an X server:
//   xvfb-run -a build/bench/startup_bench --benchmark_repetitions=5
// Goal: at most twice the bare window's time, and at most 150 ms more.
#include "SyntheticDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <sys/select.h>

namespace {

using Clock = std::chrono::steady_clock;

// Watches the root window for top-level windows being mapped.
class MapWatcher {
public:
    MapWatcher()
        : m_display(XOpenDisplay(nullptr))
    {
        if (m_display)
            XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    }
    ~MapWatcher()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }

    // Waits until a window with this title is mapped; false after the time-out.
    bool waitForMapped(const char* title, std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapNotify && hasTitle(event.xmap.window, title))
                    return true;
            }
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(m_display), &fds);
            timeval wait{0, 1000};
            select(ConnectionNumber(m_display) + 1, &fds, nullptr, nullptr, &wait);
        }
        return false;
    }

private:
    bool hasTitle(Window window, const char* title)
    {
        char* name = nullptr;
        const bool matches = XFetchName(m_display, window, &name) && name && std::strcmp(name, title) == 0;
        if (name)
            XFree(name);
        return matches;
    }

    Display* m_display;
};

// An application folder with the large database, the program, its resources and a
// preferences file (no first launch, link locked so nothing is tracked).
struct StartUpFixture {
    StartUpFixture()
    {
        const SyntheticDatabase database = syntheticPhraseDatabase();
        const QDir appFolder(database.applicationFolder);
        appFolder.mkpath(QStringLiteral("bin"));
        program = appFolder.filePath(QStringLiteral("bin/zarazavur"));
        QFile::remove(program);
        QFile::copy(QStringLiteral(ZARAZAVUR_EXECUTABLE), program);
        const QDir resources(QStringLiteral(ZARAZAVUR_RESOURCES));
        for (const QString& name : resources.entryList({QStringLiteral("*.png"), QStringLiteral("*.sh")}, QDir::Files)) {
            QFile::remove(appFolder.filePath(QStringLiteral("Resources/") + name));
            QFile::copy(resources.filePath(name), appFolder.filePath(QStringLiteral("Resources/") + name));
        }
        QFile prefs(QDir(config.path()).filePath(QStringLiteral("de.vqz.qx11.prf")));
        prefs.open(QIODevice::WriteOnly);
        prefs.write("Version=11.0\nLinkLocked=true\nLastClass=5\n");
    }

    QString program;
    QTemporaryDir config;
};

void measureStartUp(benchmark::State& state, const QString& program, const char* title,
                    const QProcessEnvironment& environment)
{
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        const auto start = Clock::now();
        process.start(program, {});
        const bool mapped = watcher.waitForMapped(title, std::chrono::seconds(20));
        const auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        process.terminate();
        process.waitForFinished(5000);
        if (!mapped) {
            state.SkipWithError("the window did not appear");
            return;
        }
        state.SetIterationTime(elapsed);
    }
}

void BM_BareQtWindow(benchmark::State& state)
{
    measureStartUp(state, QStringLiteral(BARE_WINDOW_EXECUTABLE), "bare", QProcessEnvironment::systemEnvironment());
}

void BM_StartUpToPhraseWindow(benchmark::State& state)
{
    static StartUpFixture fixture;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fixture.config.path());
    measureStartUp(state, fixture.program, "Kobalund - Satzbausteine", environment);
}

// The same on the default database that the build makes from data/.
void BM_StartUpOnDefaultDatabase(benchmark::State& state)
{
    static StartUpFixture fixture;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fixture.config.path());
    measureStartUp(state, QStringLiteral(ZARAZAVUR_EXECUTABLE), "Kobalund - Satzbausteine", environment);
}

} // namespace

BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpToPhraseWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpOnDefaultDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
