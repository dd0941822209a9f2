#include "LinkDisplayFixture.h"
#include "ProgramHome.h"
#include "ToolRun.h"
#include "pupilrecord/PupilDocument.h"
#include "pupilrecord/Schueler.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>

namespace {

QString xdotool(const QStringList& arguments)
{
    return runTool(QStringLiteral("xdotool"), arguments);
}

// What another program gets as text from the selection ("clipboard" or "primary").
QString selectionText(const QString& selection)
{
    return runTool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection}, 5000);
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

    // Starts it and waits until its phrase window is the active one. target: the program
    // the link is locked to, by its window class; none unless given. fileSizeLimit: the
    // largest file it may write, as a session's "ulimit -f" sets it. documents: the pupil
    // documents it opens, as from the desktop.
    bool start(QString* error, const QString& target = {}, rlim_t fileSizeLimit = RLIM_INFINITY,
               const QStringList& documents = {})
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
        m_environment = programHome(home.path());
        // Preferences of an earlier start: the program does not ask for the target first.
        QFile preferences(preferencesFile());
        const QByteArray locked = "TargetProcessname=" + target.toUtf8() + "\nLinkLocked=true\n";
        if (!preferences.open(QIODevice::WriteOnly) || (!target.isEmpty() && preferences.write(locked) < 0)) {
            *error = QStringLiteral("cannot write the preferences");
            return false;
        }
        preferences.close();

        m_process.setProcessEnvironment(m_environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        m_process.start(home.filePath(QStringLiteral("app/bin/zarazavur")), documents);
        if (!m_process.waitForStarted()) {
            *error = QStringLiteral("the program did not start");
            return false;
        }
        m_window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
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

    // Another start of the program as the desktop makes it, with these documents.
    std::unique_ptr<QProcess> startAgain(const QStringList& documents) const
    {
        auto start = std::make_unique<QProcess>();
        start->setProcessEnvironment(m_environment);
        start->setProcessChannelMode(QProcess::ForwardedChannels);
        start->start(QDir(m_home.path()).filePath(QStringLiteral("app/bin/zarazavur")), documents);
        return start;
    }
    QString home() const { return m_home.path(); }

    // The phrase window's id, as xdotool prints it.
    QString window() const { return m_window; }
    QString preferencesFile() const { return m_home.filePath(QStringLiteral("config/de.vqz.qx11.prf")); }
    QString processId() const { return QString::number(m_process.processId()); }

    // The teacher types a first name into "Vorname", the field that has the focus at
    // start, and selects it (Ctrl+A); with copy she copies it too (Ctrl+C).
    void selectName(const QString& name, bool copy)
    {
        xdotool({QStringLiteral("type"), name});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        if (copy)
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
    }

    // The teacher comes back to the phrase window, picks the first phrase of the list (a
    // click into its first row, below the menu bar) and hands it over to the target
    // (Ctrl+U).
    void transferFirstPhrase()
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window});
        // Each click a little further right: two in one place soon after each other would
        // be a double click, which hands the phrase over by itself.
        const int x = 113 + 20 * m_phraseClicks++;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QString::number(x),
                 QStringLiteral("173"), QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+u")});
    }

    // The teacher writes the text into the field above "Übernehmen", which keeps its
    // distance from the window's bottom edge, and hands it over (Ctrl+U).
    bool transferTyped(const QString& text)
    {
        const QString height = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), m_window})
                                   .section(QStringLiteral("HEIGHT="), 1)
                                   .section(QLatin1Char('\n'), 0, 0);
        if (height.toInt() <= 100)
            return false;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("300"),
                 QString::number(height.toInt() - 70), QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("type"), text});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+u")});
        return true;
    }

    bool runs()
    {
        // Its end is seen only where it is waited for.
        m_process.waitForFinished(0);
        return m_process.state() == QProcess::Running;
    }

    // The teacher quits (Ctrl+Q in the phrase window): the milliseconds until the process
    // has ended, -1 when it has not within 20 s. awaitKeys: whether xdotool must have
    // ended first, which it cannot while another client holds the server.
    qint64 quit(bool awaitKeys = true)
    {
        pressQuit(awaitKeys);
        QElapsedTimer ending;
        ending.start();
        return endedAfter(ending);
    }
    void pressQuit(bool awaitKeys = true)
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window});
        const QStringList keys{QStringLiteral("key"), QStringLiteral("ctrl+q")};
        if (awaitKeys)
            xdotool(keys);
        else
            QProcess::startDetached(QStringLiteral("xdotool"), keys);
    }
    // The session ends it (SIGTERM), as quit() tells.
    qint64 terminate()
    {
        QElapsedTimer ending;
        ending.start();
        m_process.terminate();
        return endedAfter(ending);
    }
    // The session asks it to end (SIGTERM), without waiting.
    void askToEnd() { m_process.terminate(); }
    bool endsWithin(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }

    // The teacher opens a new pupil document (Ctrl+N) and types the pupil's first name.
    bool openNewPupil(const QString& firstName)
    {
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
        return changeFirstName(firstName);
    }
    // In the pupil document's window, the teacher replaces the first name, the field that
    // has the focus when the window opens.
    bool changeFirstName(const QString& firstName)
    {
        const QString document = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                          QStringLiteral("--onlyvisible"), QStringLiteral("--limit"),
                                          QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("Kopfnoten")});
        if (document.isEmpty())
            return false;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), document});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        xdotool({QStringLiteral("type"), firstName});
        return true;
    }
    // The program's question or message, once it shows; empty when none did.
    static QString question()
    {
        // xdotool gives up where a window goes while it looks, as windows go while a quit
        // closes them.
        const QDeadlineTimer deadline(20000);
        QString found;
        while (found.isEmpty() && !deadline.hasExpired())
            found = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("--name"),
                             QStringLiteral("^Kobalund$")});
        return found;
    }
    // The teacher answers the program's question with the key.
    bool answerQuestion(const QString& key)
    {
        const QString question = Program::question();
        if (question.isEmpty())
            return false;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), question});
        xdotool({QStringLiteral("key"), key});
        return true;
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
    qint64 endedAfter(const QElapsedTimer& ending)
    {
        return m_process.waitForFinished(20000) ? ending.elapsed() : -1;
    }

    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_process;
    QString m_window;
    int m_phraseClicks = 0;
};

// A client of the display of the test's own (clipboard_manager, round_trips, server_grab,
// multiple_request, paste_window) that tells what happened to it a line at a time, and
// ends when the test closes its standard input.
class Client {
public:
    Client(const QString& program, const QStringList& arguments) { m_process.start(program, arguments); }
    ~Client()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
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
    // Lets it end once it has read what the server sent it so far; the lines it printed
    // that were not read yet, none when it did not end within the time.
    QStringList finish(int timeoutMs)
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(timeoutMs))
            return {};
        return QString::fromUtf8(m_process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Ends it at once, with its requests still on their way.
    void cutOff()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // The lines it printed that were not read yet, as far as they have come.
    QStringList linesSoFar()
    {
        m_process.waitForReadyRead(0);
        QStringList lines;
        while (m_process.canReadLine())
            lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return lines;
    }
    // Lets it end; its last line, empty when it did not end within the time.
    QString finishedWith(int timeoutMs)
    {
        const QStringList lines = finish(timeoutMs);
        return lines.isEmpty() ? QString() : lines.last();
    }

private:
    QProcess m_process;
};

// The longest another client waited for the X server, as round_trips tells once it ends;
// -1 when it did not tell.
int worstRoundTripMs(Client& roundTrips)
{
    const QString worst = roundTrips.finishedWith(30000);
    bool isNumber = false;
    const int ms = worst.section(QLatin1Char(' '), 1).toInt(&isNumber);
    return worst.startsWith(QLatin1String("worst ")) && isNumber ? ms : -1;
}

// How much of the process's memory is in use, in KiB; -1 where it cannot be read.
qint64 residentKb(const QString& processId)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch resident =
        QRegularExpression(QStringLiteral("^VmRSS:\\s+(\\d+) kB$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(status.readAll()));
    return resident.hasMatch() ? resident.captured(1).toLongLong() : -1;
}

// What multiple_request prints for the answer to a list of whole pairs asking for the
// name as UTF-8.
QString nameAnswered(const QString& name)
{
    return QStringLiteral("pairs UTF8_STRING P1\nP1 ") + QString::fromLatin1(name.toUtf8().toHex());
}

const QString kName = QStringLiteral("Anna");
// Another client must get every answer of the X server in this time, whatever a client
// sends the program: a server held by a grab answers only after seconds.
constexpr int kRoundTripBoundMs = 300;
// The program is to end within a second of SIGTERM; the bound leaves room for a busy
// machine and catches a program that waits for something that never comes.
constexpr qint64 kEndBoundMs = 3000;

const QString kStoppedText = QStringLiteral("Tom hilft gern.");

// The program with a text whose transfer ended without its paste: the target it is locked
// to has no window, and the teacher has answered the message.
bool startWithStoppedText(Program& program, QString* error)
{
    if (!program.start(error, QStringLiteral("Schreiber")))
        return false;
    if (!program.transferTyped(kStoppedText) || !program.answerQuestion(QStringLiteral("Return"))) {
        *error = QStringLiteral("no message of the transfer; the program ") + program.ending();
        return false;
    }
    return true;
}

} // namespace

// The real program on a display of its own with a window manager (xvfb-run,
// run-on-display.sh): other programs cannot harm it through the selections it serves,
// and it ends at once whatever the clipboard manager does.
class ProgramSelectionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void malformedListsAreRefused_data();
    void malformedListsAreRefused();
    void wholePairsAreAnsweredAsPlainText_data();
    void wholePairsAreAnsweredAsPlainText();
    void forgedRequestHoldsNothing_data();
    void forgedRequestHoldsNothing();
    void floodDelaysNeitherOthersNorTransfers_data();
    void floodDelaysNeitherOthersNorTransfers();
    void longListsLeaveTheWindowAnswering_data();
    void longListsLeaveTheWindowAnswering();
    void quitEndsAtOnce_data();
    void quitEndsAtOnce();
    void quitEndsWhileServerAnswersNoMore_data();
    void quitEndsWhileServerAnswersNoMore();
    void refusedQuitLeavesTheProgramAlone_data();
    void refusedQuitLeavesTheProgramAlone();
    void quitWaitsForTheServerToAskAboutChanges();
    void quitDuringTheWaitStillPastes();
    void quitUnderFileSizeLimitIsTold();
    void quitAsksForTextOnlyOnItsClipboard_data();
    void quitAsksForTextOnlyOnItsClipboard();
    void startDuringTheQuestionWaitsForHerAnswer_data();
    void startDuringTheQuestionWaitsForHerAnswer();
};

void ProgramSelectionsTest::initTestCase()
{
    // A German keyboard, as the teacher's: it has the letters of German names, which
    // xdotool would otherwise map onto a key for a moment, now and then too late for the
    // program. Keys never repeat: a key's release that a grab holds back would otherwise
    // type into the program of the next row.
    const QStringList settings[] = {{QStringLiteral("setxkbmap"), QStringLiteral("de")},
                                    {QStringLiteral("xset"), QStringLiteral("r"), QStringLiteral("off")}};
    for (const QStringList& setting : settings) {
        QProcess tool;
        tool.start(setting.first(), setting.mid(1));
        QVERIFY(tool.waitForFinished(10000) && tool.exitCode() == 0);
    }
}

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
    // it: the list answered must be the one read. Whole pairs are answered, the others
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

    Client grabs(QStringLiteral(GRAB_WATCH), {program.processId()});
    QCOMPARE(grabs.nextLine(5000), QStringLiteral("watching"));
    const QStringList answers =
        runTool(QStringLiteral(MULTIPLE_REQUEST),
            QStringList{QStringLiteral("-selection"), selection, QStringLiteral("-times"), QString::number(times),
                        QStringLiteral("-flip"), flipped ? QStringLiteral("yes") : QStringLiteral("no")}
                + list,
            120000)
            .split(QLatin1Char('\n'));
    QVERIFY2(program.runs(), qPrintable(program.ending()));
    const qsizetype refused = answers.count(QStringLiteral("refused"));
    if (flipped) {
        // The answered list the requestor reads back may be one written over again: the
        // program's refuses TARGETS, the flipping program's names P3.
        const qsizetype answered = std::count_if(answers.begin(), answers.end(), [](const QString& answer) {
            return answer.startsWith(QLatin1String("pairs UTF8_STRING P1 STRING P2 TARGETS "));
        });
        QCOMPARE(refused + answered, times);
    } else {
        QCOMPARE(answers.size(), times);
        QCOMPARE(refused, times);
    }
    // A list of whole pairs is still answered.
    QCOMPARE(runTool(QStringLiteral(MULTIPLE_REQUEST),
                 {QStringLiteral("-selection"), selection, QStringLiteral("UTF8_STRING"), QStringLiteral("P1")}),
             nameAnswered(kName));
    // The server served every other program meanwhile.
    QCOMPARE(grabs.finishedWith(10000), QStringLiteral("grabs 0"));
    QVERIFY(program.quit() >= 0);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
}

void ProgramSelectionsTest::wholePairsAreAnsweredAsPlainText_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("xt");

    QTest::newRow("CLIPBOARD after a copy") << true << QStringLiteral("CLIPBOARD") << false;
    QTest::newRow("PRIMARY after a selection") << false << QStringLiteral("PRIMARY") << false;
    // Xt, which Motif's text fields ask through, types the list with its property's name.
    QTest::newRow("PRIMARY, the list typed as Xt types it") << false << QStringLiteral("PRIMARY") << true;
}

void ProgramSelectionsTest::wholePairsAreAnsweredAsPlainText()
{
    QFETCH(bool, copy);
    QFETCH(QString, selection);
    QFETCH(bool, xt);
    Program program;
    QString error;
    QVERIFY2(program.start(&error), qPrintable(error));
    // A name beyond ASCII shows the text in UTF-8 and in Latin-1 apart.
    const QString name = QStringLiteral("Jörg");
    program.selectName(name, copy);
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(selection.toLower()), name, 10000);

    const QString answer = runTool(
        QStringLiteral(MULTIPLE_REQUEST),
        {QStringLiteral("-selection"), selection, QStringLiteral("-xt"),
         xt ? QStringLiteral("yes") : QStringLiteral("no"), QStringLiteral("UTF8_STRING"), QStringLiteral("P1"),
         QStringLiteral("STRING"), QStringLiteral("P2"), QStringLiteral("TEXT"), QStringLiteral("P3"),
         QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("P4"),
         QStringLiteral("TARGETS"), QStringLiteral("P5"), QStringLiteral("image/png"), QStringLiteral("P6"),
         QStringLiteral("MULTIPLE"), QStringLiteral("P7")});
    const QString utf8 = QString::fromLatin1(name.toUtf8().toHex());
    // Plain text only, as the program serves it anywhere: no list of targets, no image,
    // and no MULTIPLE within MULTIPLE.
    QCOMPARE(answer, QStringLiteral("pairs UTF8_STRING P1 STRING P2 TEXT P3 text/plain;charset=utf-8 P4 TARGETS None "
                                    "image/png None MULTIPLE None\nP1 %1\nP2 %2\nP3 %1\nP4 %1")
                         .arg(utf8, QString::fromLatin1(name.toLatin1().toHex())));
    QVERIFY(program.quit() >= 0);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
}

void ProgramSelectionsTest::forgedRequestHoldsNothing_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("owner");

    QTest::newRow("CLIPBOARD, owner naming no window") << QStringLiteral("CLIPBOARD") << QStringLiteral("none");
    QTest::newRow("PRIMARY, owner naming no window") << QStringLiteral("PRIMARY") << QStringLiteral("none");
    QTest::newRow("CLIPBOARD, owner naming another client's window")
        << QStringLiteral("CLIPBOARD") << QStringLiteral("self");
    QTest::newRow("PRIMARY, owner naming another client's window")
        << QStringLiteral("PRIMARY") << QStringLiteral("self");
}

// Any client may send the phrase window a request of its own making, naming any owner.
void ProgramSelectionsTest::forgedRequestHoldsNothing()
{
    QFETCH(QString, selection);
    QFETCH(QString, owner);
    Program program;
    QString error;
    QVERIFY2(program.start(&error), qPrintable(error));
    program.selectName(kName, true);
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(selection.toLower()), kName, 10000);

    Client roundTrips(QStringLiteral(ROUND_TRIPS), {});
    Client forger(QStringLiteral(MULTIPLE_REQUEST),
                  {QStringLiteral("-selection"), selection, QStringLiteral("-forge"), program.window(),
                   QStringLiteral("-owner"), owner, QStringLiteral("UTF8_STRING"), QStringLiteral("P1")});
    QCOMPARE(forger.nextLine(5000), QStringLiteral("forged"));
    // The program takes requests up in order: one asked after the forged one is answered
    // once the forged one is done with.
    const QString answer = runTool(QStringLiteral(MULTIPLE_REQUEST),
                               {QStringLiteral("-selection"), selection, QStringLiteral("UTF8_STRING"),
                                QStringLiteral("P1")});
    const int worstMs = worstRoundTripMs(roundTrips);
    qInfo("another client waited %d ms at most for the X server", worstMs);
    QVERIFY(worstMs >= 0 && worstMs < kRoundTripBoundMs);
    QCOMPARE(answer, nameAnswered(kName));
    QVERIFY2(program.runs(), qPrintable(program.ending()));

    const qint64 endMs = program.terminate();
    qInfo("the program ended %lld ms after SIGTERM", endMs);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
    QVERIFY(endMs < kEndBoundMs);
}

// A clipboard tool fetching the selection again and again, while the teacher hands three
// phrases over to a word processor.
void ProgramSelectionsTest::floodDelaysNeitherOthersNorTransfers_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("format");
    // Several formats at once the program answers itself, the text alone Qt.
    QTest::newRow("several formats at once") << QStringLiteral("PRIMARY") << QStringLiteral("MULTIPLE");
    QTest::newRow("the text") << QStringLiteral("PRIMARY") << QStringLiteral("UTF8_STRING");
    // A copy of the name in Qt's hands first, then each phrase in the program's own.
    QTest::newRow("the clipboard's text") << QStringLiteral("CLIPBOARD") << QStringLiteral("UTF8_STRING");
}

void ProgramSelectionsTest::floodDelaysNeitherOthersNorTransfers()
{
    QFETCH(QString, selection);
    QFETCH(QString, format);
    Client target(QStringLiteral(PASTE_WINDOW), {QStringLiteral("Schreiber"), QStringLiteral("takes")});
    QVERIFY(target.nextLine(5000).startsWith(QLatin1String("0x")));
    Program program;
    QString error;
    QVERIFY2(program.start(&error, QStringLiteral("Schreiber")), qPrintable(error));
    program.selectName(kName, selection == QLatin1String("CLIPBOARD"));
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(selection.toLower()), kName, 10000);

    Client grabs(QStringLiteral(GRAB_WATCH), {program.processId()});
    QCOMPARE(grabs.nextLine(5000), QStringLiteral("watching"));
    Client roundTrips(QStringLiteral(ROUND_TRIPS), {});
    Client flood(QStringLiteral(MULTIPLE_REQUEST),
                 {QStringLiteral("-selection"), selection, QStringLiteral("-times"), QStringLiteral("0"),
                  QStringLiteral("-target"), format, QStringLiteral("UTF8_STRING"), QStringLiteral("P1")});
    QStringList pasted;
    QElapsedTimer transfers;
    transfers.start();
    for (int transfer = 0; transfer < 3; ++transfer) {
        program.transferFirstPhrase();
        // The paste keys come first.
        QString line = target.nextLine(30000);
        if (line == QLatin1String("keys"))
            line = target.nextLine(30000);
        QVERIFY2(line.startsWith(QLatin1String("text ")),
                 qPrintable(QStringLiteral("transfer %1 of 3 ended with \"%2\"").arg(transfer + 1).arg(line)));
        pasted.append(QString::fromUtf8(QByteArray::fromHex(line.mid(5).toLatin1())));
    }
    const qint64 transfersMs = transfers.elapsed();
    const QString flooded = flood.finishedWith(30000);
    const int worstMs = worstRoundTripMs(roundTrips);
    qInfo("%s; the three transfers took %lld ms; another client waited %d ms at most for the X server",
          qPrintable(flooded), transfersMs, worstMs);
    QCOMPARE(grabs.finishedWith(10000), QStringLiteral("grabs 0"));
    QVERIFY(worstMs >= 0 && worstMs < kRoundTripBoundMs);
    for (const QString& text : std::as_const(pasted))
        QVERIFY2(text.startsWith(kName + QLatin1Char(' ')), qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral("^answered [1-9]\\d* refused 0 silent 0$")).match(flooded).hasMatch(),
             qPrintable(flooded));
    QVERIFY2(program.runs(), qPrintable(program.ending()));
    // Ended by the session: the target may still hold the focus.
    QVERIFY(program.terminate() >= 0);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
}

void ProgramSelectionsTest::longListsLeaveTheWindowAnswering_data()
{
    QTest::addColumn<int>("onTheirWay");
    QTest::addColumn<int>("floodMs");
    QTest::addColumn<bool>("cutOff"); // else the flood ends once its requests are answered
    QTest::newRow("300 on their way for 3 s") << 300 << 3000 << false;
    // Far more than the program lets wait: it refuses the oldest. The program ends right
    // after the flood, with as many requests waiting as it lets wait.
    QTest::newRow("2,000 on their way for 30 s, then cut off") << 2000 << 30000 << true;
}

// A program keeps requests for the longest lists of formats on their way to the
// selection Qt serves, a new one for each answer, and asks for the selection's formats
// meanwhile, which Qt answers on the window's thread as it takes the teacher's keys and
// clicks. Then the session ends the program.
void ProgramSelectionsTest::longListsLeaveTheWindowAnswering()
{
    QFETCH(int, onTheirWay);
    QFETCH(int, floodMs);
    QFETCH(bool, cutOff);
    Program program;
    QString error;
    QVERIFY2(program.start(&error), qPrintable(error));
    program.selectName(kName, false);
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(QStringLiteral("primary")), kName, 10000);

    QStringList arguments{QStringLiteral("-selection"), QStringLiteral("PRIMARY"), QStringLiteral("-times"),
                          QStringLiteral("0"), QStringLiteral("-inflight"), QString::number(onTheirWay),
                          QStringLiteral("-ping"), QStringLiteral("yes")};
    for (int pair = 0; pair < 512; ++pair)
        arguments << QStringLiteral("UTF8_STRING") << QStringLiteral("P1");
    Client flood(QStringLiteral(MULTIPLE_REQUEST), arguments);
    // Once the first requests have been answered the program has all it needs for any
    // number of them.
    const int settlingMs = std::min(floodMs, 3000) / 3;
    QTest::qWait(settlingMs);
    const qint64 startKb = residentKb(program.processId());
    QTest::qWait(floodMs - settlingMs);
    const qint64 endKb = residentKb(program.processId());
    // How long the window took to answer is told while the program runs.
    const QStringList told = cutOff ? flood.linesSoFar() : flood.finish(60000);
    if (cutOff)
        flood.cutOff();
    const qint64 endMs = program.terminate();
    const QStringList pings = told.filter(QRegularExpression(QStringLiteral("^ping ")));
    const QString worstPing = pings.isEmpty() ? QString() : pings.last().mid(5);
    qInfo("%s; the window answered within %s ms; the program's memory went from %lld to %lld KiB; it ended %lld ms "
          "after SIGTERM",
          qPrintable(cutOff ? QStringLiteral("cut off") : told.value(told.size() - 1)), qPrintable(worstPing),
          startKb, endKb, endMs);
    // Every request is answered or refused.
    if (!cutOff)
        QVERIFY2(QRegularExpression(QStringLiteral("^answered [1-9]\\d* refused \\d+ silent 0$"))
                     .match(told.value(told.size() - 1))
                     .hasMatch(),
                 qPrintable(told.join(QLatin1Char('\n'))));
    // A window manager takes a window that leaves its ping unanswered for a few seconds
    // for hung; the teacher notices a tenth of a second.
    QVERIFY2(!worstPing.isEmpty() && worstPing.toInt() < 100, qPrintable(worstPing));
    QVERIFY(startKb > 0 && endKb - startKb < 4096);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
    QVERIFY(endMs >= 0 && endMs < 1000);
}

void ProgramSelectionsTest::quitEndsAtOnce_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("keptLast");
    const QString saved = QStringLiteral("saved ") + QString::fromLatin1(kName.toUtf8().toHex());
    // One manager never tells the quitting program that it kept the clipboard; the other
    // copies every text as it comes and never answers at all. The copy stays with the
    // manager, the last text it kept.
    QTest::newRow("selection, manager never answers") << QStringLiteral("silent") << false << QString();
    QTest::newRow("copy, manager never answers") << QStringLiteral("silent") << true << saved;
    QTest::newRow("selection, manager copies every text") << QStringLiteral("copies") << false << QString();
    QTest::newRow("copy, manager copies every text") << QStringLiteral("copies") << true << saved;
    // The X server answers no more once the event loop has ended: what is left is letting
    // go of the display, and all the teacher could lose is written.
    QTest::newRow("copy, server held as the manager is asked") << QStringLiteral("grabs") << true
                                                               << QStringLiteral("grabbed");
}

void ProgramSelectionsTest::quitEndsAtOnce()
{
    QFETCH(QString, manager);
    QFETCH(bool, copy);
    QFETCH(QString, keptLast);
    Client keeper(QStringLiteral(CLIPBOARD_MANAGER), {manager});
    QCOMPARE(keeper.nextLine(5000), QStringLiteral("ready"));
    Program program;
    QString error;
    QVERIFY2(program.start(&error), qPrintable(error));
    program.selectName(kName, copy);
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(QStringLiteral("primary")), kName, 10000);
    if (copy)
        QTRY_COMPARE_WITH_TIMEOUT(selectionText(QStringLiteral("clipboard")), kName, 10000);

    // Bounded only against a hang; how long a quit takes is measured in bench/. The
    // manager that holds the server lets go only when the row ends.
    const qint64 quitMs = program.quit(manager != QLatin1String("grabs"));
    qInfo("the program ended %lld ms after Ctrl+Q", quitMs);
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
    const QStringList lines = keeper.finish(10000);
    // Qt, left a selection at its end, asks the manager to keep it too and waits 5 s for
    // an answer that these managers never give: only the program's own hand-over of the
    // copy may ask.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^asked "))),
             QStringList{QStringLiteral("asked %1").arg(copy ? 1 : 0)});
    if (copy) {
        const QStringList kept = lines.filter(QRegularExpression(QStringLiteral("^(saved|grabbed)")));
        QVERIFY(!kept.isEmpty());
        QCOMPARE(kept.last(), keptLast);
    }
}

void ProgramSelectionsTest::quitEndsWhileServerAnswersNoMore_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("selection") << false;
    QTest::newRow("copy") << true;
}

// Another client holds the X server grabbed: letting go of the program's windows and
// selections would wait for it. The phrase window is minimised first: a text cursor
// blinking in it would have the window wait for the server before the quit is read, and
// the program then rightly waits however long, having written nothing yet.
void ProgramSelectionsTest::quitEndsWhileServerAnswersNoMore()
{
    QFETCH(bool, copy);
    Program program;
    QString error;
    QVERIFY2(program.start(&error), qPrintable(error));
    program.selectName(kName, copy);
    xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), program.window()});
    QTRY_COMPARE_WITH_TIMEOUT(selectionText(copy ? QStringLiteral("clipboard") : QStringLiteral("primary")), kName,
                              10000);

    Client grab(QStringLiteral(SERVER_GRAB), {});
    QCOMPARE(grab.nextLine(5000), QStringLiteral("grabbed"));
    const qint64 endMs = program.terminate();
    grab.finish(5000);
    qInfo("the program ended %lld ms after SIGTERM (%s)", endMs, qPrintable(program.ending()));
    QVERIFY(endMs >= 0 && endMs < kEndBoundMs);
}

void ProgramSelectionsTest::refusedQuitLeavesTheProgramAlone_data()
{
    QTest::addColumn<bool>("unpastedText");
    QTest::newRow("a pupil document with changes") << false;
    QTest::newRow("a text only on its clipboard") << true;
}

// The session asks the program to end while a pupil document has changes, or a text that
// did not arrive lies only on its clipboard, and the teacher keeps it (Escape in the
// question). Later another client holds the server for seconds: the program runs on, as
// no quit is under way.
void ProgramSelectionsTest::refusedQuitLeavesTheProgramAlone()
{
    QFETCH(bool, unpastedText);
    Program program;
    QString error;
    if (unpastedText)
        QVERIFY2(startWithStoppedText(program, &error), qPrintable(error));
    else
        QVERIFY2(program.start(&error) && program.openNewPupil(QStringLiteral("Berta")), qPrintable(error));
    program.askToEnd();
    QVERIFY(program.answerQuestion(QStringLiteral("Escape")));
    QVERIFY2(program.runs(), qPrintable(program.ending()));

    {
        Client grab(QStringLiteral(SERVER_GRAB), {});
        QCOMPARE(grab.nextLine(5000), QStringLiteral("grabbed"));
        // Its windows wait for the server within half a second (a text cursor blinks).
        QVERIFY2(!program.endsWithin(3000), qPrintable(program.ending()));
    }
    QVERIFY2(program.runs(), qPrintable(program.ending()));
}

// The session asks the program to end while a pupil document has changes, and another
// client holds the server for 3 s: the program waits for it however long, asks about the
// changes once it is free, and keeps what a quit on a well display keeps.
void ProgramSelectionsTest::quitWaitsForTheServerToAskAboutChanges()
{
    QTemporaryDir folder;
    const QString pupil = folder.filePath(QStringLiteral("Müller, Anna.qxkopfnoten"));
    Schueler anna;
    anna.setVorname(QStringLiteral("Anna"));
    anna.setName(QStringLiteral("Müller"));
    QVERIFY(writePupilDocument(pupil, anna, nullptr));
    Program program;
    QString error;
    QVERIFY2(program.start(&error, {}, RLIM_INFINITY, {pupil}), qPrintable(error));
    QVERIFY(program.changeFirstName(QStringLiteral("Berta")));

    {
        Client grab(QStringLiteral(SERVER_GRAB), {});
        QCOMPARE(grab.nextLine(5000), QStringLiteral("grabbed"));
        program.askToEnd();
        QVERIFY2(!program.endsWithin(3000), qPrintable(program.ending()));
    }
    // "Sichern", the question's default.
    QVERIFY2(program.answerQuestion(QStringLiteral("Return")), qPrintable(program.ending()));
    QVERIFY(program.endsWithin(20000));
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
    QCOMPARE(readPupilDocument(pupil).data.vorname, std::optional(QStringLiteral("Berta")));
    // Empty as the program started; what it writes at its quit.
    QVERIFY(QFileInfo(program.preferencesFile()).size() > 0);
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
    QVERIFY2(program.start(&error, QStringLiteral("Schreiber")), qPrintable(error));

    const QString text = QStringLiteral("Lina liest gern vor.");
    QVERIFY(program.transferTyped(text));
    QTRY_COMPARE_WITH_TIMEOUT(xdotool({QStringLiteral("getactivewindow")}),
                              QString::number(target.window().toULong(nullptr, 16)), 10000);

    // Back in the program, she quits while the keys still wait, some 1.5 s longer.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), program.window()});
    if (!target.nextLine(QDeadlineTimer(50)).isEmpty())
        QSKIP("The keys went before the quit: the machine took longer than the wait to get here");
    QElapsedTimer quitting;
    program.pressQuit();
    quitting.start();
    QCOMPARE(target.nextLine(QDeadlineTimer(5000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    QVERIFY(program.endsWithin(20000));
    qInfo("the program ended %lld ms after Ctrl+Q", quitting.elapsed());
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
}

// The session limits the size of the files the program may write ("ulimit -f"): the
// preferences it writes as it quits do not fit, as on a full disk. The teacher is told,
// and the program ends as it should rather than being ended by the system.
void ProgramSelectionsTest::quitUnderFileSizeLimitIsTold()
{
    Program program;
    QString error;
    QVERIFY2(program.start(&error, {}, 64), qPrintable(error));
    program.pressQuit();
    QVERIFY2(program.answerQuestion(QStringLiteral("Return")), qPrintable(program.ending()));
    QVERIFY(program.endsWithin(20000));
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
}


void ProgramSelectionsTest::quitAsksForTextOnlyOnItsClipboard_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("copiedSince");
    QTest::addColumn<bool>("bySignal");
    // The keys that answer the question, one a quit; none: no question.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("clipboardAtEnd");

    const QStringList none;
    QTest::newRow("kept open, pasted, then ended unasked")
        << QString() << false << false << QStringList{QStringLiteral("Escape")} << QString();
    QTest::newRow("ended") << QString() << false << false << QStringList{QStringLiteral("Return")} << QString();
    QTest::newRow("ended by the session") << QString() << false << true << QStringList{QStringLiteral("Return")}
                                          << QString();
    // The manager serves what it kept once the clipboard is empty.
    QTest::newRow("a clipboard manager keeps the text") << QStringLiteral("fills") << false << false << none
                                                        << kStoppedText;
    QTest::newRow("another program copied since") << QString() << true << false << none << QStringLiteral("Fremd");
}

void ProgramSelectionsTest::quitAsksForTextOnlyOnItsClipboard()
{
    QFETCH(QString, manager);
    QFETCH(bool, copiedSince);
    QFETCH(bool, bySignal);
    QFETCH(QStringList, answers);
    QFETCH(QString, clipboardAtEnd);
    std::unique_ptr<Client> keeper;
    if (!manager.isEmpty()) {
        keeper = std::make_unique<Client>(QStringLiteral(CLIPBOARD_MANAGER), QStringList{manager, QStringLiteral("Vorher")});
        QCOMPARE(keeper->nextLine(5000), QStringLiteral("ready"));
    }
    Program program;
    QString error;
    QVERIFY2(startWithStoppedText(program, &error), qPrintable(error));
    std::unique_ptr<ForeignCopy> copy;
    if (copiedSince) {
        copy = std::make_unique<ForeignCopy>(QStringLiteral("serves"), QStringLiteral("Fremd"),
                                             QStringList{QStringLiteral("UTF8_STRING")});
        QVERIFY(copy->owns());
    }

    for (const QString& answer : std::as_const(answers)) {
        if (bySignal)
            program.askToEnd();
        else
            program.pressQuit();
        QVERIFY2(program.answerQuestion(answer), qPrintable(program.ending()));
        if (answer == QLatin1String("Escape")) {
            QVERIFY2(!program.endsWithin(1000), qPrintable(program.ending()));
            // The text stays for her to paste; her paste fetches it.
            QCOMPARE(selectionText(QStringLiteral("clipboard")), kStoppedText);
        }
    }
    if (answers.isEmpty() || answers.last() == QLatin1String("Escape"))
        program.pressQuit();
    QVERIFY2(program.endsWithin(10000), qPrintable(program.ending()));
    QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
    QCOMPARE(selectionText(QStringLiteral("clipboard")), clipboardAtEnd);
}

void ProgramSelectionsTest::startDuringTheQuestionWaitsForHerAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("kept open: the document opens in it") << QStringLiteral("Escape");
    QTest::newRow("ended: the start is the program") << QStringLiteral("Return");
}

void ProgramSelectionsTest::startDuringTheQuestionWaitsForHerAnswer()
{
    QFETCH(QString, answer);
    PasteWindow elsewhere(QStringLiteral("Anderes"), QStringLiteral("takes"));
    QVERIFY(elsewhere.isShown());
    Program program;
    QString error;
    QVERIFY2(startWithStoppedText(program, &error), qPrintable(error));
    const QString pupil = QDir(program.home()).filePath(QStringLiteral("Anna.qxkopfnoten"));
    QVERIFY(writePupilDocument(pupil, Schueler(), &error));
    program.pressQuit();
    const QString question = Program::question();
    QVERIFY2(!question.isEmpty(), qPrintable(program.ending()));

    // She went over to another program, and opens the document from the desktop there.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), elsewhere.window()});
    const std::unique_ptr<QProcess> start = program.startAgain({pupil});
    QVERIFY(start->waitForStarted());
    QElapsedTimer sinceStart;
    sinceStart.start();
    QTRY_COMPARE_WITH_TIMEOUT(xdotool({QStringLiteral("getactivewindow")}), question, 1000);
    qInfo("the question came to the front %lld ms after the start", sinceStart.elapsed());

    QVERIFY(program.answerQuestion(answer));
    const bool keptOpen = answer == QLatin1String("Escape");
    // Looked for once the program that ended is gone: xdotool fails on a window that
    // goes while it looks.
    QVERIFY2(keptOpen || program.endsWithin(10000), qPrintable(program.ending()));
    const QString opensIt = keptOpen ? program.processId() : QString::number(start->processId());
    const QString pupilWindow =
        xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("--pid"), opensIt,
                 QStringLiteral("--name"), QStringLiteral("Kopfnoten")});
    QVERIFY2(!pupilWindow.isEmpty(), qPrintable(program.ending()));
    if (keptOpen) {
        QVERIFY(start->waitForFinished(5000));
        QCOMPARE(start->exitCode(), 0);
        QVERIFY2(program.runs(), qPrintable(program.ending()));
        // The text still waits for her: the session's end asks again.
        program.askToEnd();
        QVERIFY2(program.answerQuestion(QStringLiteral("Return")), qPrintable(program.ending()));
        QVERIFY(program.endsWithin(10000));
    } else {
        QVERIFY2(program.endedCleanly(), qPrintable(program.ending()));
        QCOMPARE(start->state(), QProcess::Running);
        start->terminate();
        QVERIFY(start->waitForFinished(10000));
        QCOMPARE(start->exitCode(), 0);
    }
}

QTEST_GUILESS_MAIN(ProgramSelectionsTest)

#include "ProgramSelectionsTest.moc"
