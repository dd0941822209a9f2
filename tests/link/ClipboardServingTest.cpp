#include "LinkDisplayFixture.h"
#include "TransferWait.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

namespace {
// How long this thread has waited, all in all, for a processor while it could have run
// (nanoseconds, from the kernel's scheduler statistics); 0 where the kernel does not
// tell.
qint64 runQueueWaitNs()
{
    QFile statistics(QStringLiteral("/proc/thread-self/schedstat"));
    if (!statistics.open(QIODevice::ReadOnly))
        return 0;
    return statistics.readAll().split(' ').value(1).toLongLong();
}
} // namespace

// What the clipboard serves while a text is on its way, who it counts as having fetched
// it, and what it leaves with the desktop's clipboard manager.
class ClipboardServingTest : public TeacherAtTheDisplay {
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteCountsOnlyWhenFetched_data();
    void pasteCountsOnlyWhenFetched();
    void fetchCountsForTheTargetAsItIsNow_data();
    void fetchCountsForTheTargetAsItIsNow();
    void ownerIgnoresOtherClientsEvents_data();
    void ownerIgnoresOtherClientsEvents();
    void severalFormatsAreAnsweredPairByPair_data();
    void severalFormatsAreAnsweredPairByPair();
    void clipboardTakenAfterTheKeysIsReported();
    void managerTakingEveryCopyEndsTheTransfer();
    void fetchOnIdsOfAClientGoneCounts();
    void windowAnswersWhileFormerOwnerIsSilent();
    void textStaysWithClipboardManagerAfterQuit_data();
    void textStaysWithClipboardManagerAfterQuit();
};

void ClipboardServingTest::initTestCase()
{
    setUpDisplay();
}

void ClipboardServingTest::pasteCountsOnlyWhenFetched_data()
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

void ClipboardServingTest::pasteCountsOnlyWhenFetched()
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
    // The message waits for her back in the program.
    if (mode != QLatin1String("takes"))
        activateOwnWindow();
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

void ClipboardServingTest::fetchCountsForTheTargetAsItIsNow_data()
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

void ClipboardServingTest::fetchCountsForTheTargetAsItIsNow()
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

void ClipboardServingTest::ownerIgnoresOtherClientsEvents_data()
{
    // At each paste the target, before it asks, does what any client may do to the
    // clipboard's owner.
    QTest::addColumn<QString>("mode");
    // It tells the owner that it lost the clipboard and that it is to stop.
    QTest::newRow("a SelectionClear and a stop message") << QStringLiteral("disturbs");
    // It gives the property the owner learns the server's time by another type.
    QTest::newRow("the time stamp's property of another type") << QStringLiteral("restamps");
}

void ClipboardServingTest::ownerIgnoresOtherClientsEvents()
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

void ClipboardServingTest::severalFormatsAreAnsweredPairByPair_data()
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

void ClipboardServingTest::severalFormatsAreAnsweredPairByPair()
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

void ClipboardServingTest::clipboardTakenAfterTheKeysIsReported()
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
    activateOwnWindow();
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().header, kTakenHeader);
    QCOMPARE(real.test.messages.shown.first().text, takenMessage(QStringLiteral("Schreiber")));
}

void ClipboardServingTest::managerTakingEveryCopyEndsTheTransfer()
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
    activateOwnWindow();
    // The clipboard is taken back a few times, not for ever.
    QVERIFY(seeTransfersThrough(real.link));
    // Where the manager served the paste, the fetch could not be seen.
    QVERIFY(real.test.messages.shown.size() <= 1);
    if (!real.test.messages.shown.isEmpty())
        QCOMPARE(real.test.messages.shown.first().text, takenMessage(QStringLiteral("Schreiber")));
}

void ClipboardServingTest::fetchOnIdsOfAClientGoneCounts()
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

void ClipboardServingTest::windowAnswersWhileFormerOwnerIsSilent()
{
    // A program that owns the clipboard and never answers, as one that hangs.
    ForeignCopy silent(QStringLiteral("mute"), QStringLiteral("Fett"), kRichFormats);
    QVERIFY(silent.owns());
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());

    // A timer that fires on time while the window's thread is free. The time the thread
    // only waited for a processor, as on a busy machine, does not count: waiting for the
    // silent program would.
    QElapsedTimer sinceTick;
    qint64 queuedBefore = runQueueWaitNs();
    qint64 longestGap = 0;
    qint64 longestQueued = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    connect(&ticks, &QTimer::timeout, this, [&] {
        const qint64 queued = runQueueWaitNs();
        const qint64 queuedMs = (queued - queuedBefore) / 1000000;
        queuedBefore = queued;
        longestQueued = qMax(longestQueued, queuedMs);
        longestGap = qMax(longestGap, sinceTick.restart() - queuedMs);
    });
    sinceTick.start();
    ticks.start();
    pasteArrives(real, target, kFourLines);
    ticks.stop();
    qInfo("the window's thread was busy for at most %lld ms at a time, beside waiting up to %lld ms for a "
          "processor",
          longestGap, longestQueued);
    // The window answers within 50 ms; the silent program would hold it 200 ms at least.
    QVERIFY2(longestGap < 150, qPrintable(QString::number(longestGap)));
}

void ClipboardServingTest::textStaysWithClipboardManagerAfterQuit_data()
{
    QTest::addColumn<QStringList>("managerArguments");
    // Whether the text is a copy the teacher made in the program, which Qt's clipboard
    // holds, rather than the text of a transfer.
    QTest::addColumn<bool>("copiedInProgram");
    QTest::newRow("manager tells it kept the text") << QStringList() << false;
    // Some managers fetch the text and never tell.
    QTest::newRow("manager keeps it silently") << QStringList{QStringLiteral("silent")} << false;
    // Others copy every text as it comes and never answer the quitting program.
    QTest::newRow("manager copies every text") << QStringList{QStringLiteral("copies")} << false;
    // An answer that is not the manager's, before the manager has fetched the text.
    QTest::newRow("a forged answer comes first") << QStringList{QStringLiteral("forges")} << false;
    // Others fill an empty clipboard at once with the text they kept last: were the
    // clipboard empty for a moment as the program quits, their text would win over the
    // copy.
    QTest::newRow("copy in the program, manager fills an empty clipboard")
        << QStringList{QStringLiteral("fills"), QStringLiteral("Früher kopiert.")} << true;
}

void ClipboardServingTest::textStaysWithClipboardManagerAfterQuit()
{
    QFETCH(QStringList, managerArguments);
    QFETCH(bool, copiedInProgram);
    const bool copiesAsItComes = managerArguments.contains(QStringLiteral("copies"));
    const bool forges = managerArguments.contains(QStringLiteral("forges"));
    LineClient manager(QStringLiteral(CLIPBOARD_MANAGER), managerArguments);
    QCOMPARE(manager.nextLine(QDeadlineTimer(5000)), QStringLiteral("ready"));
    const QString text = QStringLiteral("Ali hilft beim Aufräumen.");
    QElapsedTimer quitting;
    {
        QtClipboard clipboard;
        if (copiedInProgram) {
            QGuiApplication::clipboard()->setText(text);
            QVERIFY(QGuiApplication::clipboard()->ownsClipboard());
        } else {
            clipboard.setText(text);
        }
        // The teacher goes on working a while before quitting.
        if (copiesAsItComes)
            QCOMPARE(manager.nextText(QStringLiteral("saved"), QDeadlineTimer(5000)), text);
        quitting.start();
    }
    const qint64 quitMs = quitting.elapsed();
    // The manager's first word after the quit: it had the text before the clipboard was
    // ever empty. A forged answer does not end the program's wait, and the manager's own
    // comes after it has printed what it kept.
    if (forges)
        QCOMPARE(manager.textByNow(QStringLiteral("saved")), text);
    else if (!copiesAsItComes)
        QCOMPARE(manager.nextText(QStringLiteral("saved"), QDeadlineTimer(5000)), text);
    qInfo("the program quit after %lld ms", quitMs);
    // Only against a hang: the program gives the manager half a second at most, and how
    // long a quit takes is measured in bench/.
    QVERIFY2(quitMs < 5000, qPrintable(QString::number(quitMs)));
    if (copiedInProgram) {
        // Once the program is gone, the manager fills the clipboard with the copy.
        QCOMPARE(manager.nextText(QStringLiteral("filled"), QDeadlineTimer(5000)), text);
        QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    }
}

QTEST_MAIN(ClipboardServingTest)

#include "ClipboardServingTest.moc"
