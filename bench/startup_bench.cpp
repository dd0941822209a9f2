// Start-up of the program against its floor: a bare Qt window plus one key derivation of
// the phrase database, which any keyed open of it needs. Each round starts the bare
// window, derives the key in this process and starts the program up to its phrase window
// being mapped (it is shown only after its content has been loaded), one right after the
// other, so that the three meet the same load of the machine. The counters give each
// time and the rounds' ratio start-up / (bare window + key derivation) as min and median.
// Needs an X server:
//   xvfb-run -a build/bench/startup_bench
// Goal: a median ratio of at most 1.1 on the default database.
#include "SyntheticDatabase.h"

#include "foundation/DatabaseKey.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>
#include <sys/select.h>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kPhraseWindowTitle = "Kobalund - Satzbausteine";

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
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;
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

// An application folder: the program's, with the default database, or one holding the
// large synthetic database beside a copy of the program and its resources. The
// preferences say no first launch and lock the link, so that nothing is tracked.
class StartUpFixture {
public:
    enum class Database { Default, Large };

    explicit StartUpFixture(Database database)
    {
        QDir appFolder = QFileInfo(QStringLiteral(ZARAZAVUR_EXECUTABLE)).dir();
        appFolder.cdUp();
        program = QStringLiteral(ZARAZAVUR_EXECUTABLE);
        if (database == Database::Large) {
            appFolder.setPath(syntheticPhraseDatabase().applicationFolder);
            copyProgramInto(appFolder);
        }
        databasePath = appFolder.filePath(PhraseLibrary::kDefaultDatabaseName);
        AppPaths::setApplicationFolder(appFolder.path());
        key = DatabaseKey::read().key();

        QFile prefs(QDir(config.path()).filePath(QStringLiteral("de.vqz.qx11.prf")));
        prefs.open(QIODevice::WriteOnly);
        prefs.write("Version=11.0\nLinkLocked=true\nLastClass=5\n");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    }

    QString program;
    QString databasePath;
    QByteArray key;
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    void copyProgramInto(const QDir& appFolder)
    {
        appFolder.mkpath(QStringLiteral("bin"));
        program = appFolder.filePath(QStringLiteral("bin/zarazavur"));
        QFile::remove(program);
        QFile::copy(QStringLiteral(ZARAZAVUR_EXECUTABLE), program);
        const QDir resources(QStringLiteral(ZARAZAVUR_RESOURCES));
        const QStringList files = resources.entryList({QStringLiteral("*.png"), QStringLiteral("*.sh")}, QDir::Files);
        for (const QString& name : files) {
            const QString target = appFolder.filePath(QStringLiteral("Resources/") + name);
            QFile::remove(target);
            QFile::copy(resources.filePath(name), target);
        }
    }
};

// Seconds from the process start until its window with this title is mapped.
std::optional<double> timeToWindow(MapWatcher& watcher, const QString& program, const char* title,
                                   const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto start = Clock::now();
    process.start(program, {});
    const bool mapped = watcher.waitForMapped(title, std::chrono::seconds(20));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // A program still running would take the next start's documents as a second start.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return mapped ? std::optional<double>(elapsed) : std::nullopt;
}

// Seconds for one keyed open of the database up to its first read.
std::optional<double> timeKeyDerivation(const QString& databasePath, const QByteArray& key)
{
    SentenceDatabase database;
    const auto start = Clock::now();
    const bool opened = database.Connect(databasePath, key);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return opened ? std::optional<double>(elapsed) : std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void reportMinAndMedian(benchmark::State& state, const char* name, const std::vector<double>& values, double scale)
{
    state.counters[std::string(name) + "_min"] = *std::min_element(values.begin(), values.end()) * scale;
    state.counters[std::string(name) + "_median"] = median(values) * scale;
}

void measureAgainstFloor(benchmark::State& state, const StartUpFixture& fixture)
{
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    if (fixture.key.isEmpty()) {
        state.SkipWithError("no database key in the resources folder");
        return;
    }
    std::vector<double> bare, keyDerivation, startUp, ratio;
    for (auto _ : state) {
        const auto bareTime = timeToWindow(watcher, QStringLiteral(BARE_WINDOW_EXECUTABLE), "bare",
                                           QProcessEnvironment::systemEnvironment());
        const auto keyTime = timeKeyDerivation(fixture.databasePath, fixture.key);
        const auto startUpTime = timeToWindow(watcher, fixture.program, kPhraseWindowTitle, fixture.environment);
        if (!bareTime || !keyTime || !startUpTime) {
            state.SkipWithError(!keyTime ? "the database did not open with its key" : "a window did not appear");
            return;
        }
        state.SetIterationTime(*startUpTime);
        bare.push_back(*bareTime);
        keyDerivation.push_back(*keyTime);
        startUp.push_back(*startUpTime);
        ratio.push_back(*startUpTime / (*bareTime + *keyTime));
    }
    reportMinAndMedian(state, "bare_ms", bare, 1e3);
    reportMinAndMedian(state, "key_ms", keyDerivation, 1e3);
    reportMinAndMedian(state, "startup_ms", startUp, 1e3);
    reportMinAndMedian(state, "ratio", ratio, 1);
}

void BM_StartUpOnDefaultDatabase(benchmark::State& state)
{
    static const StartUpFixture fixture(StartUpFixture::Database::Default);
    measureAgainstFloor(state, fixture);
}

// The same on the large synthetic database.
void BM_StartUpOnLargeDatabase(benchmark::State& state)
{
    static const StartUpFixture fixture(StartUpFixture::Database::Large);
    measureAgainstFloor(state, fixture);
}

} // namespace

BENCHMARK(BM_StartUpOnDefaultDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartUpOnLargeDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
