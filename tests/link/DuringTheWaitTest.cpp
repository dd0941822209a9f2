#include "LinkDisplayFixture.h"
#include "TransferWait.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <memory>

#include <xcb/xcb.h>

namespace {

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

} // namespace

// What the teacher and other programs do while a text is on its way: nothing of it costs
// or changes the paste, and texts handed over meanwhile follow in order.
class DuringTheWaitTest : public TeacherAtTheDisplay {
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingDuringTheWaitCostsThePaste_data();
    void nothingDuringTheWaitCostsThePaste();
    void copyDuringTransferWaitsForIt();
    void busyPointerWhileKeysWait_data();
    void busyPointerWhileKeysWait();
    void transfersFollowInOrder();
};

void DuringTheWaitTest::initTestCase()
{
    setUpDisplay();
}

void DuringTheWaitTest::nothingDuringTheWaitCostsThePaste_data()
{
    // What happens while the keys wait out a rich copy's list, and when after the click
    // on "Übernehmen".
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("atMs");

    // The keys go where she clicked, into the document.
    QTest::newRow("a click into the target's page") << QStringLiteral("click target") << 500;
    // The teacher clicks "Übernehmen" again.
    QTest::newRow("a second transfer") << QStringLiteral("second transfer") << 700;
    QTest::newRow("another program copies, early") << QStringLiteral("copy elsewhere") << 300;
    QTest::newRow("another program copies, late") << QStringLiteral("copy elsewhere") << 1200;
}

void DuringTheWaitTest::nothingDuringTheWaitCostsThePaste()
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
    } else if (event == QLatin1String("click target")) {
        clickInto(target.window());
    } else {
        activateOwnWindow();
        QCOMPARE(real.link.TransferSentence(second), 0);
        // The target comes forward as she asks, while the first text's keys still wait.
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(m_editor), target.window(), 1000);
        QVERIFY(QGuiApplication::overrideCursor());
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

void DuringTheWaitTest::copyDuringTransferWaitsForIt()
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
    QTRY_COMPARE(clipboardAs(QStringLiteral("UTF8_STRING")), QStringLiteral("Kopie"));
}

void DuringTheWaitTest::busyPointerWhileKeysWait_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("the text is pasted") << QStringLiteral("takes");
    // The message comes once the target has not fetched the text for 2 s.
    QTest::newRow("the text is not fetched") << QStringLiteral("deaf");
}

void DuringTheWaitTest::busyPointerWhileKeysWait()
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
    // The message waits for her back in the program.
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::overrideCursor(), 10000);
    activateOwnWindow();
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(real.test.messages.shown.size(), mode == QLatin1String("deaf") ? 1 : 0);
    if (!real.test.messages.shown.isEmpty())
        QVERIFY(!busyAtMessage);
}

void DuringTheWaitTest::transfersFollowInOrder()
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

QTEST_MAIN(DuringTheWaitTest)

#include "DuringTheWaitTest.moc"
