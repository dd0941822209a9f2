#include "platform/QtClipboard.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Another client holding the X server grabbed (server_grab) for as long as it lives.
class ServerGrab {
public:
    ServerGrab() { m_process.start(QStringLiteral(SERVER_GRAB), QStringList()); }
    ~ServerGrab()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

    bool holds() { return m_process.waitForReadyRead(5000) && m_process.readLine().trimmed() == "grabbed"; }

private:
    QProcess m_process;
};

// The milliseconds the call took.
qint64 timed(const std::function<void()>& call)
{
    QElapsedTimer taken;
    taken.start();
    call();
    return taken.elapsed();
}

// Each call waits for the server a second at most; the bound leaves room for a busy
// machine and catches a call that waits for as long as the server does.
constexpr qint64 kCallBoundMs = 3000;

}

// The clipboard on a display whose X server answers no more, as while another client
// holds it grabbed: the window's thread waits for nothing without a bound, and a text
// that did not get onto the clipboard says so.
class ClipboardUnansweredTest : public QObject {
    Q_OBJECT

private slots:
    void everyCallEndsWithinItsBound();
    void textGoesOnOnceTheServerAnswersAgain();
};

void ClipboardUnansweredTest::everyCallEndsWithinItsBound()
{
    auto clipboard = std::make_unique<QtClipboard>();
    clipboard->setText(QStringLiteral("vorher"));
    QVERIFY(clipboard->holdsText());
    ServerGrab grab;
    QVERIFY(grab.holds());

    const qint64 askedMs = timed([&] { clipboard->requestsBy(0x3a00007); });
    const qint64 takenBackMs = timed([&] { clipboard->takeBackFromAnother(); });
    QVERIFY(!clipboard->holdsText());
    const qint64 setMs = timed([&] { clipboard->setText(QStringLiteral("Anna")); });
    QVERIFY(!clipboard->holdsText());
    const qint64 endedMs = timed([&] { clipboard.reset(); });
    qInfo("asking who fetched took %lld ms, taking back %lld ms, setting a text %lld ms, the end %lld ms", askedMs,
          takenBackMs, setMs, endedMs);
    QVERIFY(askedMs < kCallBoundMs);
    QVERIFY(takenBackMs < kCallBoundMs);
    QVERIFY(setMs < kCallBoundMs);
    QVERIFY(endedMs < kCallBoundMs);
}

void ClipboardUnansweredTest::textGoesOnOnceTheServerAnswersAgain()
{
    QtClipboard clipboard;
    {
        ServerGrab grab;
        QVERIFY(grab.holds());
        clipboard.setText(QStringLiteral("vorher"));
        QVERIFY(!clipboard.holdsText());
    }
    // A take the server gets to only after the wait was given up leaves the clipboard to
    // the next one.
    clipboard.setText(QStringLiteral("Anna"));
    QVERIFY(clipboard.holdsText());
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // This program's own thread serves the clipboard; the event loop need not run.
    QVERIFY(xclip.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(xclip.readAllStandardOutput()), QStringLiteral("Anna"));
}

QTEST_MAIN(ClipboardUnansweredTest)

#include "ClipboardUnansweredTest.moc"
