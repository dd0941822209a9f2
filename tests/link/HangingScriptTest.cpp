/*
 * Runs TargetLink's front-process lookup through real bash scripts kept in a temporary application
 * folder, with a test window that writes its busy and show states into m_log. Each test writes
 * getFrontprocessname.sh, builds the link with makeLink and calls Event_Deactivate. It then checks
 * the log, the stored target name and the marker files the script leaves behind. init must run
 * before writeScript, because the scripts go under the folder it sets, and cleanup drops the link
 * before the runner that was handed to it.
 */
#include "TestPlatform.h"
#include "TestTargetWindow.h"
#include "foundation/PreferencesClass.h"
#include "link/ProcessScriptRunner.h"
#include "link/TargetLink.h"
#include "platform/AppPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// Target tracking with real scripts that hang or answer late: the program's windows
// must stay usable, and a quit must not wait for the scripts.
class HangingScriptTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hangingScriptKeepsEventLoopRunning();
    void quitEndsHangingScripts();
    void timedOutLookupKeepsTarget();
    void lateAnswerOfOlderFocusChangeIsDropped();

private:
    void writeScript(const QString& name, const QByteArray& body);
    void makeLink(int timeoutMs = ProcessScriptRunner::kDefaultTimeoutMs);
    QString marker(const QString& name) const { return m_appFolder.filePath(name); }

    QTemporaryDir m_appFolder;
    QStringList m_log;
    TestPlatform m_test;
    PreferencesClass m_prefs;
    std::unique_ptr<ProcessScriptRunner> m_scripts;
    std::unique_ptr<TargetLink> m_link;
    std::unique_ptr<TestTargetWindow> m_phraseWindow;
};

void HangingScriptTest::init()
{
    QVERIFY(m_appFolder.isValid());
    QVERIFY(QDir(m_appFolder.path()).mkpath(QStringLiteral("Resources")));
    // Scripts are found through AppPaths, so the Resources folder has to exist before writeScript
    // puts files there.
    AppPaths::setApplicationFolder(m_appFolder.path());
    m_log.clear();
    m_prefs = PreferencesClass();
    m_prefs.SetTargetProcessname(QStringLiteral("Writer"));
    m_phraseWindow = std::make_unique<TestTargetWindow>(QStringLiteral("phrase"), &m_log, true);
    // getFrontprocess.sh is written empty, so it exits at once with no output; only
    // getFrontprocessname.sh changes from test to test.
    writeScript(QStringLiteral("getFrontprocess"), QByteArray());
}

void HangingScriptTest::cleanup()
{
    // The link got a raw pointer to m_scripts through its Platform, so it has to be destroyed
    // first.
    m_link.reset();
    m_scripts.reset();
    m_phraseWindow.reset();
    AppPaths::setApplicationFolder(QString());
}

void HangingScriptTest::writeScript(const QString& name, const QByteArray& body)
{
    QFile file(AppPaths::resourceFile(name + QStringLiteral(".sh")));
    file.remove();
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script changes into the parent of Resources, so the files it touches, such as started or
    // late, appear where marker() looks.
    file.write("#!/bin/bash\ncd \"$(dirname \"$0\")/..\"\n" + body + "\n");
    file.close();
    // Adds the owner's execute bit so the file can run through its #! line.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

void HangingScriptTest::makeLink(int timeoutMs)
{
    m_scripts = std::make_unique<ProcessScriptRunner>(timeoutMs);
    Platform platform = m_test.platform();
    platform.scripts = m_scripts.get();
    m_link = std::make_unique<TargetLink>(platform, m_prefs, [] { return false; });
}

void HangingScriptTest::hangingScriptKeepsEventLoopRunning()
{
    writeScript(QStringLiteral("getFrontprocessname"), "touch started; sleep 30");
    makeLink();
    int ticks = 0;
    QTimer clock;
    connect(&clock, &QTimer::timeout, this, [&ticks] { ++ticks; });
    clock.start(20);

    QElapsedTimer timer;
    timer.start();
    // The script sleeps 30 s, so a return well under 5 s shows that the lookup does not block the
    // caller.
    m_link->Event_Deactivate();
    QVERIFY(timer.elapsed() < 5000);
    QTRY_VERIFY(QFile::exists(marker(QStringLiteral("started"))));
    // Ticks go on counting after the script is known to have started, so the event loop still runs
    // while it hangs; the log shows only busy because no answer ever comes.
    const int ticksWhileHanging = ticks;
    QTRY_VERIFY(ticks > ticksWhileHanging + 5);
    QCOMPARE(m_log, QStringList{QStringLiteral("phrase:busy")});
}

void HangingScriptTest::quitEndsHangingScripts()
{
    // The late child stands for a tool the script waits on: it must not outlive the quit.
    writeScript(QStringLiteral("getFrontprocessname"), "touch started; (sleep 1; touch late) & wait; echo Mousepad");
    makeLink();
    m_link->Event_Deactivate();
    QTRY_VERIFY(QFile::exists(marker(QStringLiteral("started"))));

    QElapsedTimer timer;
    timer.start();
    // Destroying the link has to end the script and its background child: if the child lived on,
    // late would appear one second later, before the 1.5 s wait ends.
    m_link.reset();
    QVERIFY(timer.elapsed() < 5000);
    QTest::qWait(1500);
    QVERIFY(!QFile::exists(marker(QStringLiteral("late"))));
    QCOMPARE(m_prefs.GetTargetProcessName(), QStringLiteral("Writer"));
    QCOMPARE(m_log, QStringList{QStringLiteral("phrase:busy")});
}

void HangingScriptTest::timedOutLookupKeepsTarget()
{
    writeScript(QStringLiteral("getFrontprocessname"), "sleep 1; echo Mousepad");
    // With a 200 ms limit against a 1 s script, the lookup times out, the window goes back from
    // busy to show, and Writer stays the target instead of Mousepad.
    makeLink(200);
    m_link->Event_Deactivate();
    QTRY_COMPARE(m_log.size(), 2);
    QCOMPARE(m_log.last(), QStringLiteral("phrase:show"));
    QCOMPARE(m_prefs.GetTargetProcessName(), QStringLiteral("Writer"));
}

void HangingScriptTest::lateAnswerOfOlderFocusChangeIsDropped()
{
    // The first lookup answers late with the program that was in front before.
    writeScript(QStringLiteral("getFrontprocessname"),
                "if mkdir first 2>/dev/null; then sleep 1; echo Alt; else echo Neu; fi");
    makeLink();
    m_link->Event_Deactivate();
    // The first run makes the directory first and answers Alt after 1 s. The second starts only
    // once first exists, so its mkdir fails and it answers Neu at once. The 1.5 s wait lets Alt
    // arrive, and the target must still be Neu, with the window shown only once.
    QTRY_VERIFY(QFile::exists(marker(QStringLiteral("first"))));
    m_link->Event_Deactivate();

    QTRY_COMPARE(m_prefs.GetTargetProcessName(), QStringLiteral("Neu"));
    QTest::qWait(1500);
    QCOMPARE(m_prefs.GetTargetProcessName(), QStringLiteral("Neu"));
    QCOMPARE(m_log.count(QStringLiteral("phrase:show")), 1);
}

QObject* makeHangingScriptTest()
{
    return new HangingScriptTest;
}

#include "HangingScriptTest.moc"
