#include "TargetEditor.h"
#include "TestPlatform.h"
#include "TestTargetWindow.h"
#include "foundation/PreferencesClass.h"
#include "link/ProcessScriptRunner.h"
#include "link/TargetLink.h"
#include "platform/AppPaths.h"
#include "platform/QtClipboard.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

namespace {

// The target link with the real clipboard and the real scripts; the rest are doubles.
struct RealLink {
    Platform realSides()
    {
        Platform platform = test.platform();
        platform.clipboard = &clipboard;
        platform.scripts = &scripts;
        return platform;
    }

    TestPlatform test;
    QtClipboard clipboard;
    ProcessScriptRunner scripts;
    PreferencesClass prefs;
    TargetLink link{realSides(), prefs, [] { return false; }};
};

} // namespace

// The whole way on a real X display (xvfb-run and run-on-display.sh): a text editor
// takes the focus from this program and so becomes the target, and a text travels by
// the real clipboard and the real scripts into the editor's document.
class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textArrivesInTrackedEditor_data();
    void textArrivesInTrackedEditor();
    void textArrivesInEditorChosenByDesktopEntry();

private:
    TargetEditor m_editor;
    // Its class holds what xprop would print escaped.
    TargetEditor m_oddlyNamedEditor{QStringLiteral("Zeugnis \"Ä\\ö\" ßé")};
};

void EndToEndTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    // This program's windows carry the class that the creator table knows as 'QXMb'.
    QCoreApplication::setApplicationName(QStringLiteral("zarazavur"));
    QString error;
    QVERIFY2(m_editor.start(&error), qPrintable(error));
    QVERIFY2(m_oddlyNamedEditor.start(&error), qPrintable(error));
}

void EndToEndTest::textArrivesInTrackedEditor_data()
{
    QTest::addColumn<bool>("oddlyNamed");
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("text");

    const QString generic = QStringLiteral("ConnectGeneric");
    const QString custom = QStringLiteral("ConectCustom");
    const QString lena = QStringLiteral("Lena hat sich große Mühe gegeben; Lena's Aufsätze überzeugen.\n"
                                        "Öfter äußerte sie „gute Ideen“ – Ärger gab es nie.");
    const QString jonas = QStringLiteral("Jonas' Übungen waren stets sorgfältig: \"$HOME\" & `Ärger`?");
    QTest::newRow("clipboard and paste") << false << QString() << generic << lena;
    // The word processor's own insertion, reached on X11 through its window.
    QTest::newRow("insertion script") << false << QStringLiteral("MSWD") << custom << jonas;
    QTest::newRow("class with quote, backslash, umlauts") << true << QString() << generic << lena;
    QTest::newRow("class with quote, backslash, umlauts; insertion script")
        << true << QStringLiteral("MSWD") << custom << jonas;
    // Far more than one argument may hold (128 KiB on Linux).
    QString longText;
    while (longText.size() < 300 * 1024)
        longText += jonas + QLatin1Char('\n');
    QTest::newRow("300 KiB, insertion script") << false << QStringLiteral("MSWD") << custom << longText;
}

void EndToEndTest::textArrivesInTrackedEditor()
{
    QFETCH(bool, oddlyNamed);
    QFETCH(QString, creator);
    QFETCH(QString, connection);
    QFETCH(QString, text);
    TargetEditor& editor = oddlyNamed ? m_oddlyNamedEditor : m_editor;

    RealLink real;
    TargetLink& link = real.link;
    PreferencesClass& prefs = real.prefs;
    TestPlatform& test = real.test;
    QStringList log;
    TestTargetWindow phraseWindow(QStringLiteral("phrase"), &log, true);
    phraseWindow.resize(300, 200);
    phraseWindow.show();
    phraseWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&phraseWindow));

    // Another copy of this program in front is never taken as the target.
    link.setTargetProcessName();
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("phrase:show")), 10000);
    QCOMPARE(prefs.GetTargetProcessName(), QString());

    // The editor takes the focus: this program turns inactive and tracks it.
    const QMetaObject::Connection tracking =
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [&link](Qt::ApplicationState state) {
            if (state == Qt::ApplicationInactive)
                link.Event_Deactivate();
        });
    editor.activate();
    QTRY_COMPARE_WITH_TIMEOUT(prefs.GetTargetProcessName(), editor.programName(), 10000);
    disconnect(tracking);
    QCOMPARE(prefs.GetTargetProcessCreator(), QString());
    QVERIFY(log.contains(QStringLiteral("phrase:busy")));

    prefs.SetTargetProcessCreator(creator);
    prefs.SetConnectionType(connection);
    // The text is all the document holds, whatever an earlier row left in it.
    editor.clear();

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(link.TransferSentence(text), 0);
    const qint64 scriptMs = timer.elapsed();

    const QString saved = editor.saveUntil(text, QDeadlineTimer(15000));
    qInfo("TransferSentence returned after %lld ms; the text was saved in the editor after %lld ms", scriptMs,
          timer.elapsed());
    QCOMPARE(saved.size(), text.size());
    QCOMPARE(saved, text);
    QVERIFY(test.messages.shown.isEmpty());
}

void EndToEndTest::textArrivesInEditorChosenByDesktopEntry()
{
    const QString entry = QStringLiteral("/usr/share/applications/org.xfce.mousepad.desktop");
    QVERIFY2(QFileInfo::exists(entry), "mousepad's desktop entry is missing");
    RealLink real;
    TargetLink& link = real.link;
    PreferencesClass& prefs = real.prefs;
    TestPlatform& test = real.test;
    test.files.openAnswers.enqueue(entry);

    QVERIFY(link.SelectTargetApp());

    // The name is the one tracking sees for the editor's windows, and the choice locks it.
    QCOMPARE(prefs.GetTargetProcessName(), m_editor.programName());
    QCOMPARE(prefs.GetTargetProcessCreator(), QString());
    QVERIFY(prefs.GetLinkLocked());

    m_editor.clear();
    const QString text = QStringLiteral("Anna arbeitet zügig und sorgfältig.");
    QCOMPARE(link.TransferSentence(text), 0);
    QCOMPARE(m_editor.saveUntil(text, QDeadlineTimer(15000)), text);
    QVERIFY(test.messages.shown.isEmpty());
}

QTEST_MAIN(EndToEndTest)

#include "EndToEndTest.moc"
