#include "TargetEditor.h"
#include "TestPlatform.h"
#include "TestTargetWindow.h"
#include "TransferWait.h"
#include "foundation/PreferencesClass.h"
#include "link/ProcessScriptRunner.h"
#include "link/TargetLink.h"
#include "platform/AppPaths.h"
#include "platform/QtClipboard.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <memory>

#include <xcb/xcb.h>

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

// The link locked to a program, as after the teacher chose it.
void lockTo(RealLink& real, const QString& program, const QString& creator = {}, const QString& connection = {})
{
    real.prefs.SetTargetProcessname(program);
    real.prefs.SetTargetProcessCreator(creator);
    real.prefs.SetConnectionType(connection);
    real.prefs.SetLinkLocked(true);
}

// What another program gets when it asks the clipboard for the target (the format).
// This program owns the clipboard and answers from its event loop, which runs meanwhile.
QString clipboardAs(const QString& target)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 target});
    const QDeadlineTimer deadline(5000);
    while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return QStringLiteral("<no answer>");
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// A client of the display of the test's own (paste_window, clipboard_manager) that
// tells what happened to it, a line at a time.
class LineClient {
public:
    LineClient(const QString& program, const QStringList& arguments) { m_process.start(program, arguments); }
    ~LineClient()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }

    // The next line it prints, empty when none came in time. The event loop runs
    // meanwhile, so that this program serves the clipboard.
    QString nextLine(QDeadlineTimer deadline)
    {
        while (!m_process.canReadLine() && !deadline.hasExpired())
            QTest::qWait(10);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // The bytes of its next line "WORD HEX", or what it printed instead.
    QString nextText(const QString& word, QDeadlineTimer deadline)
    {
        const QString line = nextLine(deadline);
        if (!line.startsWith(word + QLatin1Char(' ')))
            return QStringLiteral("<%1>").arg(line);
        return QString::fromUtf8(QByteArray::fromHex(line.mid(word.size() + 1).toLatin1()));
    }

private:
    QProcess m_process;
};

// A window of another program of the test's own: it takes the paste, ignores it, never
// takes the focus, chooses the paste's format as it saw the clipboard last, has a
// dialog in front, or forges requests (paste_window tells).
class PasteWindow : public LineClient {
public:
    PasteWindow(const QString& windowClass, const QString& mode)
        : LineClient(QStringLiteral(PASTE_WINDOW), {windowClass, mode})
    {
    }

    bool isShown()
    {
        m_window = nextLine(QDeadlineTimer(5000));
        return m_window.startsWith(QLatin1String("0x"));
    }
    QString window() const { return m_window; }
    // The text of its next paste, or what it printed instead.
    QString pastedText(QDeadlineTimer deadline) { return nextText(QStringLiteral("text"), deadline); }

private:
    QString m_window;
};

// Counts the changes of a property of a window of this program, as Qt takes their
// events from the X server.
class PropertyChanges : public QAbstractNativeEventFilter {
public:
    PropertyChanges(WId window, const char* property)
        : m_window(window)
    {
        xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, uint16_t(qstrlen(property)), property), nullptr);
        m_property = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        qGuiApp->installNativeEventFilter(this);
    }
    ~PropertyChanges() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && event->window == m_window && event->atom == m_property)
            ++count;
        return false;
    }

    int count = 0;

private:
    WId m_window;
    xcb_atom_t m_property;
};

// Four lines, one of them empty, with a tab and two spaces: what a word processor that
// took it as rich text would change.
const QString kFourLines = QStringLiteral("Lina liest\tgern vor.\nSie schreibt  sauber.\n\nTom rechnet.");

const QString kOnClipboard = QStringLiteral(" Der Text liegt in der Zwischenablage; fügen Sie ihn dort mit Strg+V ein.");

QString unfetchedMessage(const QString& target)
{
    return QStringLiteral("Die Zielanwendung „%1“ hat den Text nicht übernommen; sie nimmt an dieser Stelle "
                          "offenbar keinen Text an.")
               .arg(target)
        + kOnClipboard;
}

// Whether the keyboard holds no modifier: the paste keys release what they press.
bool noModifierHeld()
{
    return QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier;
}

// The teacher hands the text over; the target gets the paste keys and then the text,
// and the program reports nothing.
void pasteArrives(RealLink& real, PasteWindow& target, const QString& text)
{
    QCOMPARE(real.link.TransferSentence(text), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(noModifierHeld());
    QVERIFY(real.test.messages.shown.isEmpty());
}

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
    void textGoesToTheWindowWorkedInLast();
    void minimisedTargetIsRestored();
    void helperWindowOfTargetIsPassedOver();
    void insertionHonoursLockedTargetUnderAnotherProgram();
    void closedTargetIsReported();
    void pasteCountsOnlyWhenFetched_data();
    void pasteCountsOnlyWhenFetched();
    void textArrivesUnchanged_data();
    void textArrivesUnchanged();
    void fetchCountsForTheTargetAsItIsNow_data();
    void fetchCountsForTheTargetAsItIsNow();
    void ownerIgnoresOtherClientsEvents_data();
    void ownerIgnoresOtherClientsEvents();
    void severalFormatsAreAnsweredPairByPair_data();
    void severalFormatsAreAnsweredPairByPair();
    void dialogInFrontGetsNoKeys_data();
    void dialogInFrontGetsNoKeys();
    void trackingSeesTheProgramBehindItsDialog();
    void windowsAreReadAsTheServerKeepsThem_data();
    void windowsAreReadAsTheServerKeepsThem();
    void craftedWindowIdRunsNothing_data();
    void craftedWindowIdRunsNothing();
    void copyDuringTransferWaitsForIt();
    // The paste keys wait only where a word processor may still hold an old list of
    // formats, and nothing that happens meanwhile costs or changes the paste.
    void textArrivesAfterLeavingTheTarget_data();
    void textArrivesAfterLeavingTheTarget();
    void keysGoWithoutTheWait_data();
    void keysGoWithoutTheWait();
    void nothingDuringTheWaitCostsThePaste_data();
    void nothingDuringTheWaitCostsThePaste();
    void targetNotComingBackIsReported();
    void clipboardTakenAfterTheKeysIsReported();
    void managerTakingEveryCopyEndsTheTransfer();
    void windowAnswersWhileFormerOwnerIsSilent();
    void fetchOnIdsOfAClientGoneCounts();
    void busyPointerWhileKeysWait_data();
    void busyPointerWhileKeysWait();
    void textStaysWithClipboardManagerAfterQuit_data();
    void textStaysWithClipboardManagerAfterQuit();
    void programAnswersWhileTargetDoesNotComeForward();
    void transfersFollowInOrder();
    void longClassKeepsTheListingQuick_data();
    void longClassKeepsTheListingQuick();

private:
    // The teacher clicks "Übernehmen" in this program's window: it is the active one.
    void activateOwnWindow();
    // The teacher types into this program's window, once it is the active one.
    void typeIntoOwnWindow(const QString& text);
    // The teacher goes over to a window of another program, or clicks into its page.
    void activateOtherWindow(const QString& window);
    void clickInto(const QString& window);
    // The teacher works in the target's window and then goes over to this program.
    void leaveForOwnWindow(const QString& target);

    QLineEdit m_ownWindow;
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
    m_ownWindow.resize(300, 40);
    m_ownWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ownWindow));
}

void EndToEndTest::activateOwnWindow()
{
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_ownWindow.winId())});
    QVERIFY(QTest::qWaitForWindowActive(&m_ownWindow));
}

void EndToEndTest::typeIntoOwnWindow(const QString& text)
{
    QTRY_VERIFY_WITH_TIMEOUT(m_ownWindow.isActiveWindow(), 5000);
    // A Control left held would make the letters shortcuts.
    QVERIFY(noModifierHeld());
    m_editor.xdotool({QStringLiteral("type"), text});
}

void EndToEndTest::activateOtherWindow(const QString& window)
{
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    // The program sees that it was left before the teacher comes back, as she would
    // have worked there a while.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::applicationState(), Qt::ApplicationInactive, 5000);
}

void EndToEndTest::clickInto(const QString& window)
{
    activateOtherWindow(window);
    m_editor.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("20"),
                      QStringLiteral("20"), QStringLiteral("click"), QStringLiteral("1")});
}

void EndToEndTest::leaveForOwnWindow(const QString& target)
{
    activateOtherWindow(target);
    activateOwnWindow();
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
    QVERIFY(seeTransfersThrough(link));
    QCOMPARE(m_editor.saveUntil(text, QDeadlineTimer(15000)), text);
    QVERIFY(test.messages.shown.isEmpty());
}

void EndToEndTest::textGoesToTheWindowWorkedInLast()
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

void EndToEndTest::minimisedTargetIsRestored()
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

void EndToEndTest::helperWindowOfTargetIsPassedOver()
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

void EndToEndTest::insertionHonoursLockedTargetUnderAnotherProgram()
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

void EndToEndTest::closedTargetIsReported()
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
                            "fügen Sie ihn dort mit Strg+V ein."));
    qInfo("the message came after %lld ms", messageMs);
    // Far from the ten seconds a hanging script would take.
    QVERIFY(messageMs < 5000);
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    // The program answers the teacher's typing at once.
    typeIntoOwnWindow(QStringLiteral("ja"));
    QTRY_COMPARE(m_ownWindow.text(), QStringLiteral("ja"));
}

void EndToEndTest::pasteCountsOnlyWhenFetched_data()
{
    QTest::addColumn<QString>("mode");
    // When a clipboard keeper, another program, fetches the text: "before" or "after"
    // the paste keys, or never.
    QTest::addColumn<QString>("keeperFetches");

    // Its request is stamped before the click on "Übernehmen", as a word processor
    // stamps it with the click into its page.
    QTest::newRow("fetched with an earlier stamp") << QStringLiteral("takes") << QString();
    QTest::newRow("fetched, a clipboard keeper copied it first") << QStringLiteral("takes") << QStringLiteral("before");
    // The target takes the keys and asks for nothing.
    QTest::newRow("keys taken, nothing fetched") << QStringLiteral("deaf") << QString();
    QTest::newRow("a clipboard keeper fetched it before the keys") << QStringLiteral("deaf") << QStringLiteral("before");
    // Keepers fetch each new text on a schedule of their own.
    QTest::newRow("a clipboard keeper fetched it after the keys") << QStringLiteral("deaf") << QStringLiteral("after");
    // Requests made up by a client, for the root window and a window that does not exist.
    QTest::newRow("forged requests") << QStringLiteral("forges") << QString();
}

void EndToEndTest::pasteCountsOnlyWhenFetched()
{
    QFETCH(QString, mode);
    QFETCH(QString, keeperFetches);

    PasteWindow target(QStringLiteral("Schreiber"), mode);
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();
    QElapsedTimer timer;
    qint64 messageMs = -1;
    real.test.messages.onShow = [&](const ShownMessage&) { messageMs = timer.elapsed(); };

    const QString text = QStringLiteral("Lea schreibt „schön“ – und Ärger gibt es nie.\nZweite Zeile.");
    timer.start();
    QCOMPARE(real.link.TransferSentence(text), 0);
    if (keeperFetches == QLatin1String("before"))
        QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    if (keeperFetches == QLatin1String("after"))
        QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    if (mode == QLatin1String("takes"))
        QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    if (mode == QLatin1String("forges"))
        QCOMPARE(target.nextLine(QDeadlineTimer(5000)), QStringLiteral("forged"));
    QVERIFY(seeTransfersThrough(real.link));

    if (mode == QLatin1String("takes")) {
        QVERIFY(real.test.messages.shown.isEmpty());
        return;
    }
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().header, QStringLiteral("Text nicht übernommen"));
    QCOMPARE(real.test.messages.shown.first().text, unfetchedMessage(QStringLiteral("Schreiber")));
    qInfo("the message came after %lld ms", messageMs);
    QVERIFY(messageMs < 4000);
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    // Nothing was written for a forged request.
    QVERIFY(!m_editor.tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("PASTE_WINDOW_FORGED")},
                           QDeadlineTimer(5000))
                 .contains(QLatin1Char('=')));
}

void EndToEndTest::textArrivesUnchanged_data()
{
    QTest::addColumn<QString>("mode");
    // What was copied last before the transfer: "rich" or "plain" text in one of the
    // program's own fields, "rich elsewhere" in another program, or "nothing".
    QTest::addColumn<QString>("copied");

    // A word processor that keeps the list of formats it read from the owner before.
    QTest::newRow("list kept, rich copy in the program") << QStringLiteral("caches") << QStringLiteral("rich");
    QTest::newRow("list kept, rich copy elsewhere") << QStringLiteral("caches") << QStringLiteral("rich elsewhere");
    QTest::newRow("list kept, plain copy in the program") << QStringLiteral("caches") << QStringLiteral("plain");
    // One that learns of the new owner a while later.
    QTest::newRow("list learnt late, rich copy in the program")
        << QStringLiteral("remembers") << QStringLiteral("rich");
    // One that asks for HTML without reading the list.
    QTest::newRow("HTML asked first, nothing copied") << QStringLiteral("asks-html") << QStringLiteral("nothing");
    QTest::newRow("HTML asked first, rich copy in the program") << QStringLiteral("asks-html") << QStringLiteral("rich");
}

void EndToEndTest::textArrivesUnchanged()
{
    QFETCH(QString, mode);
    QFETCH(QString, copied);
    QProcess elsewhere;
    if (copied == QLatin1String("rich elsewhere")) {
        // xclip offers the HTML it reads and nothing else, until another owner comes.
        elsewhere.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                  QStringLiteral("-t"), QStringLiteral("text/html")});
        elsewhere.write("<b>Fett</b> und normal");
        elsewhere.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(clipboardAs(QStringLiteral("TARGETS")).contains(QLatin1String("text/html")), 5000);
    } else if (copied != QLatin1String("nothing")) {
        auto* copy = new QMimeData;
        if (copied == QLatin1String("rich"))
            copy->setHtml(QStringLiteral("<b>Fett</b> und normal"));
        copy->setText(QStringLiteral("Fett und normal"));
        QGuiApplication::clipboard()->setMimeData(copy);
    }
    // The teacher clicks into the target's page: a word processor that keeps the list
    // reads the clipboard's formats half a second later.
    PasteWindow target(QStringLiteral("Schreiber"), mode);
    QVERIFY(target.isShown());
    clickInto(target.window());
    if (mode == QLatin1String("caches"))
        QCOMPARE(target.nextLine(QDeadlineTimer(5000)), QStringLiteral("list"));
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();

    pasteArrives(real, target, kFourLines);
    elsewhere.waitForFinished(5000);
}

void EndToEndTest::fetchCountsForTheTargetAsItIsNow_data()
{
    // The mode of the program that took the first text, and whether the second text is
    // the same. The second is always taken by a new program that fetches on a connection
    // of its own: the X server hands it the resource ids of a client gone before.
    QTest::addColumn<QString>("firstMode");
    QTest::addColumn<bool>("sameText");

    // Its window gets the id of the first program's window.
    QTest::newRow("same window id, new text") << QStringLiteral("fetches-apart") << false;
    // Its fetching connection gets the ids of the first program's window.
    QTest::newRow("connection of a program gone before, same text") << QStringLiteral("takes") << true;
}

void EndToEndTest::fetchCountsForTheTargetAsItIsNow()
{
    QFETCH(QString, firstMode);
    QFETCH(bool, sameText);
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    const QString first = QStringLiteral("Emil spielt fair.");
    const QString second = sameText ? first : QStringLiteral("Emil hilft gern.");
    QString firstWindow;
    {
        PasteWindow target(QStringLiteral("Schreiber"), firstMode);
        QVERIFY(target.isShown());
        firstWindow = target.window();
        activateOwnWindow();
        pasteArrives(real, target, first);
    }
    // The teacher quits the target and starts it again.
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("fetches-apart"));
    QVERIFY(target.isShown());
    if (firstMode == QLatin1String("fetches-apart"))
        QCOMPARE(target.window(), firstWindow);
    activateOwnWindow();
    pasteArrives(real, target, second);
}

void EndToEndTest::ownerIgnoresOtherClientsEvents_data()
{
    // At each paste the target, before it asks, does what any client may do to the
    // clipboard's owner.
    QTest::addColumn<QString>("mode");
    // It tells the owner that it lost the clipboard and that it is to stop.
    QTest::newRow("a SelectionClear and a stop message") << QStringLiteral("disturbs");
    // It gives the property the owner learns the server's time by another type.
    QTest::newRow("the time stamp's property of another type") << QStringLiteral("restamps");
}

void EndToEndTest::ownerIgnoresOtherClientsEvents()
{
    QFETCH(QString, mode);
    PasteWindow target(QStringLiteral("Schreiber"), mode);
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    for (const QString& text : {QStringLiteral("Jan turnt gern."), QStringLiteral("Jan singt gern.")}) {
        activateOwnWindow();
        pasteArrives(real, target, text);
        QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    }
}

void EndToEndTest::severalFormatsAreAnsweredPairByPair_data()
{
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("answer");

    const QString text = QStringLiteral("Grüße\tan alle\n");
    const auto written = [](const char* property, const QByteArray& bytes) {
        return QString::fromLatin1(property) + QLatin1Char(' ') + QString::fromLatin1(bytes.toHex());
    };
    // A format refused, and MULTIPLE within MULTIPLE, get None; the others their answer.
    QTest::newRow("good, refused, nested, good")
        << QStringList{QStringLiteral("UTF8_STRING"), QStringLiteral("P1"), QStringLiteral("text/html"),
                       QStringLiteral("P2"), QStringLiteral("MULTIPLE"), QStringLiteral("P3"),
                       QStringLiteral("STRING"), QStringLiteral("P4")}
        << QStringList{QStringLiteral("pairs UTF8_STRING P1 text/html None MULTIPLE None STRING P4"),
                       written("P1", text.toUtf8()), written("P4", text.toLatin1())};
    // A list that is not one of pairs.
    QTest::newRow("odd-length list") << QStringList{QStringLiteral("UTF8_STRING"), QStringLiteral("P1"),
                                                    QStringLiteral("STRING")}
                                     << QStringList{QStringLiteral("refused")};
}

void EndToEndTest::severalFormatsAreAnsweredPairByPair()
{
    QFETCH(QStringList, asked);
    QFETCH(QStringList, answer);
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral("Grüße\tan alle\n"));
    LineClient requester(QStringLiteral(MULTIPLE_REQUEST), asked);
    for (const QString& line : answer)
        QCOMPARE(requester.nextLine(QDeadlineTimer(5000)), line);
    QCOMPARE(requester.nextLine(QDeadlineTimer(200)), QString());
}

void EndToEndTest::dialogInFrontGetsNoKeys_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("of the program's class") << QStringLiteral("dialog");
    // Some toolkits give a document's dialogs a class of their own.
    QTest::newRow("of a class of its own") << QStringLiteral("toolkit-dialog");
}

void EndToEndTest::dialogInFrontGetsNoKeys()
{
    QFETCH(QString, mode);
    PasteWindow target(QStringLiteral("Schreiber"), mode);
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();

    QCOMPARE(real.link.TransferSentence(QStringLiteral("Eva turnt gern.")), 0);
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().text,
             QStringLiteral("Vor dem Dokument der Zielanwendung „Schreiber“ ist ein anderes Fenster von ihr "
                            "geöffnet, etwa ein Dialog; der Text wurde deshalb nicht eingefügt.")
                 + kOnClipboard);
}

namespace {

// Runs a script the program ships to its end, as the program would; its output.
QString shippedScript(TargetEditor& tools, const QString& name, const QStringList& arguments)
{
    return tools.tool(AppPaths::resourceFile(name + QStringLiteral(".sh")), arguments, QDeadlineTimer(10000));
}

}

void EndToEndTest::trackingSeesTheProgramBehindItsDialog()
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

void EndToEndTest::windowsAreReadAsTheServerKeepsThem_data()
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

void EndToEndTest::windowsAreReadAsTheServerKeepsThem()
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

void EndToEndTest::craftedWindowIdRunsNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");

    QTest::newRow("what stands in front") << "frontWindow" << "inactive";
    QTest::newRow("the paste keys") << "sendPasteKeys" << "inactive";
    QTest::newRow("the window's description") << "listWindows" << "";
    QTest::newRow("the window's program") << "getWindowClass" << "";
}

void EndToEndTest::craftedWindowIdRunsNothing()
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

void EndToEndTest::copyDuringTransferWaitsForIt()
{
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();
    m_ownWindow.setText(QStringLiteral("Kopie"));

    const QString text = QStringLiteral("Nina singt im Chor.");
    QCOMPARE(real.link.TransferSentence(text), 0);
    // The teacher copies a word in the program while the text is on its way, with a key
    // or a click. Qt claims the clipboard with the time of the last event it took from
    // the X server, which the server ignores when it is older than the transfer's claim:
    // a new title brings this program an event of a later time, and no keys that would
    // mix with the paste keys.
    QVERIFY(real.link.transferUnderWay());
    PropertyChanges titles(m_ownWindow.winId(), "_NET_WM_NAME");
    m_ownWindow.setWindowTitle(QStringLiteral("Kopie"));
    QTRY_VERIFY(titles.count > 0);
    m_ownWindow.selectAll();
    m_ownWindow.copy();
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(real.test.messages.shown.isEmpty());
    // The copy takes the clipboard right after.
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), QStringLiteral("Kopie"));
}

namespace {

// Another program's copy on the clipboard (clipboard_owner): its text under the formats
// named, or no answer at all.
class ForeignCopy : public LineClient {
public:
    ForeignCopy(const QString& mode, const QString& text, const QStringList& formats)
        : LineClient(QStringLiteral(CLIPBOARD_OWNER), QStringList{mode, text} + formats)
    {
    }
    bool owns() { return nextLine(QDeadlineTimer(5000)) == QLatin1String("ready"); }
};

// What a copy out of a word processor offers: a format it would paste in place of text.
const QStringList kRichFormats = {QStringLiteral("text/html"), QStringLiteral("UTF8_STRING")};

const QString kTakenHeader = QStringLiteral("Text vielleicht nicht übernommen");

QString takenMessage(const QString& target)
{
    return QStringLiteral("Während der Übergabe hat ein anderes Programm die Zwischenablage übernommen. Bitte "
                          "prüfen Sie das Dokument in „%1“: Der Text kann dort angekommen sein, aber auch der "
                          "Inhalt des anderen Programms. Fehlt der Text, übernehmen Sie ihn noch einmal.")
        .arg(target);
}

// The window the window manager has made the active one.
QString activeWindow(TargetEditor& tools)
{
    const QString active =
        tools.tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, QDeadlineTimer(5000));
    return QStringLiteral("0x%1").arg(active.toULong(), 0, 16);
}

} // namespace

void EndToEndTest::textArrivesAfterLeavingTheTarget_data()
{
    // How long the teacher worked in this program after she left the target.
    QTest::addColumn<int>("secondsInProgram");
    QTest::newRow("1 s") << 1;
    QTest::newRow("5 s") << 5;
}

void EndToEndTest::textArrivesAfterLeavingTheTarget()
{
    QFETCH(int, secondsInProgram);
    ForeignCopy rich(QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats);
    QVERIFY(rich.owns());
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("caches"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    // The target reads the rich list half a second after the click, when the teacher has
    // already gone over to this program.
    clickInto(target.window());
    activateOwnWindow();
    QCOMPARE(target.nextLine(QDeadlineTimer(5000)), QStringLiteral("list"));
    QTest::qWait(secondsInProgram * 1000);

    QElapsedTimer timer;
    timer.start();
    pasteArrives(real, target, kFourLines);
    qInfo("%d s after leaving the target: keys and text within %lld ms", secondsInProgram, timer.elapsed());
}

void EndToEndTest::keysGoWithoutTheWait_data()
{
    // What the clipboard held before the transfer: the formats of another program's copy,
    // or, where none are named, a rich copy in this program.
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<int>("secondsInProgram");

    // A toolkit's own formats, which no word processor reads.
    QTest::newRow("a text view's private formats, at once")
        << QStringList{QStringLiteral("GTK_TEXT_BUFFER_CONTENTS"),
                       QStringLiteral("application/x-gtk-text-buffer-rich-text"), QStringLiteral("UTF8_STRING"),
                       QStringLiteral("text/plain")}
        << 0;
    // Long after the teacher left the target, whose list has expired by then.
    QTest::newRow("another program's rich copy, 5 s in the program") << kRichFormats << 5;
    QTest::newRow("the program's own rich copy, 5 s in the program") << QStringList() << 5;
}

void EndToEndTest::keysGoWithoutTheWait()
{
    QFETCH(QStringList, formats);
    QFETCH(int, secondsInProgram);
    std::unique_ptr<ForeignCopy> foreign;
    if (formats.isEmpty()) {
        auto* copy = new QMimeData;
        copy->setHtml(QStringLiteral("<b>Fett</b> und normal"));
        copy->setText(QStringLiteral("Fett und normal"));
        QGuiApplication::clipboard()->setMimeData(copy);
    } else {
        foreign = std::make_unique<ForeignCopy>(QStringLiteral("serves"), QStringLiteral("Fett"), formats);
        QVERIFY(foreign->owns());
    }
    // A target that never reads the list before it pastes.
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());
    QTest::qWait(secondsInProgram * 1000);

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(real.link.TransferSentence(kFourLines), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    const qint64 keysMs = timer.elapsed();
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), kFourLines);
    qInfo("keys after %lld ms, text after %lld ms", keysMs, timer.elapsed());
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(real.test.messages.shown.isEmpty());
    // Not the 2 s a stale list may last.
    QVERIFY2(keysMs < 1500, qPrintable(QString::number(keysMs)));
}

void EndToEndTest::nothingDuringTheWaitCostsThePaste_data()
{
    // What happens while the keys wait out a rich copy's list, and when after the click
    // on "Übernehmen".
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("atMs");

    QTest::newRow("a click into the program") << QStringLiteral("click") << 500;
    // The teacher clicks "Übernehmen" again.
    QTest::newRow("a second transfer") << QStringLiteral("second transfer") << 700;
    QTest::newRow("another program copies, early") << QStringLiteral("copy elsewhere") << 300;
    QTest::newRow("another program copies, late") << QStringLiteral("copy elsewhere") << 1200;
}

void EndToEndTest::nothingDuringTheWaitCostsThePaste()
{
    QFETCH(QString, event);
    QFETCH(int, atMs);
    ForeignCopy rich(QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats);
    QVERIFY(rich.owns());
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    // The teacher has just left the target, which may still hold the rich list.
    leaveForOwnWindow(target.window());

    const QString second = QStringLiteral("Zweitens: Ida schreibt.");
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(real.link.TransferSentence(kFourLines), 0);
    // The target has come to the front and its keys wait.
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(m_editor), target.window(), 5000);
    QVERIFY(real.link.transferUnderWay());
    QTest::qWait(int(qMax<qint64>(atMs - timer.elapsed(), 0)));
    std::unique_ptr<ForeignCopy> elsewhere;
    if (event == QLatin1String("copy elsewhere")) {
        elsewhere = std::make_unique<ForeignCopy>(QStringLiteral("serves"), QStringLiteral("Fremdtext"),
                                                  QStringList{QStringLiteral("UTF8_STRING")});
        QVERIFY(elsewhere->owns());
    } else {
        activateOwnWindow();
        if (event == QLatin1String("second transfer"))
            QCOMPARE(real.link.TransferSentence(second), 0);
    }
    qInfo("%s after %lld ms", qPrintable(event), timer.elapsed());

    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), kFourLines);
    qInfo("keys and text after %lld ms", timer.elapsed());
    if (event == QLatin1String("second transfer")) {
        QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
        QCOMPARE(target.pastedText(QDeadlineTimer(5000)), second);
    }
    QVERIFY(seeTransfersThrough(real.link));
    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
    QVERIFY(real.test.messages.shown.isEmpty());
}

void EndToEndTest::targetNotComingBackIsReported()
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
    QTest::qWait(300);
    QCOMPARE(activeWindow(m_editor), target.window());
    // The teacher clicks into this program while the keys wait.
    activateOwnWindow();
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().text,
             QStringLiteral("Während der Übergabe kam ein anderes Fenster nach vorn, und das Fenster der "
                            "Zielanwendung „Schreiber“ ließ sich nicht wieder nach vorn holen.")
                 + kOnClipboard);
}

void EndToEndTest::clipboardTakenAfterTheKeysIsReported()
{
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("fetches-late"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());

    QCOMPARE(real.link.TransferSentence(QStringLiteral("Jana zeichnet gern.")), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    // Another program copies before the target has fetched the text.
    ForeignCopy elsewhere(QStringLiteral("serves"), QStringLiteral("Fremdtext"),
                          QStringList{QStringLiteral("UTF8_STRING")});
    QVERIFY(elsewhere.owns());
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), QStringLiteral("Fremdtext"));
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().header, kTakenHeader);
    QCOMPARE(real.test.messages.shown.first().text, takenMessage(QStringLiteral("Schreiber")));
}

void EndToEndTest::managerTakingEveryCopyEndsTheTransfer()
{
    // A clipboard manager that copies every text and takes the clipboard over with it.
    LineClient manager(QStringLiteral(CLIPBOARD_MANAGER), {QStringLiteral("reowns")});
    QCOMPARE(manager.nextLine(QDeadlineTimer(5000)), QStringLiteral("ready"));
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());

    const QString text = QStringLiteral("Max baut gern.");
    QCOMPARE(real.link.TransferSentence(text), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    // The clipboard is taken back a few times, not for ever.
    QVERIFY(seeTransfersThrough(real.link));
    // Where the manager served the paste, the fetch could not be seen.
    QVERIFY(real.test.messages.shown.size() <= 1);
    if (!real.test.messages.shown.isEmpty())
        QCOMPARE(real.test.messages.shown.first().text, takenMessage(QStringLiteral("Schreiber")));
}

void EndToEndTest::windowAnswersWhileFormerOwnerIsSilent()
{
    // A program that owns the clipboard and never answers, as one that hangs.
    ForeignCopy silent(QStringLiteral("mute"), QStringLiteral("Fett"), kRichFormats);
    QVERIFY(silent.owns());
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());

    // A timer that fires on time while the window's thread is free.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    connect(&ticks, &QTimer::timeout, this, [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
    sinceTick.start();
    ticks.start();
    pasteArrives(real, target, kFourLines);
    ticks.stop();
    qInfo("the window's thread was busy for at most %lld ms at a time", longestGap);
    // The window answers within 50 ms; the margin is for a busy machine.
    QVERIFY2(longestGap < 150, qPrintable(QString::number(longestGap)));
}

void EndToEndTest::fetchOnIdsOfAClientGoneCounts()
{
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("fetches-anew"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());

    const QString text = QStringLiteral("Pia spielt Geige.");
    QCOMPARE(real.link.TransferSentence(text), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    // Another program fetches the text and ends; the target then fetches on a new
    // connection, which the server gives the ids that program had.
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(real.test.messages.shown.isEmpty());
}

void EndToEndTest::busyPointerWhileKeysWait_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("the text is pasted") << QStringLiteral("takes");
    // The message comes once the target has not fetched the text for 2 s.
    QTest::newRow("the text is not fetched") << QStringLiteral("deaf");
}

void EndToEndTest::busyPointerWhileKeysWait()
{
    QFETCH(QString, mode);
    ForeignCopy rich(QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats);
    QVERIFY(rich.owns());
    PasteWindow target(QStringLiteral("Schreiber"), mode);
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());
    bool busyAtMessage = true;
    real.test.messages.onShow = [&](const ShownMessage&) { busyAtMessage = QGuiApplication::overrideCursor(); };

    QCOMPARE(real.link.TransferSentence(QStringLiteral("Tim liest gern.")), 0);
    // Not for a moment, but while the keys wait.
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::qWait(400);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(real.test.messages.shown.size(), mode == QLatin1String("deaf") ? 1 : 0);
    if (!real.test.messages.shown.isEmpty())
        QVERIFY(!busyAtMessage);
}

void EndToEndTest::textStaysWithClipboardManagerAfterQuit_data()
{
    QTest::addColumn<QStringList>("managerArguments");
    QTest::newRow("manager tells it kept the text") << QStringList();
    // Some managers fetch the text and never tell.
    QTest::newRow("manager keeps it silently") << QStringList{QStringLiteral("silent")};
    // Others copy every text as it comes and never answer the quitting program.
    QTest::newRow("manager copies every text") << QStringList{QStringLiteral("copies")};
    // An answer that is not the manager's, before the manager has fetched the text.
    QTest::newRow("a forged answer comes first") << QStringList{QStringLiteral("forges")};
}

void EndToEndTest::textStaysWithClipboardManagerAfterQuit()
{
    QFETCH(QStringList, managerArguments);
    const bool copiesAsItComes = managerArguments.contains(QStringLiteral("copies"));
    LineClient manager(QStringLiteral(CLIPBOARD_MANAGER), managerArguments);
    QCOMPARE(manager.nextLine(QDeadlineTimer(5000)), QStringLiteral("ready"));
    const QString text = QStringLiteral("Ali hilft beim Aufräumen.");
    QElapsedTimer quitting;
    {
        QtClipboard clipboard;
        clipboard.setText(text);
        // The teacher goes on working a while before quitting.
        if (copiesAsItComes)
            QCOMPARE(manager.nextText(QStringLiteral("saved"), QDeadlineTimer(5000)), text);
        quitting.start();
    }
    const qint64 quitMs = quitting.elapsed();
    if (!copiesAsItComes)
        QCOMPARE(manager.nextText(QStringLiteral("saved"), QDeadlineTimer(5000)), text);
    qInfo("the program quit after %lld ms", quitMs);
    // Within the second that all of a quit may take.
    QVERIFY(quitMs < 1000);
}

void EndToEndTest::programAnswersWhileTargetDoesNotComeForward()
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

void EndToEndTest::transfersFollowInOrder()
{
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();

    // Clicked one right after the other: the second waits for the first.
    const QStringList texts = {QStringLiteral("Erstens: Ida liest."), QStringLiteral("Zweitens: Ida schreibt."),
                               QStringLiteral("Drittens: Ida rechnet.")};
    for (const QString& text : texts)
        QCOMPARE(real.link.TransferSentence(text), 0);
    for (const QString& text : texts) {
        QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
        QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    }
    QVERIFY(seeTransfersThrough(real.link));
    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
    QVERIFY(real.test.messages.shown.isEmpty());
}

void EndToEndTest::longClassKeepsTheListingQuick_data()
{
    QTest::addColumn<int>("classBytes");

    QTest::newRow("16,000 bytes") << 16000;
    QTest::newRow("100,000 bytes") << 100000;
}

void EndToEndTest::longClassKeepsTheListingQuick()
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

QTEST_MAIN(EndToEndTest)

#include "EndToEndTest.moc"
