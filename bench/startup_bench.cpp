// Start-up of the program against its floor: a bare Qt window plus one key derivation of
// the phrase database, which any keyed open of it needs. Each round starts the bare
// window, the key derivation and the program, each as a process of its own, one right
// after the other, so that the three meet the same load of the machine. Both windows are
// timed from their process start to their first paint, which the X server reports as the
// first damage to the window's contents (the phrase window is shown only after its
// content has been loaded). The key derivation reports the time of the open alone. The
// counters give each time and the rounds' ratio start-up / (bare window + key
// derivation) as min and median.
// Needs an X server; a window manager reparenting the windows is part of a real start:
//   xvfb-run -a sh -c 'openbox & sleep 1; build/bench/startup_bench'
// Goal: a median ratio of at most 1.1 on the default database.
#include "SyntheticDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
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

// Watches every new top-level window for the first drawing into it. Windows are watched
// from their creation, before any can be mapped, so that no first paint is missed; the
// window manager's reparenting keeps the watch.
class FirstPaintWatcher {
public:
    FirstPaintWatcher()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        int errorBase = 0;
        int major = 1;
        int minor = 1;
        if (!XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase)
            || !XDamageQueryVersion(m_display, &major, &minor)) {
            XCloseDisplay(m_display);
            m_display = nullptr;
            return;
        }
        // A window may be gone before it is asked for its title or watched.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    }
    ~FirstPaintWatcher()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    FirstPaintWatcher(const FirstPaintWatcher&) = delete;
    FirstPaintWatcher& operator=(const FirstPaintWatcher&) = delete;
    bool ok() const { return m_display != nullptr; }

    // Waits until a window with this title is first drawn into; false after the time-out.
    bool waitForFirstPaint(const char* title, std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == CreateNotify)
                    XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
                else if (event.type == m_damageEventBase + XDamageNotify
                         && hasTitle(reinterpret_cast<const XDamageNotifyEvent&>(event).drawable, title))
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
    int m_damageEventBase = 0;
};

// An application folder: the program's, with the default database, or one holding the
// large synthetic database beside a copy of the program and its resources. The
// preferences say no first launch and lock the link, so that nothing is tracked. A
// runtime folder of its own keeps each start from handing over to a program already
// running for this user.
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
        applicationFolder = appFolder.path();

        QFile prefs(QDir(config.path()).filePath(QStringLiteral("de.vqz.qx11.prf")));
        prefs.open(QIODevice::WriteOnly);
        prefs.write("Version=11.0\nLinkLocked=true\nLastClass=5\n");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }

    QString program;
    QString applicationFolder;
    QTemporaryDir config;
    QTemporaryDir runtime;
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

// Seconds from the process start until its window with this title is first painted.
std::optional<double> timeToFirstPaint(FirstPaintWatcher& watcher, const QString& program, const char* title,
                                   const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto start = Clock::now();
    process.start(program, {});
    const bool painted = watcher.waitForFirstPaint(title, std::chrono::seconds(20));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // A program still running would take the next start's documents as a second start.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return painted ? std::optional<double>(elapsed) : std::nullopt;
}

// Seconds for one keyed open of the database up to its first read, as the process of
// its own that did it reports them.
std::optional<double> timeKeyDerivation(const QString& applicationFolder)
{
    QProcess process;
    process.start(QStringLiteral(KEY_DERIVATION_EXECUTABLE), {applicationFolder});
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    bool isNumber = false;
    const double milliseconds = process.readAllStandardOutput().trimmed().toDouble(&isNumber);
    return isNumber ? std::optional<double>(milliseconds / 1e3) : std::nullopt;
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
    FirstPaintWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display with the DAMAGE extension (run under xvfb-run)");
        return;
    }
    std::vector<double> bare, keyDerivation, startUp, ratio;
    for (auto _ : state) {
        const auto bareTime = timeToFirstPaint(watcher, QStringLiteral(BARE_WINDOW_EXECUTABLE), "bare",
                                           QProcessEnvironment::systemEnvironment());
        const auto keyTime = timeKeyDerivation(fixture.applicationFolder);
        const auto startUpTime = timeToFirstPaint(watcher, fixture.program, kPhraseWindowTitle, fixture.environment);
        if (!bareTime || !keyTime || !startUpTime) {
            state.SkipWithError(!keyTime ? "the key derivation did not open the database" : "a window was not painted");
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
