#include "LinkDisplayFixture.h"
#include "TestTargetWindow.h"
#include "TransferWait.h"
#include "link/TargetRules.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// The target's window found among the others, brought to the front and given the keys,
// with a real text editor as the target and windows of the test's own.
class TargetWindowTest : public TeacherAtTheDisplay {
    Q_OBJECT

private slots:
    void initTestCase();
    void textArrivesInTrackedEditor_data();
    void textArrivesInTrackedEditor();
    void textArrivesInEditorChosenByDesktopEntry();
    void textGoesToTheWindowWorkedInLast();
    void minimisedTargetIsRestored();
    void helperWindowOfTargetIsPassedOver();
    void insertionHonoursLockedTargetUnderAnotherProgram();
    void closedTargetIsReported();
    void dialogInFrontGetsNoKeys_data();
    void dialogInFrontGetsNoKeys();
    void trackingSeesTheProgramBehindItsDialog();
    void windowsAreReadAsTheServerKeepsThem_data();
    void windowsAreReadAsTheServerKeepsThem();
    void craftedWindowIdRunsNothing_data();
    void craftedWindowIdRunsNothing();
    void programAnswersWhileTargetDoesNotComeForward();
    void targetNotComingBackIsReported();
    void longClassKeepsTheListingQuick_data();
    void longClassKeepsTheListingQuick();
    void textBehindAnotherIsNeverBroughtForward_data();
    void textBehindAnotherIsNeverBroughtForward();

private:
    // Its class holds what xprop would print escaped.
    TargetEditor m_oddlyNamedEditor{QStringLiteral("Zeugnis \"Ä\\ö\" ßé")};
};

void TargetWindowTest::initTestCase()
{
    setUpDisplay();
    QString error;
    QVERIFY2(m_oddlyNamedEditor.start(&error), qPrintable(error));
}

void TargetWindowTest::textArrivesInTrackedEditor_data()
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

void TargetWindowTest::textArrivesInTrackedEditor()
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

    // The editor's save keys go once the paste keys are through: keys of two senders at
    // once mix on the one keyboard, where one's Control comes and goes amid the other's.
    QVERIFY(seeTransfersThrough(link));
    QVERIFY(noModifierHeld());
    const QString saved = editor.saveUntil(text, QDeadlineTimer(15000));
    qInfo("TransferSentence returned after %lld ms; the text was saved in the editor after %lld ms", scriptMs,
          timer.elapsed());
    QCOMPARE(saved, text);
    QVERIFY(test.messages.shown.isEmpty());
}

void TargetWindowTest::textArrivesInEditorChosenByDesktopEntry()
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
    QVERIFY(seeTransfersThrough(link));
    QCOMPARE(m_editor.saveUntil(text, QDeadlineTimer(15000)), text);
    QVERIFY(test.messages.shown.isEmpty());
}

void TargetWindowTest::textGoesToTheWindowWorkedInLast()
{
    // A second window of the same program, opened later: lower in X's window order.
    TargetEditor second;
    QString error;
    QVERIFY2(second.start(&error), qPrintable(error));
    for (TargetEditor* front : {&second, &m_editor}) {
        TargetEditor* behind = front == &second ? &m_editor : &second;
        // Clearing goes through each window: the front one last, as the teacher worked in it.
        behind->clear();
        front->clear();
        RealLink real;
        lockTo(real, m_editor.programName());
        activateOwnWindow();

        const QString text = QStringLiteral("Paul liest gern vor.");
        QCOMPARE(real.link.TransferSentence(text), 0);
        QVERIFY(seeTransfersThrough(real.link));
        QCOMPARE(front->saveUntil(text, QDeadlineTimer(15000)), text);
        QCOMPARE(behind->saveUntil(QString(), QDeadlineTimer(2000)), QString());
        QVERIFY(real.test.messages.shown.isEmpty());
    }
}

void TargetWindowTest::minimisedTargetIsRestored()
{
    m_editor.clear();
    m_editor.minimise();
    QVERIFY(!m_editor.isViewable());
    RealLink real;
    lockTo(real, m_editor.programName());
    activateOwnWindow();

    const QString text = QStringLiteral("Mia rechnet sicher.");
    QCOMPARE(real.link.TransferSentence(text), 0);
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(m_editor.isViewable());
    QCOMPARE(m_editor.saveUntil(text, QDeadlineTimer(15000)), text);
    QVERIFY(real.test.messages.shown.isEmpty());
}

void TargetWindowTest::helperWindowOfTargetIsPassedOver()
{
    // The window a drag into the editor leaves behind: of the editor's class, tiny,
    // off the screen and never activated by the window manager.
    QProcess helper;
    helper.start(QStringLiteral(HELPER_WINDOW), {m_editor.programName()});
    QVERIFY(helper.waitForReadyRead(5000));
    QVERIFY(helper.readLine().startsWith("0x"));
    m_editor.clear();
    RealLink real;
    lockTo(real, m_editor.programName());
    activateOwnWindow();

    const QString text = QStringLiteral("Ole hilft anderen gern.");
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(real.link.TransferSentence(text), 0);
    QVERIFY(seeTransfersThrough(real.link));
    qInfo("pasted past the helper window after %lld ms", timer.elapsed());
    QCOMPARE(m_editor.saveUntil(text, QDeadlineTimer(15000)), text);
    QVERIFY(real.test.messages.shown.isEmpty());
    helper.closeWriteChannel();
    QVERIFY(helper.waitForFinished(5000));
}

void TargetWindowTest::insertionHonoursLockedTargetUnderAnotherProgram()
{
    // Another program on top, between this program and the locked target.
    m_editor.clear();
    m_oddlyNamedEditor.clear();
    RealLink real;
    lockTo(real, m_editor.programName(), QStringLiteral("MSWD"), QStringLiteral("ConectCustom"));

    const QString text = QStringLiteral("Ben schreibt\nsauber: \\n, \\\\ und `Code` bleiben.");
    QCOMPARE(real.link.TransferSentence(text), 0);

    // While the paste is served, the clipboard offers the text as text and nothing else:
    // a program asking for rich text first must not get the raw text under that name.
    const QStringList textTargets = {QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"),
                                     QStringLiteral("TIMESTAMP"), QStringLiteral("SAVE_TARGETS"),
                                     QStringLiteral("UTF8_STRING"), QStringLiteral("text/plain;charset=utf-8"),
                                     QStringLiteral("text/plain"), QStringLiteral("STRING"), QStringLiteral("TEXT"),
                                     QStringLiteral("COMPOUND_TEXT")};
    const QStringList offered = clipboardAs(QStringLiteral("TARGETS")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(offered.contains(QStringLiteral("UTF8_STRING")));
    for (const QString& target : offered)
        QVERIFY2(textTargets.contains(target), qPrintable(target));
    QCOMPARE(clipboardAs(QStringLiteral("text/rtf")), QString());
    QCOMPARE(clipboardAs(QStringLiteral("text/html")), QString());
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);

    QVERIFY(seeTransfersThrough(real.link));
    QCOMPARE(m_editor.saveUntil(text, QDeadlineTimer(15000)), text);
    QCOMPARE(m_oddlyNamedEditor.saveUntil(QString(), QDeadlineTimer(2000)), QString());
    QVERIFY(real.test.messages.shown.isEmpty());
}

void TargetWindowTest::closedTargetIsReported()
{
    TargetEditor closed(QStringLiteral("Kwrite"));
    QString error;
    QVERIFY2(closed.start(&error), qPrintable(error));
    RealLink real;
    lockTo(real, closed.programName());
    closed.close();
    activateOwnWindow();
    m_ownWindow.clear();

    QElapsedTimer timer;
    qint64 messageMs = -1;
    real.test.messages.onShow = [&](const ShownMessage&) { messageMs = timer.elapsed(); };
    const QString text = QStringLiteral("Lena arbeitet konzentriert.");
    timer.start();
    QCOMPARE(real.link.TransferSentence(text), 0);
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().header, QStringLiteral("Text nicht übernommen"));
    QCOMPARE(real.test.messages.shown.first().text,
             QStringLiteral("Die Zielanwendung „Kwrite“ ist nicht geöffnet. Der Text liegt in der Zwischenablage; "
                            "fügen Sie ihn im Dokument mit Strg+V ein."));
    qInfo("the message came after %lld ms", messageMs);
    // Far from the ten seconds a hanging script would take.
    QVERIFY(messageMs < 5000);
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    // The program answers the teacher's typing at once.
    typeIntoOwnWindow(QStringLiteral("ja"));
    QTRY_COMPARE(m_ownWindow.text(), QStringLiteral("ja"));
}

void TargetWindowTest::dialogInFrontGetsNoKeys_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("of the program's class") << QStringLiteral("dialog");
    // Some toolkits give a document's dialogs a class of their own.
    QTest::newRow("of a class of its own") << QStringLiteral("toolkit-dialog");
}

void TargetWindowTest::dialogInFrontGetsNoKeys()
{
    QFETCH(QString, mode);
    PasteWindow target(QStringLiteral("Schreiber"), mode);
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();

    QCOMPARE(real.link.TransferSentence(QStringLiteral("Eva turnt gern.")), 0);
    // The message waits for her back in the program, from the target's dialog.
    QTRY_VERIFY_WITH_TIMEOUT(real.scripts.answered(QStringLiteral("setSelectionWithPaste")) > 0, 10000);
    activateOwnWindow();
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().text,
             QStringLiteral("Vor dem Dokument der Zielanwendung „Schreiber“ ist ein anderes Fenster von ihr "
                            "geöffnet, etwa ein Dialog; der Text wurde deshalb nicht eingefügt.")
                 + kOnClipboard);
}

void TargetWindowTest::trackingSeesTheProgramBehindItsDialog()
{
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("toolkit-dialog"));
    QVERIFY(target.isShown());
    const QString dialog = m_editor.tool(
        QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("^Dialog$")},
        QDeadlineTimer(5000));
    QVERIFY(!dialog.isEmpty());
    RealLink real;
    activateOwnWindow();

    // The teacher leaves this program for the document's dialog, which its toolkit gave a
    // class of its own.
    const QMetaObject::Connection tracking =
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [&real](Qt::ApplicationState state) {
            if (state == Qt::ApplicationInactive)
                real.link.Event_Deactivate();
        });
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    QTRY_VERIFY_WITH_TIMEOUT(!real.prefs.GetTargetProcessName().isEmpty(), 10000);
    disconnect(tracking);
    QCOMPARE(m_editor.tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, QDeadlineTimer(5000)),
             dialog);
    QCOMPARE(real.prefs.GetTargetProcessName(), QStringLiteral("Schreiber"));
}

void TargetWindowTest::windowsAreReadAsTheServerKeepsThem_data()
{
    // A document of "Schreiber" stands behind a window of the given class made as the
    // mode says (helper_window); the program "Schreiber" pastes into the one in front or
    // into this document, and tracking takes the one in front for its program.
    QTest::addColumn<QString>("frontClass");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("frontChosen");
    QTest::addColumn<QString>("frontProgram");

    // Neither names a window the one in front belongs to.
    QTest::newRow("transient for None") << "Schreiber" << "transient-for" << "none" << true << "Schreiber";
    QTest::newRow("transient for the root window, a window group")
        << "Schreiber" << "transient-for" << "root" << true << "Schreiber";
    // Another program's window whose type's name would read as the fields of the
    // target's document.
    QTest::newRow("a type name holding tabs")
        << "Fremd" << "typed" << "_NET_WM_WINDOW_TYPE_NORMAL\town\tSchreiber\tSchreiber" << false << "Fremd";
    // ... or whose type's name adds a line that xprop would print for its class.
    QString classLine = QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL\nWM_CLASS:");
    for (const char byte : QByteArray("Schreiber\0Schreiber\0", 20))
        classLine += QStringLiteral("0x%1, ").arg(uchar(byte), 0, 16);
    classLine.chop(2);
    QTest::newRow("a type name holding a line of a class") << "Fremd" << "typed" << classLine << false << "Fremd";
}

void TargetWindowTest::windowsAreReadAsTheServerKeepsThem()
{
    QFETCH(QString, frontClass);
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(bool, frontChosen);
    QFETCH(QString, frontProgram);
    LineClient document(
        QStringLiteral(HELPER_WINDOW),
        {QStringLiteral("Schreiber"), QStringLiteral("typed"), QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    const QString documentId = document.nextLine(QDeadlineTimer(5000));
    QVERIFY(documentId.startsWith(QLatin1String("0x")));
    LineClient front(QStringLiteral(HELPER_WINDOW), {frontClass, mode, value});
    const QString frontId = front.nextLine(QDeadlineTimer(5000));
    QVERIFY(frontId.startsWith(QLatin1String("0x")));

    QCOMPARE(shippedScript(m_editor, QStringLiteral("setSelectionWithPaste"), {QStringLiteral("Schreiber")}),
             QStringLiteral("active ") + (frontChosen ? frontId : documentId));
    QCOMPARE(shippedScript(m_editor, QStringLiteral("getWindowClass"), {QString::number(frontId.toULong(nullptr, 16))}),
             frontProgram);
}

void TargetWindowTest::craftedWindowIdRunsNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");

    QTest::newRow("what stands in front") << "frontWindow" << "inactive";
    QTest::newRow("the paste keys") << "sendPasteKeys" << "inactive";
    QTest::newRow("the window's description") << "listWindows" << "";
    QTest::newRow("the window's program") << "getWindowClass" << "";
}

void TargetWindowTest::craftedWindowIdRunsNothing()
{
    QFETCH(QString, script);
    QFETCH(QString, answer);
    // A window is in front, so that the scripts go on to read the argument.
    activateOwnWindow();
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("ran"));

    // Bash runs the command in an array's index wherever it reads the argument as a number.
    const QString window = QStringLiteral("a[$(touch %1)]").arg(marker);
    QCOMPARE(shippedScript(m_editor, script, {window, QStringLiteral("Schreiber")}), answer);
    QVERIFY(!QFileInfo::exists(marker));
}

void TargetWindowTest::programAnswersWhileTargetDoesNotComeForward()
{
    PasteWindow target(QStringLiteral("Starr"), QStringLiteral("unfocusable"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Starr"));
    activateOwnWindow();
    m_ownWindow.clear();

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(real.link.TransferSentence(QStringLiteral("Tom malt gern.")), 0);
    // While the transfer waits up to 3 s for the window, the program answers the
    // clipboard's requests and the teacher's typing.
    QVERIFY(real.link.transferUnderWay());
    QVERIFY(!clipboardAs(QStringLiteral("TARGETS")).isEmpty());
    const qint64 answeredMs = timer.elapsed();
    typeIntoOwnWindow(QStringLiteral("ja"));
    QTRY_COMPARE_WITH_TIMEOUT(m_ownWindow.text(), QStringLiteral("ja"), 1000);
    QVERIFY(real.link.transferUnderWay());
    qInfo("the clipboard answered after %lld ms, the typing after %lld ms", answeredMs, timer.elapsed());
    QVERIFY(answeredMs < 300);

    QVERIFY(seeTransfersThrough(real.link));
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().text,
             QStringLiteral("Das Fenster der Zielanwendung „Starr“ ließ sich nicht nach vorn holen.") + kOnClipboard);
    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
}

void TargetWindowTest::targetNotComingBackIsReported()
{
    ForeignCopy rich(QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats);
    QVERIFY(rich.owns());
    // A window that takes the focus once only.
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("yields-once"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), target.window()});

    QCOMPARE(real.link.TransferSentence(QStringLiteral("Udo lacht gern.")), 0);
    // The target is in front, as the program made sure.
    QTRY_COMPARE_WITH_TIMEOUT(real.scripts.answered(TargetRules::transferScript(QString(), QString())), 1, 10000);
    QCOMPARE(activeWindow(m_editor), target.window());
    // The teacher clicks into this program while the keys wait: the target is not brought
    // forward again under her hands.
    activateOwnWindow();
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().text, elsewhereMessage(QStringLiteral("Schreiber")));
}

void TargetWindowTest::longClassKeepsTheListingQuick_data()
{
    QTest::addColumn<int>("classBytes");

    QTest::newRow("16,000 bytes") << 16000;
    QTest::newRow("100,000 bytes") << 100000;
}

void TargetWindowTest::longClassKeepsTheListingQuick()
{
    QFETCH(int, classBytes);
    LineClient document(
        QStringLiteral(HELPER_WINDOW),
        {QStringLiteral("Schreiber"), QStringLiteral("typed"), QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    const QString documentId = document.nextLine(QDeadlineTimer(5000));
    QVERIFY(documentId.startsWith(QLatin1String("0x")));
    // Another program's window in front, with a class of the row's bytes: its instance and
    // class name, each with its zero byte.
    LineClient odd(QStringLiteral(HELPER_WINDOW), {QString(classBytes / 2 - 1, u'L'), QStringLiteral("typed"),
                                                   QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    const QString oddId = odd.nextLine(QDeadlineTimer(5000));
    QVERIFY(oddId.startsWith(QLatin1String("0x")));

    // Reading a few windows takes a small part of a second; a listing that grew with the
    // class would take the script's whole time limit of 10 s.
    QElapsedTimer timer;
    timer.start();
    const QStringList listing = shippedScript(m_editor, QStringLiteral("listWindows"), {}).split(u'\n');
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    const auto described = [&listing](const QString& window) {
        for (const QString& line : listing)
            if (line.startsWith(window + u'\t'))
                return line.section(u'\t', 7);
        return QStringLiteral("<not listed>");
    };
    QCOMPARE(described(documentId), QStringLiteral("own\tSchreiber\tSchreiber"));
    // Names longer than the script reads are none.
    QCOMPARE(described(oddId), QStringLiteral("own\t\t"));

    QCOMPARE(shippedScript(m_editor, QStringLiteral("setSelectionWithPaste"), {QStringLiteral("Schreiber")}),
             QStringLiteral("active ") + documentId);
    QCOMPARE(shippedScript(m_editor, QStringLiteral("getWindowClass"), {QString::number(oddId.toULong(nullptr, 16))}),
             QString());
}

void TargetWindowTest::textBehindAnotherIsNeverBroughtForward_data()
{
    // What stands in front when a text that waited behind another is due, its target
    // brought forward as she asked for it: she went over to another program or back to
    // this one while the text before was pasted.
    QTest::addColumn<QString>("front");

    QTest::newRow("a window of another program") << "another program";
    QTest::newRow("a window of this program") << "this program";
}

void TargetWindowTest::textBehindAnotherIsNeverBroughtForward()
{
    QFETCH(QString, front);
    LineClient document(
        QStringLiteral(HELPER_WINDOW),
        {QStringLiteral("Schreiber"), QStringLiteral("typed"), QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    const QString documentId = document.nextLine(QDeadlineTimer(5000));
    QVERIFY(documentId.startsWith(QLatin1String("0x")));
    LineClient other(QStringLiteral(HELPER_WINDOW),
                     {QStringLiteral("Fremd"), QStringLiteral("typed"), QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    const QString otherId = other.nextLine(QDeadlineTimer(5000));
    QVERIFY(otherId.startsWith(QLatin1String("0x")));
    if (front == QLatin1String("this program"))
        activateOwnWindow();
    else
        activateOtherWindow(otherId);
    const QString before = activeWindow(m_editor);

    QCOMPARE(shippedScript(m_editor, QStringLiteral("setSelectionWithPaste"),
                           {QStringLiteral("Schreiber"), QStringLiteral("--in-front")}),
             QStringLiteral("elsewhere"));
    QCOMPARE(activeWindow(m_editor), before);
}

QTEST_MAIN(TargetWindowTest)

#include "TargetWindowTest.moc"
