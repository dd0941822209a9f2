/*
 * Drives TargetLink through a TestPlatform whose clipboard, message boxes, file dialog and program
 * list answer as each test sets them. LoggingScripts takes the place of the script runner, and
 * each test sets its answers in its results table. init builds fresh preferences, scripts, link
 * and two TestTargetWindows for every test. The windows and the scripts append to the one m_log,
 * so the tests can compare the order of window updates and script calls. Tracking tests call
 * Event_Deactivate and then finishStarted; transfer tests call TransferSentence and then
 * seeTransfersThrough, and then check the scripts run, the messages shown, the clipboard text and
 * the stored preferences. initTestCase writes two one-colour lock pictures, so that iconColour can
 * tell a locked button from an open one.
 */
#include "TestPlatform.h"
#include "TestTargetWindow.h"
#include "TransferWait.h"
#include "foundation/PreferencesClass.h"
#include "link/TargetLink.h"
#include "platform/AppPaths.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Logs each script it runs into the log the windows write to, so the order of window
// updates and scripts shows.
class LoggingScripts : public RecordingScriptRunner {
public:
    explicit LoggingScripts(QStringList* log)
        : m_log(log)
    {
    }
    // Logs before passing the call on, so a script's log line comes before any window update its
    // answer leads to.
    QString run(const QString& name, const QStringList& arguments, const QByteArray& input = {}) override
    {
        logCall(name, arguments);
        return RecordingScriptRunner::run(name, arguments, input);
    }
    std::unique_ptr<RunningScript> start(const QString& name, const QStringList& arguments,
                                         std::function<void(const QString&)> whenDone) override
    {
        // A started script is logged when it starts, not when it answers, so its line can come
        // before the busy text gives way.
        logCall(name, arguments);
        return RecordingScriptRunner::start(name, arguments, std::move(whenDone));
    }

private:
    void logCall(const QString& name, const QStringList& arguments)
    {
        // Produces lines such as "script:sendPasteKeys(0x3a00007|Mousepad)", the form the expected
        // logs are written in.
        m_log->append(QStringLiteral("script:") + name + QLatin1Char('(') + arguments.join(QLatin1Char('|'))
                      + QLatin1Char(')'));
    }

    // Not owned: it points at the test's m_log, which outlives each runner created in init.
    QStringList* m_log;
};

// Sets environment variables for the life of the guard, restoring them after it.
class EnvironmentGuard {
public:
    // A null value unsets the variable, which is how the rows ask for "not set". The value found
    // before is saved first, so the destructor can put it back.
    EnvironmentGuard(std::initializer_list<std::pair<const char*, QByteArray>> settings)
    {
        for (const auto& [name, value] : settings) {
            // qgetenv gives a null array for a variable that is not set, so restoring a null value
            // unsets it again.
            m_saved.append({name, qgetenv(name)});
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~EnvironmentGuard()
    {
        // Restores every variable this guard touched to its value from before the guard.
        for (const auto& [name, value] : std::as_const(m_saved)) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    // The names are kept as pointers, not copies: they must outlive the guard. Here they are
    // literals, or a row's QByteArray declared before the guard in the same scope.
    QList<std::pair<const char*, QByteArray>> m_saved;
};

// Quotes, an apostrophe, a semicolon, a newline and non-ASCII letters, so any change made to the
// text along the way shows in the clipboard comparisons.
const QString kText = QStringLiteral("Jana hat sich große Mühe gegeben; Jana's Aufsätze sind \"lebendig\".\nÜbrigens: Ärger gab es nie.");

}

class TargetLinkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tracking_data();
    void tracking();
    void trackingOvertakenIsDropped();
    void trackingAnsweredAfterLockKeepsTarget();
    void transfer_data();
    void transfer();
    void failedTransferIsReported_data();
    void failedTransferIsReported();
    void textHandedOverDuringMessageWaitsForIt();
    void pasteKeysReachingThisProgramPasteNothing();
    void textsWaitingBehindFollowOrJoin_data();
    void textsWaitingBehindFollowOrJoin();
    void unplacedTextGetsNoKeys_data();
    void unplacedTextGetsNoKeys();
    void transferWithoutTarget_data();
    void transferWithoutTarget();
    void lockFollowsInEveryWindow();
    void choosingFromProgramList_data();
    void choosingFromProgramList();
    void choosingByScript_data();
    void choosingByScript();

private:
    QColor iconColour(QAbstractButton* button) const;
    // The teacher is in this program, where the message of a transfer she worked on
    // through waits for her.
    void teacherInProgram();

    // Holds the two lock pictures for the whole run; AppPaths points at it from initTestCase on.
    QTemporaryDir m_appFolder;
    QStringList m_log;
    // Replaced as a whole in init, so no clipboard text, message or queued answer carries over
    // from one test to the next.
    TestPlatform m_test;
    std::unique_ptr<LoggingScripts> m_scripts;
    PreferencesClass m_prefs;
    // Read through the lambda handed to TargetLink, so a row can change it after the link is
    // built.
    bool m_startingUp = false;
    std::unique_ptr<TargetLink> m_link;
    std::unique_ptr<TestTargetWindow> m_phraseWindow;
    std::unique_ptr<TestTargetWindow> m_headWindow;
};

void TargetLinkTest::initTestCase()
{
    // Lock pictures of two plain colours tell the icons apart.
    QVERIFY(m_appFolder.isValid());
    QVERIFY(QDir(m_appFolder.path()).mkpath(QStringLiteral("Resources")));
    AppPaths::setApplicationFolder(m_appFolder.path());
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Red is the closed lock and green the open one. iconColour reads the centre pixel to tell
    // which picture a button shows.
    QVERIFY(picture.save(AppPaths::resourceFile(QStringLiteral("closeLock.png"))));
    picture.fill(Qt::green);
    QVERIFY(picture.save(AppPaths::resourceFile(QStringLiteral("openlock.png"))));
}

void TargetLinkTest::init()
{
    m_log.clear();
    // A fresh platform double for every test.
    m_test = {};
    m_scripts = std::make_unique<LoggingScripts>(&m_log);
    m_prefs = PreferencesClass();
    m_startingUp = false;
    // A copy of the platform, whose scripts entry is pointed at the logging runner before
    // TargetLink receives it.
    Platform platform = m_test.platform();
    platform.scripts = m_scripts.get();
    // The lambda captures this, so every call sees the current m_startingUp.
    m_link = std::make_unique<TargetLink>(platform, m_prefs, [this] { return m_startingUp; });
    m_phraseWindow = std::make_unique<TestTargetWindow>(QStringLiteral("phrase"), &m_log, true);
    m_headWindow = std::make_unique<TestTargetWindow>(QStringLiteral("head"), &m_log);
}

void TargetLinkTest::cleanup()
{
    // Torn down in the reverse order of init.
    m_headWindow.reset();
    m_phraseWindow.reset();
    m_link.reset();
}

void TargetLinkTest::teacherInProgram()
{
    // show and activateWindow only ask for activation; the QTRY waits until Qt reports the
    // application active.
    m_phraseWindow->show();
    m_phraseWindow->activateWindow();
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
}

QColor TargetLinkTest::iconColour(QAbstractButton* button) const
{
    const QIcon icon = button->icon();
    // A button without an icon gives an invalid QColor, which the unlocked checks compare against.
    // Otherwise the centre pixel (8, 8) of a 16x16 rendering is read.
    return icon.isNull() ? QColor() : QColor(icon.pixmap(16, 16).toImage().pixel(8, 8));
}

void TargetLinkTest::tracking_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("startingUp");
    QTest::addColumn<QString>("frontCreator");
    QTest::addColumn<QString>("frontName");
    QTest::addColumn<QString>("storedCreator");
    QTest::addColumn<QString>("storedName");

    // Before each row the stored target is 'BOBO' "Writer".
    QTest::newRow("editor without creator") << false << false << QString() << QStringLiteral("Mousepad")
                                            << QString() << QStringLiteral("Mousepad");
    // A creator and name that are both ordinary are stored as seen.
    QTest::newRow("word processor") << false << false << QStringLiteral("MSWD") << QStringLiteral("Microsoft Word")
                                    << QStringLiteral("MSWD") << QStringLiteral("Microsoft Word");
    // The upper-case binary name is stored under the office suite's name, and its creator is kept.
    QTest::newRow("office suite renamed") << false << false << QStringLiteral("BOBO") << QStringLiteral("SOFFICE.BIN")
                                          << QStringLiteral("BOBO") << QStringLiteral("OpenOffice.org");
    // The report program's creator is not taken as a target, so the stored target stays.
    QTest::newRow("report program") << false << false << QStringLiteral("QXMg") << QStringLiteral("Kobalund")
                                    << QStringLiteral("BOBO") << QStringLiteral("Writer");
    // The creator comparison ignores case: lowercase qxmg is refused in the same way.
    QTest::newRow("report program, lower case") << false << false << QStringLiteral("qxmg")
                                                << QStringLiteral("Kobalund") << QStringLiteral("BOBO")
                                                << QStringLiteral("Writer");
    // Another copy of this program is refused as well.
    QTest::newRow("another copy of this program") << false << false << QStringLiteral("QXMB")
                                                  << QStringLiteral("zarazavur") << QStringLiteral("BOBO")
                                                  << QStringLiteral("Writer");
    QTest::newRow("file manager") << false << false << QStringLiteral("MACS") << QStringLiteral("finder")
                                  << QStringLiteral("BOBO") << QStringLiteral("Writer");
    // A creator without a name is not taken.
    QTest::newRow("no name") << false << false << QStringLiteral("ABCD") << QString() << QStringLiteral("BOBO")
                             << QStringLiteral("Writer");
    // Locked or starting up: no script runs and no window changes, so the log stays empty.
    QTest::newRow("locked") << true << false << QString() << QStringLiteral("Mousepad") << QStringLiteral("BOBO")
                            << QStringLiteral("Writer");
    QTest::newRow("starting up") << false << true << QString() << QStringLiteral("Mousepad")
                                 << QStringLiteral("BOBO") << QStringLiteral("Writer");
}

void TargetLinkTest::tracking()
{
    QFETCH(bool, locked);
    QFETCH(bool, startingUp);
    QFETCH(QString, frontCreator);
    QFETCH(QString, frontName);
    QFETCH(QString, storedCreator);
    QFETCH(QString, storedName);

    m_prefs.SetTargetProcessCreator(QStringLiteral("BOBO"));
    m_prefs.SetTargetProcessname(QStringLiteral("Writer"));
    m_prefs.SetLinkLocked(locked);
    m_startingUp = startingUp;
    m_scripts->results.insert(QStringLiteral("getFrontprocess"), frontCreator);
    m_scripts->results.insert(QStringLiteral("getFrontprocessname"), frontName);

    // Starts the lookup of the program in front. The checks below rely on its started scripts
    // having answered by the time finishStarted returns.
    m_link->Event_Deactivate();
    m_scripts->finishStarted();

    QCOMPARE(m_prefs.GetTargetProcessCreator(), storedCreator);
    QCOMPARE(m_prefs.GetTargetProcessName(), storedName);
    QCOMPARE(m_prefs.GetLinkLocked(), locked);
    // The busy text comes before the scripts run; both windows show the name after them.
    const QStringList tracked = {QStringLiteral("phrase:busy"), QStringLiteral("script:getFrontprocess()"),
                                 QStringLiteral("script:getFrontprocessname()"), QStringLiteral("phrase:show"),
                                 QStringLiteral("head:show")};
    // Locked or starting up, nothing at all happens; otherwise the full sequence runs.
    QCOMPARE(m_log, locked || startingUp ? QStringList() : tracked);
}

void TargetLinkTest::trackingOvertakenIsDropped()
{
    m_scripts->results.insert(QStringLiteral("getFrontprocessname"), QStringLiteral("Mousepad"));
    m_link->Event_Deactivate();
    // A second deactivation starts a second lookup before the first one has answered.
    m_link->Event_Deactivate();
    m_scripts->finishStarted();

    QCOMPARE(m_prefs.GetTargetProcessName(), QStringLiteral("Mousepad"));
    // Only the newer lookup's scripts answered: the windows show the name once.
    QCOMPARE(m_scripts->calls.size(), 4);
    QCOMPARE(m_log.count(QStringLiteral("phrase:show")), 1);
    QCOMPARE(m_log.count(QStringLiteral("head:show")), 1);
}

void TargetLinkTest::trackingAnsweredAfterLockKeepsTarget()
{
    m_prefs.SetTargetProcessname(QStringLiteral("Writer"));
    m_scripts->results.insert(QStringLiteral("getFrontprocessname"), QStringLiteral("Mousepad"));
    m_link->Event_Deactivate();
    // The lock comes while the lookup is still outstanding. Its answer arrives afterwards and must
    // not replace "Writer".
    m_link->ToggleLinkLock();
    m_scripts->finishStarted();

    QCOMPARE(m_prefs.GetTargetProcessName(), QStringLiteral("Writer"));
    // The busy text gives way all the same.
    QVERIFY(m_log.endsWith(QStringLiteral("head:show")));
    QVERIFY(m_log.contains(QStringLiteral("phrase:show")));
}

void TargetLinkTest::transfer_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("script");

    // "ConectCustom" with one n is the value that selects the custom route. The rows show that the
    // connection is compared regardless of case.
    const QString custom = QStringLiteral("ConectCustom");
    const QString generic = QStringLiteral("ConnectGeneric");
    QTest::newRow("MSWD custom") << QStringLiteral("MSWD") << custom << QStringLiteral("setSelectionMSWD");
    QTest::newRow("mswd, custom in other case") << QStringLiteral("mswd") << QStringLiteral("conectcustom")
                                                << QStringLiteral("setSelectionMSWD");
    // For C#+A the custom connection has a script of its own, while the generic one falls back to
    // the plain paste script.
    QTest::newRow("C#+A custom") << QStringLiteral("C#+A") << custom << QStringLiteral("setSelectionRT65");
    QTest::newRow("c#+a generic") << QStringLiteral("c#+a") << generic << QStringLiteral("setSelectionWithPaste");
    // BOBO has no custom script, so it uses the paste script under either connection.
    QTest::newRow("BOBO custom") << QStringLiteral("BOBO") << custom << QStringLiteral("setSelectionWithPaste");
    QTest::newRow("BOBO generic") << QStringLiteral("bobo") << generic << QStringLiteral("setSelectionWithPaste");
    // Under the generic connection MSWD keeps a paste script of its own.
    QTest::newRow("MSWD generic") << QStringLiteral("MSWD") << generic << QStringLiteral("setSelectionWithPasteMSWD");
    // Only the stored one-n spelling selects the custom connection.
    QTest::newRow("MSWD, custom spelled right") << QStringLiteral("MSWD") << QStringLiteral("ConnectCustom")
                                                << QStringLiteral("setSelectionWithPasteMSWD");
    // Without a creator the plain paste script runs, whatever the connection.
    QTest::newRow("no creator, custom") << QString() << custom << QStringLiteral("setSelectionWithPaste");
    QTest::newRow("editor, empty connection") << QString() << QString() << QStringLiteral("setSelectionWithPaste");
}

void TargetLinkTest::transfer()
{
    QFETCH(QString, creator);
    QFETCH(QString, connection);
    QFETCH(QString, script);

    m_prefs.SetTargetProcessCreator(creator);
    m_prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    m_prefs.SetConnectionType(connection);
    // The clipboard starts with other text, so the final check shows that the transfer replaced
    // it.
    m_test.clipboard.setText(QStringLiteral("vorher"));

    // The transfer starts here; seeTransfersThrough runs it to its end before the checks.
    QCOMPARE(m_link->TransferSentence(kText), 0);
    QVERIFY(seeTransfersThrough(*m_link, m_scripts.get()));

    // Every route goes by this program's clipboard into the stored target's window, the
    // word processors' own insertion too: a tool serving the text itself would offer it
    // under rich-text formats, and the target's window is known only by its name.
    QCOMPARE(m_scripts->calls.size(), 2);
    QCOMPARE(m_scripts->calls.first().name, script);
    QCOMPARE(m_scripts->calls.first().arguments, QStringList{QStringLiteral("Mousepad")});
    // No text is piped to the script, because the text travels by the clipboard.
    QCOMPARE(m_scripts->calls.first().input, QByteArray());
    // The keys go to the window the script brought forward, once more checked to be in
    // front, and only that window's program is asked whether it fetched the text.
    QCOMPARE(m_scripts->calls.last().name, QStringLiteral("sendPasteKeys"));
    QCOMPARE(m_scripts->calls.last().arguments, (QStringList{QStringLiteral("0x3a00007"), QStringLiteral("Mousepad")}));
    QVERIFY(!m_test.clipboard.askedFor.isEmpty());
    // Every clipboard request recorded came from that one window.
    QVERIFY(std::all_of(m_test.clipboard.askedFor.cbegin(), m_test.clipboard.askedFor.cend(),
                        [](quint32 window) { return window == 0x3a00007; }));
    QCOMPARE(m_test.clipboard.text(), kText);
    // The clipboard is no longer marked held once the transfer is done.
    QVERIFY(!m_test.clipboard.held);
    // A successful transfer shows no message.
    QVERIFY(m_test.messages.shown.isEmpty());
}

void TargetLinkTest::failedTransferIsReported_data()
{
    QTest::addColumn<QString>("windowAnswer");
    QTest::addColumn<QString>("keysAnswer");
    QTest::addColumn<QByteArray>("sessionVariable");
    QTest::addColumn<QByteArray>("sessionValue");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("message");

    const QString onClipboard =
        QStringLiteral(" Der Text liegt in der Zwischenablage; fügen Sie ihn im Dokument mit Strg+V ein.");
    const QString notOpen = QStringLiteral("Die Zielanwendung „Mousepad“ ist nicht geöffnet.");
    const QString wayland = QStringLiteral(
        "In einer Wayland-Sitzung kann dieses Programm die Fenster anderer Programme weder sehen noch erreichen; "
        "die automatische Übernahme braucht eine X11-Sitzung (etwa „GNOME on Xorg“, bei der Anmeldung zu wählen). "
        "Der Text liegt in der Zwischenablage; fügen Sie ihn in „Mousepad“ mit Strg+V ein oder ziehen Sie ihn mit "
        "der Maus hinüber.");
    const QString sent = QStringLiteral("sent");
    const QString notHandedOver =
        QStringLiteral("Der Text ließ sich nicht an die Zielanwendung „Mousepad“ übergeben.") + onClipboard;
    // "missing": no window of the target was found.
    QTest::newRow("no window") << QStringLiteral("missing") << sent << QByteArray("XDG_SESSION_TYPE") << QByteArray()
                               << QString() << notOpen + onClipboard;
    // "inactive": a window was found but could not be brought to the front.
    QTest::newRow("not activated")
        << QStringLiteral("inactive") << sent << QByteArray("XDG_SESSION_TYPE") << QByteArray() << QString()
        << QStringLiteral("Das Fenster der Zielanwendung „Mousepad“ ließ sich nicht nach vorn holen.") + onClipboard;
    // No session type known: the message of an X11 session. The runner gives nothing for a script that failed, timed out or is missing.
    QTest::newRow("script failed") << QString() << sent << QByteArray("XDG_SESSION_TYPE") << QByteArray()
                                   << QString() << notHandedOver;
    // An answer the link does not know is treated like a failed script.
    QTest::newRow("unknown answer") << QStringLiteral("Mousepad") << sent << QByteArray("XDG_SESSION_TYPE")
                                    << QByteArray() << QString() << notHandedOver;
    // "active" without a window id gives the keys nowhere to go.
    QTest::newRow("in front, but no window named")
        << QStringLiteral("active") << sent << QByteArray("XDG_SESSION_TYPE") << QByteArray() << QString()
        << notHandedOver;
    // An empty answer from the keys script counts as keys not sent.
    QTest::newRow("keys not sent") << QStringLiteral("active 0x3a00007") << QString() << QByteArray("XDG_SESSION_TYPE")
                                   << QByteArray() << QString() << notHandedOver;
    // A dialog of the target came to the front instead of the document, or came
    // between it and the keys; the keys would have pasted into it.
    const QString covered =
        QStringLiteral("Vor dem Dokument der Zielanwendung „Mousepad“ ist ein anderes Fenster von ihr geöffnet, "
                       "etwa ein Dialog; der Text wurde deshalb nicht eingefügt.")
        + onClipboard;
    // "covered" is handled the same way whether the window script or the keys script reports it.
    QTest::newRow("a dialog in front") << QStringLiteral("covered") << sent << QByteArray("XDG_SESSION_TYPE")
                                       << QByteArray() << QString() << covered;
    QTest::newRow("a dialog in front before the keys")
        << QStringLiteral("active 0x3a00007") << QStringLiteral("covered") << QByteArray("XDG_SESSION_TYPE")
        << QByteArray() << QString() << covered;
    // She worked on: no keys went.
    QTest::newRow("another program in front when the keys were due")
        << QStringLiteral("active 0x3a00007") << QStringLiteral("elsewhere") << QByteArray("XDG_SESSION_TYPE")
        << QByteArray() << QString()
        << QStringLiteral("Während der Übergabe stand ein anderes Fenster vorn, etwa weil Sie hineingeklickt "
                          "haben; der Text wurde deshalb nicht in „Mousepad“ eingefügt.")
            + onClipboard;
    // "held" from the keys script gives its own message.
    QTest::newRow("a modifier key held through the keys' wait")
        << QStringLiteral("active 0x3a00007") << QStringLiteral("held") << QByteArray("XDG_SESSION_TYPE")
        << QByteArray() << QString()
        << QStringLiteral("Während der Übergabe hielten Sie eine Taste wie Umschalt, Strg oder Alt gedrückt; der "
                          "Text wurde deshalb nicht in „Mousepad“ eingefügt.")
            + onClipboard;
    // An explicit x11 session gives the same message as an unknown one.
    QTest::newRow("X11 session") << QStringLiteral("missing") << sent << QByteArray("XDG_SESSION_TYPE")
                                 << QByteArray("x11") << QString() << notOpen + onClipboard;
    // Under Wayland the target's windows cannot be seen, but its process can.
    QTest::newRow("Wayland, the program runs") << QStringLiteral("missing") << sent << QByteArray("XDG_SESSION_TYPE")
                                               << QByteArray("wayland") << QStringLiteral("running") << wayland;
    // WAYLAND_DISPLAY alone marks a Wayland session. A program reported closed gets the plain "not
    // open" message, even though the window script's answer was empty.
    QTest::newRow("Wayland, the program is closed")
        << QString() << sent << QByteArray("WAYLAND_DISPLAY") << QByteArray("wayland-0") << QStringLiteral("closed")
        << notOpen + onClipboard;
    // isRunning answered nothing, so it is not known whether the program runs, and the message
    // names both possibilities.
    QTest::newRow("Wayland, not known whether it runs")
        << QStringLiteral("missing") << sent << QByteArray("XDG_SESSION_TYPE") << QByteArray("wayland") << QString()
        << QStringLiteral("Die Zielanwendung „Mousepad“ ist nicht geöffnet, oder dieses Programm kann sie nicht "
                          "erreichen. ")
            + wayland;
}

void TargetLinkTest::failedTransferIsReported()
{
    QFETCH(QString, windowAnswer);
    QFETCH(QString, keysAnswer);
    QFETCH(QByteArray, sessionVariable);
    QFETCH(QByteArray, sessionValue);
    QFETCH(QString, running);
    QFETCH(QString, message);

    // The first guard clears both session variables, so the host's session does not leak in; the
    // second then sets the row's one. The guards are undone in reverse order, which leaves the
    // host's values as they were.
    const EnvironmentGuard session{{"WAYLAND_DISPLAY", {}}, {"XDG_SESSION_TYPE", {}}};
    const EnvironmentGuard row{{sessionVariable.constData(), sessionValue}};
    m_prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    m_scripts->results.insert(QStringLiteral("setSelectionWithPaste"), windowAnswer);
    m_scripts->results.insert(QStringLiteral("sendPasteKeys"), keysAnswer);
    m_scripts->results.insert(QStringLiteral("isRunning"), running);
    teacherInProgram();

    QCOMPARE(m_link->TransferSentence(kText), 0);
    QVERIFY(seeTransfersThrough(*m_link, m_scripts.get()));

    // Exactly one message per failed transfer, with one "ok" button.
    QCOMPARE(m_test.messages.shown.size(), 1);
    const ShownMessage& shown = m_test.messages.shown.first();
    QCOMPARE(shown.kind, QStringLiteral("ok"));
    QCOMPARE(shown.header, QStringLiteral("Text nicht übernommen"));
    QCOMPARE(shown.text, message);
    // Every failure leaves the text on the clipboard for pasting by hand.
    QCOMPARE(m_test.clipboard.text(), kText);
    // Whether the program runs is asked only where its windows cannot be seen.
    QCOMPARE(m_log.contains(QStringLiteral("script:isRunning(Mousepad)")), !sessionValue.startsWith("x")
                 && !sessionValue.isEmpty());
}

void TargetLinkTest::textHandedOverDuringMessageWaitsForIt()
{
    m_prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    m_scripts->results.insert(QStringLiteral("setSelectionWithPaste"), QStringLiteral("missing"));
    const QString second = QStringLiteral("Zweiter Text");
    qsizetype scriptsWhileShown = -1;
    // Runs while a message is up. The guard on scriptsWhileShown keeps the second message from
    // starting a third transfer.
    m_test.messages.onShow = [&](const ShownMessage&) {
        if (scriptsWhileShown >= 0)
            return;
        // The teacher clicks "Übernehmen" again while the message is open.
        QCOMPARE(m_link->TransferSentence(second), 0);
        // A short turn of the event loop gives any waiting work the chance to run before the
        // scripts are counted.
        QTest::qWait(20);
        scriptsWhileShown = m_scripts->calls.size();
        // The second text has not taken the clipboard from the first while the message stands.
        QCOMPARE(m_test.clipboard.text(), kText);
    };

    QCOMPARE(m_link->TransferSentence(kText), 0);
    QVERIFY(seeTransfersThrough(*m_link, m_scripts.get()));

    // Nothing ran while the message stood; the second text followed once the message was
    // answered, with its own message.
    QCOMPARE(scriptsWhileShown, 1);
    // One script for each text, and one message each.
    QCOMPARE(m_scripts->calls.size(), 2);
    QCOMPARE(m_test.messages.shown.size(), 2);
    // The second text ends up on the clipboard after its own failure.
    QCOMPARE(m_test.clipboard.text(), second);
}

// She clicks into the name field in the very moment the paste keys go: they reach this
// program instead of the target, and put nothing into the field.
void TargetLinkTest::pasteKeysReachingThisProgramPasteNothing()
{
    m_prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    m_scripts->results.insert(QStringLiteral("setSelectionWithPaste"), QStringLiteral("active 0x3a00007"));
    m_scripts->results.insert(QStringLiteral("sendPasteKeys"), QStringLiteral("sent"));
    QLineEdit field;
    field.show();
    // The system clipboard holds the text, so a paste that reached the field would fill it.
    QGuiApplication::clipboard()->setText(kText);
    // onStart is called with the name of each script as it starts. Pressing Ctrl+V in the field
    // when the keys script starts makes the keys land in this program.
    m_scripts->onStart = [&field](const QString& name) {
        if (name == QLatin1String("sendPasteKeys"))
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    };
    teacherInProgram();

    QCOMPARE(m_link->TransferSentence(kText), 0);
    QVERIFY(seeTransfersThrough(*m_link, m_scripts.get()));

    // The field stays empty: the keys arriving here pasted nothing.
    QCOMPARE(field.text(), QString());
    QCOMPARE(m_test.messages.shown.size(), 1);
    QVERIFY(m_test.messages.shown.first().text.startsWith(
        QStringLiteral("Während der Übergabe stand ein anderes Fenster vorn")));
    // The text stays on the clipboard for pasting by hand.
    QCOMPARE(m_test.clipboard.text(), kText);
}

void TargetLinkTest::textsWaitingBehindFollowOrJoin_data()
{
    // How the keys of each transfer ended, and what became of three texts handed over
    // one right after the other.
    QTest::addColumn<QString>("keysAnswer");
    QTest::addColumn<QStringList>("scriptsRun");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("onClipboard");

    // Each request brings the target forward as she makes it; a text that waited behind
    // another only looks whether it is still in front.
    const QString window = QStringLiteral("script:setSelectionWithPaste(Mousepad)");
    const QString behind = QStringLiteral("script:setSelectionWithPaste(Mousepad|--in-front)");
    const QString keys = QStringLiteral("script:sendPasteKeys(0x3a00007|Mousepad)");
    // The three requests each run the window script at once. Then come the keys for the first
    // text, and for each later text an --in-front check followed by its keys, with "Drei" left on
    // the clipboard last.
    QTest::newRow("all pasted") << QStringLiteral("sent") << QStringList{window, window, window, keys, behind, keys, behind, keys}
                                << QStringList() << QStringLiteral("Drei");
    // Each would bring the target forward over the program she went to, or take the
    // clipboard from the text its message speaks of: one message, and the texts together
    // in the order handed over, whatever the reason.
    const QString together = QStringLiteral(" Sie liegen in der Reihenfolge ihrer Übernahme in der Zwischenablage; "
                                            "fügen Sie sie im Dokument mit Strg+V ein.");
    // Once the first keys fail, the two texts behind get no script at all.
    QTest::newRow("another program in front")
        << QStringLiteral("elsewhere") << QStringList{window, window, window, keys}
        << QStringList{QStringLiteral("Während der Übergabe stand ein anderes Fenster vorn, etwa weil Sie "
                                      "hineingeklickt haben; die 3 Texte wurden deshalb nicht in „Mousepad“ "
                                      "eingefügt.")
                       + together}
        << QStringLiteral("EinsZweiDrei");
    QTest::newRow("a modifier key held")
        << QStringLiteral("held") << QStringList{window, window, window, keys}
        << QStringList{QStringLiteral("Während der Übergabe hielten Sie eine Taste wie Umschalt, Strg oder Alt "
                                      "gedrückt; die 3 Texte wurden deshalb nicht in „Mousepad“ eingefügt.")
                       + together}
        << QStringLiteral("EinsZweiDrei");
    // "covered" speaks of the first text and counts the 2 that came after it.
    QTest::newRow("a dialog of the target in front")
        << QStringLiteral("covered") << QStringList{window, window, window, keys}
        << QStringList{QStringLiteral("Vor dem Dokument der Zielanwendung „Mousepad“ ist ein anderes Fenster von "
                                      "ihr geöffnet, etwa ein Dialog; der Text wurde deshalb nicht eingefügt. Auch "
                                      "die 2 Texte, die Sie danach übernommen haben, wurden nicht eingefügt.")
                       + together}
        << QStringLiteral("EinsZweiDrei");
}

void TargetLinkTest::textsWaitingBehindFollowOrJoin()
{
    QFETCH(QString, keysAnswer);
    QFETCH(QStringList, scriptsRun);
    QFETCH(QStringList, messages);
    QFETCH(QString, onClipboard);
    m_prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    m_scripts->results.insert(QStringLiteral("sendPasteKeys"), keysAnswer);
    teacherInProgram();

    // Three requests back to back, before any of them is seen through.
    for (const char* text : {"Eins", "Zwei", "Drei"})
        QCOMPARE(m_link->TransferSentence(QLatin1String(text)), 0);
    QVERIFY(seeTransfersThrough(*m_link, m_scripts.get()));

    // filter keeps only the script lines and drops the window updates.
    QCOMPARE(m_log.filter(QStringLiteral("script:")), scriptsRun);
    QStringList shown;
    for (const ShownMessage& message : std::as_const(m_test.messages.shown))
        shown.append(message.text);
    QCOMPARE(shown, messages);
    // The texts are joined with nothing between them, in the order handed over.
    QCOMPARE(m_test.clipboard.text(), onClipboard);
    QVERIFY(!m_test.clipboard.held);
}

void TargetLinkTest::unplacedTextGetsNoKeys_data()
{
    QTest::addColumn<int>("takesAnswered");
    QTest::addColumn<bool>("takenByAnother");
    QTest::addColumn<QStringList>("scripts");

    // What is on the clipboard is another program's: the paste keys would paste it.
    QTest::newRow("not set") << 0 << false << QStringList();
    // With one take answered but the clipboard taken by another program, the window script runs
    // and sendPasteKeys never does.
    QTest::newRow("not taken back from another program")
        << 1 << true << QStringList{QStringLiteral("setSelectionWithPaste")};
}

// The display did not let the text onto the clipboard in time (another client held it).
void TargetLinkTest::unplacedTextGetsNoKeys()
{
    QFETCH(int, takesAnswered);
    QFETCH(bool, takenByAnother);
    QFETCH(QStringList, scripts);
    m_prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    // Sets how many clipboard takes are answered and whether another program takes the clipboard.
    m_test.clipboard.takesAnswered = takesAnswered;
    m_test.clipboard.taken = takenByAnother;

    QCOMPARE(m_link->TransferSentence(kText), 0);
    QVERIFY(seeTransfersThrough(*m_link, m_scripts.get()));

    QStringList run;
    for (const ScriptCall& call : std::as_const(m_scripts->calls))
        run.append(call.name);
    QCOMPARE(run, scripts);
    QCOMPARE(m_test.messages.shown.size(), 1);
    QCOMPARE(m_test.messages.shown.first().header, QStringLiteral("Text nicht übernommen"));
    QCOMPARE(m_test.messages.shown.first().text,
             QStringLiteral("Der Text ließ sich nicht in die Zwischenablage legen: Die Grafikoberfläche (X-Server) "
                            "antwortete nicht rechtzeitig, etwa weil ein anderes Programm sie blockierte. An die "
                            "Zielanwendung „Mousepad“ wurde deshalb nichts übergeben. Mit „Text in die "
                            "Zwischenablage“ legen Sie ihn hinein und fügen ihn dann im Dokument mit Strg+V ein."));
    // The one button offers to put the text on the clipboard by hand.
    QCOMPARE(m_test.messages.shown.first().buttons, QStringList{QStringLiteral("Text in die Zwischenablage")});
    // Even after this failure the clipboard is no longer marked held.
    QVERIFY(!m_test.clipboard.held);
}

void TargetLinkTest::transferWithoutTarget_data()
{
    QTest::addColumn<QString>("chosenFile");
    QTest::addColumn<QString>("chosenCreator");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QStringList>("log");

    // The last part of the chosen path becomes the stored name, and the creator is looked up for
    // it before the windows show it.
    QTest::newRow("editor chosen")
        << QStringLiteral("/usr/bin/mousepad") << QString() << QStringLiteral("mousepad")
        << QStringList{QStringLiteral("script:getCreatorToProcName(mousepad)"), QStringLiteral("phrase:show"),
                       QStringLiteral("script:setSelectionWithPaste(mousepad)"),
                       QStringLiteral("script:sendPasteKeys(0x3a00007|mousepad)")};
    // Choosing this program stores it together with its creator, and the text is still pasted into
    // it.
    QTest::newRow("this program chosen")
        << QStringLiteral("/opt/app/bin/zarazavur") << QStringLiteral("QXMb") << QStringLiteral("zarazavur")
        << QStringList{QStringLiteral("script:getCreatorToProcName(zarazavur)"), QStringLiteral("phrase:show"),
                       QStringLiteral("script:setSelectionWithPaste(zarazavur)"),
                       QStringLiteral("script:sendPasteKeys(0x3a00007|zarazavur)")};
    // A desktop entry stands for the program whose windows it opens.
    const QString entry = QDir(m_appFolder.path()).filePath(QStringLiteral("writer.desktop"));
    QFile entryFile(entry);
    QVERIFY(entryFile.open(QIODevice::WriteOnly));
    // StartupWMClass gives the stored name, not Name or Exec.
    entryFile.write("[Desktop Entry]\nType=Application\nName=Writer\nExec=lowriter %U\n"
                    "StartupWMClass=libreoffice-writer\n");
    entryFile.close();
    QTest::newRow("desktop entry chosen")
        << entry << QString() << QStringLiteral("libreoffice-writer")
        << QStringList{QStringLiteral("script:getCreatorToProcName(libreoffice-writer)"),
                       QStringLiteral("phrase:show"), QStringLiteral("script:setSelectionWithPaste(libreoffice-writer)"),
                       QStringLiteral("script:sendPasteKeys(0x3a00007|libreoffice-writer)")};
    // The text waits on the clipboard; no paste goes to a program nobody named.
    QTest::newRow("dialog cancelled") << QString() << QString() << QString() << QStringList();
}

void TargetLinkTest::transferWithoutTarget()
{
    QFETCH(QString, chosenFile);
    QFETCH(QString, chosenCreator);
    QFETCH(QString, storedName);
    QFETCH(QStringList, log);

    // The cancelled row queues no file, so the file dialog gives nothing back.
    if (!chosenFile.isEmpty())
        m_test.files.openAnswers.enqueue(chosenFile);
    m_scripts->results.insert(QStringLiteral("getCreatorToProcName"), chosenCreator);

    QCOMPARE(m_link->TransferSentence(kText), 0);
    QVERIFY(seeTransfersThrough(*m_link, m_scripts.get()));

    QCOMPARE(m_test.messages.shown.size(), 1);
    const ShownMessage& message = m_test.messages.shown.first();
    QCOMPARE(message.kind, QStringLiteral("ok"));
    QCOMPARE(message.header, QStringLiteral("Bitte Zielanwendung öffnen"));
    QCOMPARE(message.text, QStringLiteral("Bitte wählen Sie nun das Programm aus, mit welchem Sie Ihr "
                                          "Zeugnisformular erstellen wollen bzw. erstellt haben."));
    QCOMPARE(m_test.files.openRequests.size(), 1);
    const OpenFileRequest& dialog = m_test.files.openRequests.first();
    QCOMPARE(dialog.title, QStringLiteral("Zielanwendung wählen..."));
    QCOMPARE(dialog.prompt, QStringLiteral("Bitte wählen Sie das Programm aus, mit welchem Sie die Zeugnisse schreiben:"));
    // The dialog opens in the system's applications folder and offers desktop entries first.
    QCOMPARE(dialog.startFolder, QStringLiteral("/usr/share/applications"));
    QCOMPARE(dialog.filter, QStringLiteral("Programme (*.desktop);;Alle Dateien (*)"));
    QCOMPARE(m_log, log);
    QCOMPARE(m_test.clipboard.text(), kText);

    const bool chosen = !chosenFile.isEmpty();
    QCOMPARE(m_prefs.GetTargetProcessName(), storedName);
    QCOMPARE(m_prefs.GetTargetProcessCreator(), chosenCreator);
    // A choice locks the link; a cancelled dialog leaves it open.
    QCOMPARE(m_prefs.GetLinkLocked(), chosen);
    QCOMPARE(m_phraseWindow->LockBevelButton()->isChecked(), chosen);
    // Red is the closed-lock picture. Without a choice the phrase window's button has no icon.
    QCOMPARE(iconColour(m_phraseWindow->LockBevelButton()), chosen ? QColor(Qt::red) : QColor());
    // The head-grade windows learn of the choice at the next tracking or toggle.
    QVERIFY(m_headWindow->LockBevelButton()->icon().isNull());
}

void TargetLinkTest::lockFollowsInEveryWindow()
{
    TestTargetWindow secondHead(QStringLiteral("head2"), &m_log);
    const QList<QAbstractButton*> buttons = {m_phraseWindow->LockBevelButton(), m_headWindow->LockBevelButton(),
                                             secondHead.LockBevelButton()};
    // The test connects each button's click to ToggleLinkLock, so every toggle goes through the
    // link.
    for (QAbstractButton* button : buttons)
        connect(button, &QAbstractButton::clicked, this, [this] { m_link->ToggleLinkLock(); });

    // Clicking one window's button once locks the link, and all three windows follow, the one made
    // in this test too.
    m_headWindow->LockBevelButton()->click();
    QVERIFY(m_prefs.GetLinkLocked());
    for (QAbstractButton* button : buttons) {
        QVERIFY(button->isChecked());
        QCOMPARE(iconColour(button), QColor(Qt::red));
    }

    // A click in another window undoes the lock for all of them.
    secondHead.LockBevelButton()->click();
    QVERIFY(!m_prefs.GetLinkLocked());
    for (QAbstractButton* button : buttons) {
        QVERIFY(!button->isChecked());
        QCOMPARE(iconColour(button), QColor(Qt::green));
    }
    // Toggling runs no script and stores no target.
    QVERIFY(m_scripts->calls.isEmpty());
    QCOMPARE(m_prefs.GetTargetProcessName(), QString());
}

void TargetLinkTest::choosingFromProgramList_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("otherFile");
    QTest::addColumn<QString>("storedName");

    // The list offers "Texteditor Mousepad" (row 0) and "Textverarbeitung" (row 1).
    QTest::newRow("text editor") << 0 << QString() << QStringLiteral("Mousepad");
    QTest::newRow("word processor") << 1 << QString() << QStringLiteral("libreoffice-writer");
    // kOtherFile opens the file dialog, and the file's last path part becomes the name.
    QTest::newRow("any other file") << int(ProgramChoiceSeam::kOtherFile) << QStringLiteral("/usr/bin/abiword")
                                    << QStringLiteral("abiword");
    // If the file dialog is cancelled after "other file", nothing is stored.
    QTest::newRow("other file cancelled") << int(ProgramChoiceSeam::kOtherFile) << QString() << QString();
    // -1 cancels the list itself, and no file dialog opens.
    QTest::newRow("cancelled") << -1 << QString() << QString();
}

void TargetLinkTest::choosingFromProgramList()
{
    QFETCH(int, answer);
    QFETCH(QString, otherFile);
    QFETCH(QString, storedName);

    // The desktop's applications folders, as QStandardPaths finds them.
    QTemporaryDir data;
    const QString applications = data.filePath(QStringLiteral("system/applications"));
    QVERIFY(QDir().mkpath(applications));
    // settings.desktop carries NoDisplay=true and is left out of the offer. The writer entry is
    // offered under its Name[de] value.
    for (const auto& [file, keys] :
         {std::pair{"writer.desktop", "Name=Writer\nName[de]=Textverarbeitung\nExec=lowriter\n"
                                      "StartupWMClass=libreoffice-writer"},
          {"org.xfce.mousepad.desktop", "Name=Texteditor Mousepad\nIcon=org.xfce.mousepad\nExec=mousepad %F"},
          {"settings.desktop", "Name=Einstellungen\nExec=settings\nNoDisplay=true"}}) {
        QFile entry(QDir(applications).filePath(QLatin1String(file)));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QByteArray("[Desktop Entry]\nType=Application\n") + keys + '\n');
    }
    // XDG_DATA_DIRS points at "system", so the entries under it are found. XDG_DATA_HOME points at
    // a folder that was never created, which keeps the user's own entries out.
    const EnvironmentGuard folders{{"XDG_DATA_HOME", data.filePath(QStringLiteral("home")).toUtf8()},
                                   {"XDG_DATA_DIRS", data.filePath(QStringLiteral("system")).toUtf8()}};
    m_test.programs.answers.enqueue(answer);
    if (!otherFile.isEmpty())
        m_test.files.openAnswers.enqueue(otherFile);

    const bool chosen = m_link->SelectTargetApp();

    QCOMPARE(m_test.programs.titles, QStringList{QStringLiteral("Zielanwendung wählen...")});
    QStringList offered;
    for (const ProgramEntry& program : std::as_const(m_test.programs.offered))
        offered.append(program.name + QLatin1Char('|') + program.icon);
    // The writer entry has no Icon key, so its icon is empty.
    QCOMPARE(offered, (QStringList{QStringLiteral("Texteditor Mousepad|org.xfce.mousepad"),
                                   QStringLiteral("Textverarbeitung|")}));
    // Only asking for any other file opens the file dialog.
    QCOMPARE(m_test.files.openRequests.size(), answer == ProgramChoiceSeam::kOtherFile ? 1 : 0);
    // Returns true only when a name was stored.
    QCOMPARE(chosen, !storedName.isEmpty());
    // The stored name is the one tracking sees for the program's windows.
    QCOMPARE(m_prefs.GetTargetProcessName(), storedName);
    QCOMPARE(m_prefs.GetLinkLocked(), chosen);
}

void TargetLinkTest::choosingByScript_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("chosenCreator");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("creator");

    // The creator passed in is "vorher"; it stays when nothing was chosen.
    QTest::newRow("editor") << QStringLiteral("Mousepad") << QString() << true << QString();
    QTest::newRow("this program") << QStringLiteral("zarazavur") << QStringLiteral("QXMb") << true
                                  << QStringLiteral("QXMb");
    // The report program's creator makes the choice rejected, yet both the name and the creator
    // are still handed back.
    QTest::newRow("report program") << QStringLiteral("Kobalund") << QStringLiteral("qxmg") << false
                                    << QStringLiteral("qxmg");
    // Nothing chosen: the creator passed in stays, while the name becomes empty.
    QTest::newRow("nothing chosen") << QString() << QStringLiteral("QXMb") << false << QStringLiteral("vorher");
}

void TargetLinkTest::choosingByScript()
{
    QFETCH(QString, chosen);
    QFETCH(QString, chosenCreator);
    QFETCH(bool, accepted);
    QFETCH(QString, creator);

    m_scripts->results.insert(QStringLiteral("ChooseApp"), chosen);
    m_scripts->results.insert(QStringLiteral("getCreatorToProcName"), chosenCreator);
    QString name = QStringLiteral("vorher");
    QString creatorOut = QStringLiteral("vorher");

    QCOMPARE(m_link->chooseTargetProcessNameAndCreator(name, creatorOut), accepted);
    QCOMPARE(name, chosen);
    QCOMPARE(creatorOut, creator);
    // A choice made this way is only handed back, never stored.
    QCOMPARE(m_prefs.GetTargetProcessName(), QString());
    QCOMPARE(m_prefs.GetLinkLocked(), false);
}

// Returns a new test object that the caller owns and runs.
QObject* makeTargetLinkTest()
{
    return new TargetLinkTest;
}

#include "TargetLinkTest.moc"
