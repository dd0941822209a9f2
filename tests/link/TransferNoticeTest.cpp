/*
 * Tests, on a real display, how a transfer that ends without its paste is reported and what
 * becomes of the clipboard. Each test method locks a RealLink to a PasteWindow target whose mode
 * decides how it behaves, brings the program's own window forward and calls TransferSentence. It
 * then moves the focus, copies or types as the teacher would, and waits with seeTransfersThrough
 * for the link to finish. Last, it checks the shown messages, the open notices, the clipboard and
 * what the target received. The display, the own window and helpers such as clipboardAs come from
 * TeacherAtTheDisplay, and setUpDisplay runs once before any test.
 */
#include "LinkDisplayFixture.h"
#include "TransferWait.h"
#include "controls/QtMessages.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// The notice of a transfer that ended without its paste: it never takes a key the teacher
// meant for something else, says of the clipboard only what is true while she reads it,
// keeps the texts together, and is withdrawn where the target pastes after all. What she
// copies in the program takes the clipboard once a paste has its text.
class TransferNoticeTest : public TeacherAtTheDisplay {
    Q_OBJECT

private slots:
    void initTestCase();
    void noticeTellsWhereTheTextIs();
    void queuedTextJoinsTheFailedOne();
    void herCopyTakesTheClipboardAfterThePaste();
    void latePasteWithdrawsTheFailure();
    void noticeNeverTakesHerKeys_data();
    void noticeNeverTakesHerKeys();
};

void TransferNoticeTest::initTestCase()
{
    setUpDisplay();
}

void TransferNoticeTest::noticeTellsWhereTheTextIs()
{
    // An "unfocusable" target makes the transfer fail with the message that its window could not
    // be brought forward.
    PasteWindow target(QStringLiteral("Starr"), QStringLiteral("unfocusable"));
    QVERIFY(target.isShown());
    PasteWindow third(QStringLiteral("Dritter"), QStringLiteral("takes"));
    QVERIFY(third.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Starr"));
    // With notices held, the test reaches the notice through openNotices and answers it itself.
    real.test.messages.holdNotices = true;
    activateOwnWindow();

    const QString text = QStringLiteral("Tom malt gern.");
    QCOMPARE(real.link.TransferSentence(text), 0);
    // She has gone over to another program, which copies, before the transfer gives up.
    activateOtherWindow(third.window());
    ForeignCopy elsewhere(QStringLiteral("serves"), QStringLiteral("Fremdtext"), {QStringLiteral("UTF8_STRING")});
    QVERIFY(elsewhere.owns());
    // Four seconds outlast the transfer's wait for the window, yet no message comes up while she
    // is in the third program; it waits for her return.
    QTest::qWait(4000);
    QVERIFY(real.test.messages.shown.isEmpty());
    activateOwnWindow();
    QTRY_COMPARE_WITH_TIMEOUT(real.test.messages.openNotices.size(), 1, 5000);

    TestTransferNotice* notice = real.test.messages.openNotices.first();
    const QString lost = QStringLiteral("Das Fenster der Zielanwendung „Starr“ ließ sich nicht nach vorn holen. Der "
                                        "Text liegt nicht mehr in der Zwischenablage; seither wurde etwas anderes "
                                        "kopiert. Mit „Text in die Zwischenablage“ legen Sie ihn hinein und fügen "
                                        "ihn dann im Dokument mit Strg+V ein.");
    QCOMPARE(notice->record().text, lost);
    // The foreign copy still holds the clipboard, which is why the notice says the text is no
    // longer there.
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), QStringLiteral("Fremdtext"));
    // The other program's copy stands until she asks for the text.
    QTest::qWait(500);
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), QStringLiteral("Fremdtext"));
    // Putting the text back changes the notice to its on-clipboard wording and leaves it one
    // button, whose label in the record is empty.
    notice->pressPutBack();
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
    QTRY_COMPARE(notice->record().text,
                 QStringLiteral("Das Fenster der Zielanwendung „Starr“ ließ sich nicht nach vorn holen.") + kOnClipboard);
    QCOMPARE(notice->record().buttons, QStringList{QString()});
    notice->answer();
    // Once the notice is answered the transfer ends and the text stays on the clipboard.
    QVERIFY(seeTransfersThrough(real.link));
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), text);
}

void TransferNoticeTest::queuedTextJoinsTheFailedOne()
{
    PasteWindow target(QStringLiteral("Starr"), QStringLiteral("unfocusable"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Starr"));
    activateOwnWindow();

    // The second text queues behind the first. When the first fails, one message covers both, and
    // the clipboard holds them joined in order with no separator, which is why the first ends with
    // a space.
    const QStringList texts = {QStringLiteral("Erstens: Ida liest. "), QStringLiteral("Zweitens: Ida schreibt.")};
    for (const QString& text : texts)
        QCOMPARE(real.link.TransferSentence(text), 0);
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), texts.join(QString()));
    // Nothing arriving within 500 ms shows the target received no keys.
    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
}

void TransferNoticeTest::herCopyTakesTheClipboardAfterThePaste()
{
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();

    // Twenty runs repeat the race between the paste and her copy made about 20 ms after it.
    for (int run = 1; run <= 20; ++run) {
        const QString copy = QStringLiteral("Kopie %1").arg(run);
        m_ownWindow.setText(copy);
        const QString text = QStringLiteral("Nina singt im Chor, zum %1. Mal.").arg(run);
        QCOMPARE(real.link.TransferSentence(text), 0);
        // Her Ctrl+C right after "Übernehmen": a key brings the program the server's time
        // of now, as a new title does without a key that would mix with the paste keys.
        m_ownWindow.setWindowTitle(copy);
        QTest::qWait(20);
        m_ownWindow.selectAll();
        m_ownWindow.copy();
        // The target reports the keys and then pastes the transfer's text, not her copy, which
        // came later.
        QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
        QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
        QVERIFY(seeTransfersThrough(real.link));
        // Her copy must own the clipboard within 2 s after the paste. On failure the message names
        // the run and what the clipboard holds instead.
        QTRY_VERIFY2_WITH_TIMEOUT(clipboardAs(QStringLiteral("UTF8_STRING")) == copy,
                                  qPrintable(QStringLiteral("run %1 of 20: the clipboard holds \"%2\"")
                                                 .arg(run)
                                                 .arg(clipboardAs(QStringLiteral("UTF8_STRING")))),
                                  2000);
        // The target took the focus for the paste, so each run starts again from the own window.
        activateOwnWindow();
    }
    QVERIFY(real.test.messages.shown.isEmpty());
}

void TransferNoticeTest::latePasteWithdrawsTheFailure()
{
    // In this mode the paste arrives late, so the failure may or may not have been reported by
    // then.
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("fetches-after-saving"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    real.test.messages.holdNotices = true;
    activateOwnWindow();

    const QString text = QStringLiteral("Lena arbeitet konzentriert.");
    QCOMPARE(real.link.TransferSentence(text), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    activateOwnWindow();
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    // Whether the failure came up before the paste or not at all, none is left standing.
    QTRY_VERIFY_WITH_TIMEOUT(!real.link.transferUnderWay() || !real.test.messages.openNotices.isEmpty(), 5000);
    // Each message shown, if any, must turn into the late-success notice. QTRY allows for the
    // header still changing after the paste.
    for (const ShownMessage& shown : std::as_const(real.test.messages.shown)) {
        QTRY_COMPARE_WITH_TIMEOUT(shown.header, QStringLiteral("Text doch übernommen"), 2000);
        QCOMPARE(shown.text, QStringLiteral("Der Text ist doch noch in „Schreiber“ angekommen."));
    }
    qInfo("%lld notices shown", real.test.messages.shown.size());
    // The loop re-reads the first entry, so it ends only because answer() takes each notice out of
    // openNotices.
    while (!real.test.messages.openNotices.isEmpty())
        real.test.messages.openNotices.first()->answer();
    QVERIFY(seeTransfersThrough(real.link));
}

void TransferNoticeTest::noticeNeverTakesHerKeys_data()
{
    QTest::addColumn<bool>("fromThirdProgram"); // else she pauses within a name
    QTest::newRow("a pause in her typing") << false;
    QTest::newRow("typing right after coming back from a third program") << true;
}

void TransferNoticeTest::noticeNeverTakesHerKeys()
{
    QFETCH(bool, fromThirdProgram);
    PasteWindow target(QStringLiteral("Starr"), QStringLiteral("unfocusable"));
    QVERIFY(target.isShown());
    PasteWindow third(QStringLiteral("Dritter"), QStringLiteral("takes"));
    QVERIFY(third.isShown());
    RealLink real;
    // Notices are shown as real widgets here, so openNoticeWindow can find them and the test can
    // click them.
    QtMessages onScreen(&real.test.web);
    real.test.messages.showsNoticesOn = &onScreen;
    lockTo(real, QStringLiteral("Starr"));
    activateOwnWindow();
    m_ownWindow.clear();

    QCOMPARE(real.link.TransferSentence(QStringLiteral("Tom malt gern.")), 0);
    if (fromThirdProgram) {
        clickInto(third.window());
        // Once the busy cursor is gone the transfer is still under way, and two more seconds pass
        // with no notice while she is in the third program.
        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::overrideCursor() && real.link.transferUnderWay(), 10000);
        QTest::qWait(2000);
        QVERIFY(!openNoticeWindow());
        clickIntoOwnWindow();
        Typist typist(QStringLiteral("Anna Muster"), 100);
        QVERIFY(typist.done(QDeadlineTimer(10000)));
        QTRY_VERIFY_WITH_TIMEOUT(openNoticeWindow(), 5000);
        // The notice came up during her typing, yet every key landed in her own window.
        QCOMPARE(m_ownWindow.text(), QStringLiteral("Anna Muster"));
    } else {
        clickIntoOwnWindow();
        Typist first(QStringLiteral("Max"), 100);
        QVERIFY(first.done(QDeadlineTimer(10000)));
        // The notice comes up in her pause.
        QTRY_VERIFY_WITH_TIMEOUT(openNoticeWindow(), 8000);
        Typist second(QStringLiteral("Muster"), 100);
        QVERIFY(second.done(QDeadlineTimer(10000)));
        // The second word also reaches her own window: the notice took no focus in her pause.
        QTRY_COMPARE(m_ownWindow.text(), QStringLiteral("MaxMuster"));
    }
    QVERIFY(m_ownWindow.isActiveWindow());
    QTest::qWait(500);
    QWidget* notice = openNoticeWindow();
    QVERIFY(notice);
    // The notice is open while the transfer is still under way, so clicking OK is what lets it
    // finish.
    QVERIFY(real.link.transferUnderWay());
    // She answers it with a click.
    const auto buttons = notice->findChildren<QPushButton*>();
    const auto ok = std::find_if(buttons.begin(), buttons.end(),
                                 [](QPushButton* button) { return button->text() == QLatin1String("OK"); });
    QVERIFY(ok != buttons.end());
    QTest::mouseClick(*ok, Qt::LeftButton);
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(!openNoticeWindow());
    // The third program got none of her keys either.
    QCOMPARE(typedInto(third), QString());
}

QTEST_MAIN(TransferNoticeTest)

#include "TransferNoticeTest.moc"
