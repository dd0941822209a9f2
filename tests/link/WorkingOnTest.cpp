#include "LinkDisplayFixture.h"
#include "TransferWait.h"
#include "controls/QtMessages.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>

// The teacher works on while a text waits for its paste keys: what she types stays where
// she types it, in this program or in another one, and never reaches the document; the
// texts she handed over arrive, or wait for her on the clipboard with a message that
// comes up once she is back in the program and has stopped typing.
class WorkingOnTest : public TeacherAtTheDisplay {
    Q_OBJECT

private slots:
    void initTestCase();
    void herTypingStaysWhereSheTypes_data();
    void herTypingStaysWhereSheTypes();
    void backInTheProgramAsKeysAreDue_data();
    void backInTheProgramAsKeysAreDue();
    void deadKeyIsTyping();
    void answeringAMessageIsNoMovingOn();

private:
    // A text on its way to the target, its keys waiting out a rich copy's list.
    struct RichWait {
        ForeignCopy rich{QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats};
        PasteWindow target{QStringLiteral("Schreiber"), QStringLiteral("takes")};
        RealLink real;
    };
    // The target's window in front, its keys waiting, and the teacher back in this
    // program by a click on its title bar.
    void backInProgramDuringTheWait(RichWait& wait);
};

void WorkingOnTest::initTestCase()
{
    setUpDisplay();
}

void WorkingOnTest::herTypingStaysWhereSheTypes_data()
{
    // While the keys wait out a rich copy's list, the teacher clicks into this program's
    // name field or into another program and types a name there, over the moment the
    // keys would go, or a short one before she asks for more transfers.
    QTest::addColumn<QString>("where");  // "program" or "elsewhere"
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("waiting");    // texts handed over before she works on
    QTest::addColumn<int>("askedAfter"); // transfers she asks for once she has typed
    QTest::addColumn<QString>("message"); // empty where every text arrives
    QTest::addColumn<bool>("copies");     // whether she copies what she typed (Ctrl+A, Ctrl+C)

    QTest::newRow("typing into the name field")
        << "program" << "Maximilian Alexander" << 0 << 0 << movedOnMessage(QStringLiteral("Schreiber")) << false;
    // Her copy stands, and the message says the text is no longer on the clipboard.
    QTest::newRow("typing into the name field and copying it")
        << "program" << "Anna" << 0 << 0
        << QStringLiteral("Sie haben während der Übergabe weitergearbeitet; der Text wurde deshalb nicht in "
                          "„Schreiber“ eingefügt.")
            + kOffClipboard
        << true;
    // Her keys are seen in any program.
    QTest::newRow("typing into another program")
        << "elsewhere" << "maximilian alexander" << 0 << 0 << movedOnMessage(QStringLiteral("Schreiber")) << false;
    // Handed over before she went on, they would bring the target forward in front of her.
    QTest::newRow("typing into the name field, a second and a third text waiting")
        << "program" << "Maximilian Alexander" << 2 << 0 << movedOnMessage(QStringLiteral("Schreiber"), 3) << false;
    QTest::newRow("typing into another program, a second text waiting")
        << "elsewhere" << "maximilian alexander" << 1 << 0 << movedOnMessage(QStringLiteral("Schreiber"), 2)
        << false;
    // "Übernehmen" after her typing: she is back at the transfers.
    QTest::newRow("typing a name, then a second and a third transfer")
        << "program" << "Ida" << 0 << 2 << QString() << false;
}

void WorkingOnTest::herTypingStaysWhereSheTypes()
{
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(int, waiting);
    QFETCH(int, askedAfter);
    QFETCH(QString, message);
    QFETCH(bool, copies);
    ForeignCopy rich(QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats);
    QVERIFY(rich.owns());
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    PasteWindow third(QStringLiteral("Dritter"), QStringLiteral("takes"));
    QVERIFY(third.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());
    m_ownWindow.clear();
    // Each message comes up on the display as the program's own does, and she answers it
    // once she has typed the name.
    QtMessages onScreen(&real.test.web);
    real.test.messages.showsNoticesOn = &onScreen;
    std::unique_ptr<Typist> typist;
    QTimer answer;
    connect(&answer, &QTimer::timeout, &answer, [&typist] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* notice = qobject_cast<QDialog*>(widget);
            if (notice && notice->objectName() == QLatin1String("TransferNotice") && notice->isVisible() && typist
                && !typist->isTyping())
                notice->accept();
        }
    });
    answer.start(20);

    const QStringList texts = {kFourLines, QStringLiteral("Zweitens: Ida schreibt."),
                               QStringLiteral("Drittens: Ida rechnet.")};
    QElapsedTimer timer;
    timer.start();
    for (int text = 0; text <= waiting; ++text)
        QCOMPARE(real.link.TransferSentence(texts[text]), 0);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(m_editor), target.window(), 5000);
    QTest::qWait(int(qMax<qint64>(500 - timer.elapsed(), 0)));
    // The keys wait some 1.5 s longer, as the busy pointer shows.
    if (!QGuiApplication::overrideCursor())
        QSKIP("The keys went before the teacher could work on: the machine took longer than the wait");
    if (where == QLatin1String("program"))
        clickIntoOwnWindow();
    else
        clickInto(third.window());
    // A name at her own pace (about 0.1 s a key) goes on past the moment the keys would go.
    typist = std::make_unique<Typist>(name, 200);
    QVERIFY(typist->done(QDeadlineTimer(10000)));
    qInfo("typed after %lld ms", timer.elapsed());
    if (copies) {
        m_ownWindow.selectAll();
        m_ownWindow.copy();
    }
    if (askedAfter > 0 && !QGuiApplication::overrideCursor())
        QSKIP("The keys were due before the teacher had typed the name: the machine took longer than the wait");
    for (int text = 1; text <= askedAfter; ++text)
        QCOMPARE(real.link.TransferSentence(texts[text]), 0);
    if (where == QLatin1String("elsewhere")) {
        // The transfer has ended, as the busy pointer tells, and nothing came up over the
        // window she typed in; she comes back to the program.
        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::overrideCursor(), 10000);
        QVERIFY(real.test.messages.shown.isEmpty());
        activateOwnWindow();
    }
    QVERIFY(seeTransfersThrough(real.link));

    const int handedOver = 1 + waiting + askedAfter;
    if (message.isEmpty()) {
        for (int text = 0; text < handedOver; ++text) {
            QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
            QCOMPARE(target.pastedText(QDeadlineTimer(5000)), texts[text]);
        }
        QVERIFY(real.test.messages.shown.isEmpty());
    } else {
        QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
        QCOMPARE(real.test.messages.shown.size(), 1);
        QCOMPARE(real.test.messages.shown.first().header, QStringLiteral("Text nicht übernommen"));
        QCOMPARE(real.test.messages.shown.first().text, message);
        QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), copies ? name : texts.first(handedOver).join(QString()));
    }
    // Nothing of hers reached the target, and all of it is where she typed it.
    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
    if (where == QLatin1String("program"))
        QCOMPARE(m_ownWindow.text(), name);
    else
        QCOMPARE(typedInto(third), name);
}

void WorkingOnTest::backInProgramDuringTheWait(RichWait& wait)
{
    QVERIFY(wait.rich.owns());
    PasteWindow& target = wait.target;
    QVERIFY(target.isShown());
    RealLink& real = wait.real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());
    m_ownWindow.clear();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(real.link.TransferSentence(kFourLines), 0);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(m_editor), target.window(), 5000);
    QTest::qWait(int(qMax<qint64>(500 - timer.elapsed(), 0)));
    clickOnOwnTitleBar();
}

void WorkingOnTest::backInTheProgramAsKeysAreDue_data()
{
    // How long after the keys came due she starts typing a name; -1: she does not type.
    QTest::addColumn<int>("typingAfterMs");

    QTest::newRow("no typing") << -1;
    QTest::newRow("typing as the keys are due") << 0;
    QTest::newRow("typing 50 ms after the keys are due") << 50;
    QTest::newRow("typing 150 ms after the keys are due") << 150;
    QTest::newRow("typing 300 ms after the keys are due") << 300;
}

void WorkingOnTest::backInTheProgramAsKeysAreDue()
{
    QFETCH(int, typingAfterMs);
    RichWait wait;
    backInProgramDuringTheWait(wait);
    if (QTest::currentTestFailed())
        return;
    RealLink& real = wait.real;
    if (real.scripts.started(QStringLiteral("sendPasteKeys")) > 0)
        QSKIP("The keys were due before the teacher was back: the machine took longer than the wait");

    // The moment the program looks whether it may send the keys.
    const QDeadlineTimer due(10000);
    while (real.scripts.started(QStringLiteral("sendPasteKeys")) == 0 && !due.hasExpired())
        QTest::qWait(2);
    const QString name = QStringLiteral("Maximilian");
    if (typingAfterMs >= 0) {
        QTest::qWait(typingAfterMs);
        Typist typist(name, 50);
        QVERIFY(typist.done(QDeadlineTimer(10000)));
    }
    QVERIFY(seeTransfersThrough(real.link));

    // Nothing reached the target, neither the keys nor her name.
    QCOMPARE(wait.target.nextLine(QDeadlineTimer(500)), QString());
    QCOMPARE(m_ownWindow.text(), typingAfterMs >= 0 ? name : QString());
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().text, elsewhereMessage(QStringLiteral("Schreiber")));
    QCOMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), kFourLines);
}

void WorkingOnTest::deadKeyIsTyping()
{
    // A German keyboard, on which é starts with the dead key ´, which writes nothing by
    // itself.
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("de")}), 0);
    const auto usLayout = qScopeGuard([] { QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); });
    RichWait wait;
    backInProgramDuringTheWait(wait);
    if (QTest::currentTestFailed())
        return;
    RealLink& real = wait.real;
    if (!QGuiApplication::overrideCursor())
        QSKIP("The keys went before the teacher was back: the machine took longer than the wait");

    m_editor.xdotool({QStringLiteral("key"), QStringLiteral("dead_acute"), QStringLiteral("e")});
    QVERIFY(seeTransfersThrough(real.link));

    QCOMPARE(wait.target.nextLine(QDeadlineTimer(500)), QString());
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().text, movedOnMessage(QStringLiteral("Schreiber")));
}

void WorkingOnTest::answeringAMessageIsNoMovingOn()
{
    // A target that fetches a while after the keys, so that another program's copy comes
    // first and the transfer ends with a notice.
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("fetches-late"));
    QVERIFY(target.isShown());
    RealLink real;
    QtMessages onScreen(&real.test.web);
    real.test.messages.showsNoticesOn = &onScreen;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();
    QCOMPARE(real.link.TransferSentence(QStringLiteral("Erstens: Ida liest.")), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    ForeignCopy elsewhere(QStringLiteral("serves"), QStringLiteral("Fremdtext"),
                          QStringList{QStringLiteral("UTF8_STRING")});
    QVERIFY(elsewhere.owns());
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::overrideCursor(), 10000);

    // Back in the program, she asks for a second text while the notice is up, then clicks
    // on the notice and answers it with Return.
    activateOwnWindow();
    QTRY_VERIFY_WITH_TIMEOUT(openNoticeWindow(), 8000);
    const QString second = QStringLiteral("Zweitens: Ida schreibt.");
    QCOMPARE(real.link.TransferSentence(second), 0);
    m_editor.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                      QString::number(openNoticeWindow()->winId())});
    m_editor.xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    // The target fetched the other program's copy meanwhile, or not before the next keys.
    QString line = target.nextLine(QDeadlineTimer(10000));
    if (line.startsWith(QLatin1String("text ")))
        line = target.nextLine(QDeadlineTimer(10000));
    QCOMPARE(line, QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), second);
    QVERIFY(seeTransfersThrough(real.link));
    QCOMPARE(real.test.messages.shown.size(), 1);
    QCOMPARE(real.test.messages.shown.first().header, kTakenHeader);
}

QTEST_MAIN(WorkingOnTest)

#include "WorkingOnTest.moc"
