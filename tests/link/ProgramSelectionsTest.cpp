#include "LinkDisplayFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Runs a program to its end, at most for the time given; what it printed, trimmed.
QString run(const QString& program, const QStringList& arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

// What another program gets as text from the selection ("clipboard" or "primary").
QString selectionText(const QString& selection)
{
    return run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection}, 5000);
}

// The program as the desktop starts it, from a copy of its application folder and with a
// home of the test's own, so that neither the build's phrase database nor anything of
// the user's is changed.
class Program {
public:
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Starts it with the preferences' lines given and waits until its phrase window is
    // the active one.
    bool start(QString* error, const QByteArray& preferenceLines = {})
    {
        const QDir home(m_home.path());
        const QDir built(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
        for (QDirIterator files(built.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString file = files.next();
            const QString copy = home.filePath(QStringLiteral("app/") + built.relativeFilePath(file));
            if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy)) {
                *error = QStringLiteral("cannot copy %1").arg(file);
                return false;
            }
        }
        for (const char* folder : {"config", "data", "runtime", "cache"})
            home.mkpath(QLatin1String(folder));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Preferences of an earlier start: the program does not ask for the target first.
        QFile preferences(home.filePath(QStringLiteral("config/de.vqz.qx11.prf")));
        if (!preferences.open(QIODevice::WriteOnly) || preferences.write(preferenceLines) != preferenceLines.size()) {
            *error = QStringLiteral("cannot write the preferences");
            return false;
        }
        preferences.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(home.filePath(QStringLiteral("app/bin/zarazavur")), QStringList());
        if (!m_process.waitForStarted()) {
            *error = QStringLiteral("the program did not start");
            return false;
        }
        m_window =
            xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("--pid"),
                     QString::number(m_process.processId()), QStringLiteral("--name"),
                     QStringLiteral("Satzbausteine")});
        if (m_window.isEmpty()) {
            *error = QStringLiteral("the phrase window did not appear; the program ") + ending();
            return false;
        }
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window});
        return true;
    }

    // Its phrase window, as xdotool names it.
    QString window() const { return m_window; }

    // The teacher types a first name into "Vorname", the field that has the focus at
    // start, and selects it (Ctrl+A); with copy she copies it too (Ctrl+C).
    void selectName(const QString& name, bool copy)
    {
        xdotool({QStringLiteral("type"), name});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        if (copy)
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
    }

    bool runs()
    {
        // Its end is seen only where it is waited for.
        m_process.waitForFinished(0);
        return m_process.state() == QProcess::Running;
    }

    // The teacher quits (Ctrl+Q): the milliseconds until the process has ended, -1 when
    // it has not within 20 s.
    qint64 quit()
    {
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
        QElapsedTimer ending;
        ending.start();
        return m_process.waitForFinished(20000) ? ending.elapsed() : -1;
    }

    bool endedCleanly() const
    {
        return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }

    // How it ended, for a message.
    QString ending()
    {
        if (runs())
            return QStringLiteral("runs");
        if (m_process.exitStatus() == QProcess::CrashExit)
            return QStringLiteral("crashed");
        return QStringLiteral("ended with %1").arg(m_process.exitCode());
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QString m_window;
};

// A desktop's clipboard manager of the test's own (clipboard_manager); ends when the test
// closes its standard input.
class ClipboardManager {
public:
    explicit ClipboardManager(const QString& mode) { m_process.start(QStringLiteral(CLIPBOARD_MANAGER), {mode}); }
    ~ClipboardManager()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }

    bool isReady() { return nextLine(5000) == QLatin1String("ready"); }
    // Lets it go once it has read what the server sent it so far; the lines it printed
    // that were not read yet, its last "asked N" among them.
    QStringList finish()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            return {};
        return QString::fromUtf8(m_process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Its next line, empty when none came within the time.
    QString nextLine(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_process.canReadLine() && waited.elapsed() < timeoutMs)
            m_process.waitForReadyRead(int(timeoutMs - waited.elapsed()));
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

const QString kName = QStringLiteral("Anna");

} // namespace

// The real program on a display of its own with a window manager (xvfb-run,
// run-on-display.sh): other programs cannot harm it through the selections it serves,
// and it ends at once whatever the clipboard manager does.
class ProgramSelectionsTest : public QObject {
    Q_OBJECT

private slots:
    void malformedListsAreRefused_data();
    void malformedListsAreRefused();
    void quitEndsAtOnce_data();
    void quitEndsAtOnce();
    void quitDuringTheWaitStillPastes();
};

void ProgramSelectionsTest::malformedListsAreRefused_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("flipped");

    // Three pairs and an atom left over, as from a faulty or hostile program.
    const QStringList odd = {QStringLiteral("UTF8_STRING"), QStringLiteral("P1"), QStringLiteral("STRING"),
                             QStringLiteral("P2"), QStringLiteral("TARGETS"), QStringLiteral("P3"),
                             QStringLiteral("UTF8_STRING")};
    QTest::newRow("odd list to CLIPBOARD after a copy") << true << QStringLiteral("CLIPBOARD") << odd << 3000 << false;
    QTest::newRow("odd list to PRIMARY after a selection")
        << false << QStringLiteral("PRIMARY") << odd << 3000 << false;
    // Whole pairs, but more than any program asks for at once.
    QStringList tooLong;
    for (int pair = 0; pair < 513; ++pair)
        tooLong << QStringLiteral("UTF8_STRING") << QStringLiteral("P1");
    QTest::newRow("1,026 atoms to CLIPBOARD after a copy")
        << true << QStringLiteral("CLIPBOARD") << tooLong << 1 << false;
    // Another program changes the list between odd and whole while the program reads
    // it: what was checked must be what Qt reads. Whole pairs are answered, the others
    // refused.
    QTest::newRow("list flipped while read, CLIPBOARD after a copy")
        << true << QStringLiteral("CLIPBOARD") << odd << 3000 << true;
}

void ProgramSelectionsTest::malformedListsAreRefused()
{
    QFETCH(bool, copy);
    QFETCH(QString, selection);
    QFETCH(QStringList, list);
    QFETCH(int, times);
    QFETCH(bool, flipped);
    Program program;
    QString error;
    QVERIFY2(program.start(&error), qPrintable(error));
    program.selectName(kName, copy);
    // Qt serves the selection.
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(selection.toLower()), kName, 10000);

    const QStringList answers =
        run(QStringLiteral(MULTIPLE_REQUEST),
            QStringList{QStringLiteral("-selection"), selection, QStringLiteral("-times"), QString::number(times),
                        QStringLiteral("-flip"), flipped ? QStringLiteral("yes") : QStringLiteral("no")}
                + list,
            120000)
            .split(QLatin1Char('\n'));
    QVERIFY2(program.runs(), qPrintable(program.ending()));
    const qsizetype refused = answers.count(QStringLiteral("refused"));
    if (flipped) {
        // The answered list the requestor reads back may be one written over again.
        const qsizetype answered = std::count_if(answers.begin(), answers.end(), [](const QString& answer) {
            return answer.startsWith(QLatin1String("pairs UTF8_STRING P1 STRING P2 TARGETS P3"));
        });
        QCOMPARE(refused + answered, times);
    } else {
        QCOMPARE(answers.size(), times);
        QCOMPARE(refused, times);
    }
    // A list of whole pairs still goes to Qt, which answers it.
    QCOMPARE(run(QStringLiteral(MULTIPLE_REQUEST),
                 {QStringLiteral("-selection"), selection, QStringLiteral("UTF8_STRING"), QStringLiteral("P1")}),
             QStringLiteral("pairs UTF8_STRING P1\nP1 ") + QString::fromLatin1(kName.toUtf8().toHex()));
    QVERIFY(program.quit() >= 0);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
}

void ProgramSelectionsTest::quitEndsAtOnce_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("copy");
    // One manager never tells the quitting program that it kept the clipboard; the other
    // copies every text as it comes and never answers at all.
    QTest::newRow("selection, manager never answers") << QStringLiteral("silent") << false;
    QTest::newRow("copy, manager never answers") << QStringLiteral("silent") << true;
    QTest::newRow("selection, manager copies every text") << QStringLiteral("copies") << false;
    QTest::newRow("copy, manager copies every text") << QStringLiteral("copies") << true;
}

void ProgramSelectionsTest::quitEndsAtOnce()
{
    QFETCH(QString, manager);
    QFETCH(bool, copy);
    ClipboardManager keeper(manager);
    QVERIFY(keeper.isReady());
    Program program;
    QString error;
    QVERIFY2(program.start(&error), qPrintable(error));
    program.selectName(kName, copy);
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(QStringLiteral("primary")), kName, 10000);
    if (copy)
        QTRY_COMPARE_WITH_TIMEOUT(selectionText(QStringLiteral("clipboard")), kName, 10000);

    // Bounded only against a hang; how long a quit takes is measured in bench/.
    const qint64 quitMs = program.quit();
    qInfo("the program ended %lld ms after Ctrl+Q", quitMs);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
    const QStringList lines = keeper.finish();
    // Qt, left a selection at its end, asks the manager to keep it too and waits 5 s for
    // an answer that these managers never give: only the program's own hand-over of the
    // copy may ask.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^asked "))),
             QStringList{QStringLiteral("asked %1").arg(copy ? 1 : 0)});
    // The copy stays with the manager, the last text it kept.
    if (copy) {
        const QStringList kept = lines.filter(QRegularExpression(QStringLiteral("^saved ")));
        QVERIFY(!kept.isEmpty());
        QCOMPARE(kept.last(), QStringLiteral("saved ") + QString::fromLatin1(kName.toUtf8().toHex()));
    }
}

void ProgramSelectionsTest::quitDuringTheWaitStillPastes()
{
    // The keys wait out the list of formats of a rich copy made just before.
    ForeignCopy rich(QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats);
    QVERIFY(rich.owns());
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    Program program;
    QString error;
    QVERIFY2(program.start(&error, "TargetProcessname=Schreiber\nLinkLocked=true\n"), qPrintable(error));

    // The teacher writes the text into the field above "Übernehmen", which keeps its
    // distance from the window's bottom edge, and hands it over (Ctrl+U).
    const QString height =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), program.window()})
            .section(QStringLiteral("HEIGHT="), 1)
            .section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(height.toInt() > 100, qPrintable(height));
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), program.window(), QStringLiteral("300"),
             QString::number(height.toInt() - 70), QStringLiteral("click"), QStringLiteral("1")});
    const QString text = QStringLiteral("Lina liest gern vor.");
    xdotool({QStringLiteral("type"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+u")});
    QTRY_COMPARE_WITH_TIMEOUT(xdotool({QStringLiteral("getactivewindow")}),
                              QString::number(target.window().toULong(nullptr, 16)), 10000);

    // Back in the program, she quits while the keys still wait, some 1.5 s longer.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), program.window()});
    if (!target.nextLine(QDeadlineTimer(50)).isEmpty())
        QSKIP("The keys went before the quit: the machine took longer than the wait to get here");
    const qint64 quitMs = program.quit();
    qInfo("the program ended %lld ms after Ctrl+Q", quitMs);
    // What the target printed before the program ended.
    QCOMPARE(target.nextLine(QDeadlineTimer(5000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
}

QTEST_GUILESS_MAIN(ProgramSelectionsTest)

#include "ProgramSelectionsTest.moc"
