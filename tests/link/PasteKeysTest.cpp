#include "LinkDisplayFixture.h"
#include "TransferWait.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

// The paste keys as the target receives them: Ctrl+V alone, whatever modifier the
// teacher holds as they go, and none left held behind them.
class PasteKeysTest : public TeacherAtTheDisplay {
    Q_OBJECT

private slots:
    void initTestCase();
    void heldModifierStaysOutOfThePaste_data();
    void heldModifierStaysOutOfThePaste();
};

void PasteKeysTest::initTestCase()
{
    setUpDisplay();
}

void PasteKeysTest::heldModifierStaysOutOfThePaste_data()
{
    // The key as xdotool names it, and how long she holds it: through the paste, or until
    // a moment after she asked for the transfer, as she lets go of the Control of Ctrl+U.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("letsGo");

    // Shift collects phrases with a click on "Übernehmen"; with Ctrl+V it is a word
    // processor's "paste special".
    QTest::newRow("Shift held") << "shift" << false;
    QTest::newRow("right Shift held") << "Shift_R" << false;
    QTest::newRow("Alt held") << "alt" << false;
    QTest::newRow("AltGr held") << "ISO_Level3_Shift" << false;
    QTest::newRow("Super held") << "super" << false;
    QTest::newRow("Control held and let go during the keys") << "ctrl" << true;
}

void PasteKeysTest::heldModifierStaysOutOfThePaste()
{
    QFETCH(QString, key);
    QFETCH(bool, letsGo);
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();

    // The key stays down on the X server until it is released: by the holder at its end,
    // or by the test, whatever a row left held, before the holder is ended.
    QProcess holder;
    holder.start(QStringLiteral("xdotool"), {QStringLiteral("keydown"), key, QStringLiteral("sleep"),
                                             letsGo ? QStringLiteral("0.3") : QStringLiteral("30"),
                                             QStringLiteral("keyup"), key});
    const auto letGo = qScopeGuard([&] {
        m_editor.xdotool({QStringLiteral("keyup"), key});
        holder.kill();
        holder.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!noModifierHeld(), 5000);
    const QString text = QStringLiteral("Lina liest\tgern vor.");
    QCOMPARE(real.link.TransferSentence(text), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), text);
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(real.test.messages.shown.isEmpty());
    // Released, and not pressed again: nothing is held while she still holds it, nor
    // once she has let go.
    QVERIFY(noModifierHeld());
    if (letsGo) {
        QVERIFY(holder.state() == QProcess::NotRunning || holder.waitForFinished(10000));
        QVERIFY(noModifierHeld());
    }
    QCOMPARE(target.nextLine(QDeadlineTimer(500)), QString());
}

QTEST_MAIN(PasteKeysTest)

#include "PasteKeysTest.moc"
