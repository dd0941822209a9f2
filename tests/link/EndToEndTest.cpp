#include "TestPlatform.h"
#include "TestTargetWindow.h"
#include "app/AppPaths.h"
#include "app/PreferencesClass.h"
#include "app/QtClipboard.h"
#include "link/ProcessScriptRunner.h"
#include "link/TargetLink.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The whole way on a real X display (xvfb-run and run-on-display.sh): a text editor
// takes the focus from this program and so becomes the target, and a text travels by
// the real clipboard and the real scripts into the editor's document.
class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textArrivesInTrackedEditor_data();
    void textArrivesInTrackedEditor();

private:
    void xdotool(const QStringList& arguments) { tool(QStringLiteral("xdotool"), arguments, QDeadlineTimer(10000)); }
    // Runs a tool to its end, at most until the deadline; its output, trimmed.
    QString tool(const QString& program, const QStringList& arguments, QDeadlineTimer deadline);
    QProcess* startInBackground(const QString& program, const QStringList& arguments);

    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QString m_document;
    QString m_editorWindow;
};

QString EndToEndTest::tool(const QString& program, const QStringList& arguments, QDeadlineTimer deadline)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QProcess* EndToEndTest::startInBackground(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

void EndToEndTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));

    // A home of its own, so the editor starts without remembered sessions or dialogs,
    // and no session bus, so it cannot hand its file to an editor running elsewhere.
    QVERIFY(m_home.isValid());
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_environment.insert(QStringLiteral("HOME"), m_home.path());
    m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = m_home.filePath(QLatin1String(folder));
        QVERIFY(QDir().mkpath(path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QLatin1String(folder), path);
    }

    QVERIFY2(tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                  QDeadlineTimer(5000))
                 .contains(QStringLiteral("window id")),
             "needs a window manager: run through run-on-display.sh");

    // This program's windows carry the class that the creator table knows as 'QXMb'.
    QCoreApplication::setApplicationName(QStringLiteral("zarazavur"));

    m_document = m_home.filePath(QStringLiteral("Zeugnis.txt"));
    QVERIFY(QFile(m_document).open(QIODevice::WriteOnly));
    QProcess* editor = startInBackground(QStringLiteral("mousepad"), {m_document});
    QVERIFY2(editor->waitForStarted(), "mousepad is missing");
    m_editorWindow = tool(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("--class"),
                           QStringLiteral("mousepad")},
                          QDeadlineTimer(20000));
    QVERIFY2(!m_editorWindow.isEmpty(), "the editor's window did not appear");
}

void EndToEndTest::cleanupTestCase()
{
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        (*it)->kill();
        (*it)->waitForFinished();
    }
}

void EndToEndTest::textArrivesInTrackedEditor_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("text");

    QTest::newRow("clipboard and paste")
        << QString() << QStringLiteral("ConnectGeneric")
        << QStringLiteral("Lena hat sich große Mühe gegeben; Lena's Aufsätze überzeugen.\n"
                          "Öfter äußerte sie „gute Ideen“ – Ärger gab es nie.");
    // The word processor's own insertion, reached on X11 through its window.
    QTest::newRow("insertion script") << QStringLiteral("MSWD") << QStringLiteral("ConectCustom")
                                      << QStringLiteral("Jonas' Übungen waren stets sorgfältig: \"$HOME\" & `Ärger`?");
}

void EndToEndTest::textArrivesInTrackedEditor()
{
    QFETCH(QString, creator);
    QFETCH(QString, connection);
    QFETCH(QString, text);

    TestPlatform test;
    QtClipboard clipboard;
    ProcessScriptRunner scripts;
    Platform platform = test.platform();
    platform.clipboard = &clipboard;
    platform.scripts = &scripts;
    PreferencesClass prefs;
    TargetLink link(platform, prefs, [] { return false; });
    QStringList log;
    TestTargetWindow phraseWindow(QStringLiteral("phrase"), &log, true);
    phraseWindow.resize(300, 200);
    phraseWindow.show();
    phraseWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&phraseWindow));

    // Another copy of this program in front is never taken as the target.
    link.setTargetProcessName();
    QCOMPARE(prefs.GetTargetProcessName(), QString());

    // The editor takes the focus: this program turns inactive and tracks it.
    const QMetaObject::Connection tracking =
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [&link](Qt::ApplicationState state) {
            if (state == Qt::ApplicationInactive)
                link.Event_Deactivate();
        });
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_editorWindow});
    QTRY_COMPARE_WITH_TIMEOUT(prefs.GetTargetProcessName(), QStringLiteral("Mousepad"), 10000);
    disconnect(tracking);
    QCOMPARE(prefs.GetTargetProcessCreator(), QString());
    QVERIFY(log.contains(QStringLiteral("phrase:busy")));

    prefs.SetTargetProcessCreator(creator);
    prefs.SetConnectionType(connection);
    // The text replaces whatever an earlier row left in the document.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_editorWindow, QStringLiteral("key"),
             QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a")});

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(link.TransferSentence(text), 0);
    const qint64 scriptMs = timer.elapsed();

    // The paste completes once this program serves the clipboard: save until the text
    // is in the file.
    QString saved;
    const QDeadlineTimer deadline(15000);
    while (saved != text && !deadline.hasExpired()) {
        QTest::qWait(50);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_editorWindow, QStringLiteral("key"),
                 QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
        QTest::qWait(50);
        QFile file(m_document);
        if (file.open(QIODevice::ReadOnly))
            saved = QString::fromUtf8(file.readAll());
    }
    qInfo("TransferSentence returned after %lld ms; the text was saved in the editor after %lld ms", scriptMs,
          timer.elapsed());
    QCOMPARE(saved, text);
    QVERIFY(test.messages.shown.isEmpty());
}

QTEST_MAIN(EndToEndTest)

#include "EndToEndTest.moc"
