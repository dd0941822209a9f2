/*
 * Tests the link's requests to the report program against FakeReportProgram, a thread that listens
 * on a local socket under the creator code, reads one tab-separated request line per connection
 * and answers with the next queued reply. Each test builds the peer, drives TargetLink methods,
 * then calls stop() to collect the requests and compares them with lists built by request(). init
 * gives every test a fresh platform and link, so the shown messages start empty. initTestCase
 * points TMPDIR at a private folder before any socket exists, and cleanupTestCase restores it.
 */
#include "TestPlatform.h"
#include "foundation/PreferencesClass.h"
#include "link/ReportProgramChannel.h"
#include "link/TargetLink.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// Stands in for the report program: listens under its creator code, records each
// request line (with its fields unescaped) and answers from a list of replies.
class FakeReportProgram : public QThread {
public:
    explicit FakeReportProgram(QStringList replies)
        : m_replies(std::move(replies))
    {
        // The constructor blocks until run() has called listen, so a request sent right after
        // construction finds the server instead of taking the link's failure path.
        start();
        m_listening.acquire();
    }
    ~FakeReportProgram() override { stop(); }

    // The requests received; call once the link is done with the peer.
    QList<QStringList> stop()
    {
        // The loop checks this flag between 20 ms waits, so wait() returns shortly after the last
        // connection is handled. Joining before reading m_requests keeps the two threads from
        // touching the list at once.
        m_stop = true;
        wait();
        return m_requests;
    }

protected:
    void run() override
    {
        QLocalServer server;
        // Clears a socket file left behind by an earlier run, which would otherwise make listen
        // fail.
        QLocalServer::removeServer(QStringLiteral("QXMg"));
        server.listen(QStringLiteral("QXMg"));
        m_listening.release();
        while (!m_stop) {
            if (!server.waitForNewConnection(20))
                continue;
            QLocalSocket* socket = server.nextPendingConnection();
            // Keeps waiting until a whole line has arrived, giving up after 2 s with no new data.
            while (!socket->canReadLine() && socket->waitForReadyRead(2000)) {
            }
            QStringList fields;
            // chopped(1) drops the trailing line end. Splitting on raw tabs before unescaping
            // keeps an escaped tab inside its field, as sentencesOfCategory needs.
            for (const QString& field : QString::fromUtf8(socket->readLine()).chopped(1).split(QLatin1Char('\t')))
                fields.append(ReportProgramChannel::unescapeField(field));
            m_requests.append(fields);
            // Once the queued replies run out, the peer answers with an empty string.
            const QString reply = m_replies.isEmpty() ? QString() : m_replies.takeFirst();
            socket->write(ReportProgramChannel::escapeField(reply).toUtf8() + '\n');
            socket->waitForBytesWritten(2000);
            socket->disconnectFromServer();
            delete socket;
        }
    }

private:
    QStringList m_replies;
    QList<QStringList> m_requests;
    QSemaphore m_listening;
    std::atomic<bool> m_stop = false;
};

// The expected request is the creator code and event ID, plus the parameter only when it is
// non-null, so an empty but non-null parameter is still added.
QStringList request(const QString& eventID, const QString& parameter = QString())
{
    QStringList fields = {QStringLiteral("QXMg"), eventID};
    if (!parameter.isNull())
        fields.append(parameter);
    return fields;
}

}

class ReportProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void categoriesInOneReply();
    void categoriesOneByOne();
    void sentencesOfCategory();
    void switchProgramPart_data();
    void switchProgramPart();
    void askProgramPart();
    void withoutReportProgram();
    void launch();

private:
    // Must outlive every test, because TMPDIR points into it while the sockets are made.
    QTemporaryDir m_socketFolder;
    QByteArray m_oldTmpDir;
    TestPlatform m_test;
    PreferencesClass m_prefs;
    std::unique_ptr<TargetLink> m_link;
};

void ReportProgramTest::initTestCase()
{
    // The socket lies in the temporary folder: one of this test's own keeps parallel
    // runs apart.
    QVERIFY(m_socketFolder.isValid());
    m_oldTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_socketFolder.path()));
}

void ReportProgramTest::cleanupTestCase()
{
    qputenv("TMPDIR", m_oldTmpDir);
}

void ReportProgramTest::init()
{
    m_test = {};
    // A new link per test, so no state carries over between tests.
    m_link = std::make_unique<TargetLink>(m_test.platform(), m_prefs, [] { return false; });
}

void ReportProgramTest::categoriesInOneReply()
{
    FakeReportProgram peer({QStringLiteral("Arbeitsverhalten : Fleiß\nSozialverhalten : Hilfsbereitschaft")});
    QString categories = QStringLiteral("alt");
    // One request without a parameter, and the whole reply replaces the old text.
    QCOMPARE(m_link->GetCategoriesFromQX5(categories), 0);
    QCOMPARE(categories, QStringLiteral("Arbeitsverhalten : Fleiß\nSozialverhalten : Hilfsbereitschaft"));
    QCOMPARE(peer.stop(), QList<QStringList>{request(QStringLiteral("GetS"))});
    QVERIFY(m_test.messages.shown.isEmpty());
}

void ReportProgramTest::categoriesOneByOne()
{
    FakeReportProgram peer({QStringLiteral("Lernen : Ausdauer"), QStringLiteral("Lernen : Sorgfalt"), QString()});
    QString categories = QStringLiteral("alt");
    QCOMPARE(m_link->GetCategoriesFromQX4(categories), 0);
    // The list is added to, not replaced; the empty reply ends it.
    const QString expected = QStringLiteral("alt\nLernen : Ausdauer\nLernen : Sorgfalt");
    QCOMPARE(categories, expected);
    // One request per entry, numbered from 1; the third answer is empty and ends the loop.
    QCOMPARE(peer.stop(), (QList<QStringList>{request(QStringLiteral("GetS"), QStringLiteral("1")),
                                              request(QStringLiteral("GetS"), QStringLiteral("2")),
                                              request(QStringLiteral("GetS"), QStringLiteral("3"))}));
    // The finished list is shown once, as a plain message.
    QCOMPARE(m_test.messages.shown.size(), 1);
    QCOMPARE(m_test.messages.shown.first().kind, QStringLiteral("plain"));
    QCOMPARE(m_test.messages.shown.first().text, expected);
}

void ReportProgramTest::sentencesOfCategory()
{
    // A category with a tab and a line end must still travel as one request line.
    const QString category = QStringLiteral("Lernen :\tAusdauer\\Fleiß\n");
    FakeReportProgram peer({QStringLiteral("Er arbeitet ausdauernd.\nSie arbeitet ausdauernd.")});
    QCOMPARE(m_link->QX5_GetSentences2Category(category, 12),
             QStringLiteral("Er arbeitet ausdauernd.\nSie arbeitet ausdauernd."));
    // The parameter is the category and the number joined by a comma, giving "…,12".
    QCOMPARE(peer.stop(), QList<QStringList>{request(QStringLiteral("GetS"), category + QStringLiteral(",12"))});
}

void ReportProgramTest::switchProgramPart_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("result");

    QTest::newRow("switched") << QString() << 0;
    // Any non-empty reply counts as a refusal and yields -2.
    QTest::newRow("refused") << QStringLiteral("nicht möglich") << -2;
}

void ReportProgramTest::switchProgramPart()
{
    QFETCH(QString, reply);
    QFETCH(int, result);

    FakeReportProgram peer({reply});
    QCOMPARE(m_link->QX5SwitchProgPart(3), result);
    QCOMPARE(peer.stop(), QList<QStringList>{request(QStringLiteral("SwiL"), QStringLiteral("3"))});
    QVERIFY(m_test.messages.shown.isEmpty());
}

void ReportProgramTest::askProgramPart()
{
    FakeReportProgram peer({QStringLiteral("2"), QStringLiteral("Antwort")});
    QString part = QStringLiteral("alt");
    QCOMPARE(m_link->QXGetProgPart(part), 0);
    QCOMPARE(part, QStringLiteral("2"));
    QString reply;
    QCOMPARE(m_link->SendSimpleAE(QStringLiteral("QXMg"), QStringLiteral("Ping"), QStringLiteral("QXMg"), reply), 0);
    QCOMPARE(reply, QStringLiteral("Antwort"));
    QCOMPARE(peer.stop(), (QList<QStringList>{request(QStringLiteral("GtPt")), request(QStringLiteral("Ping"))}));
}

void ReportProgramTest::withoutReportProgram()
{
    QString reply = QStringLiteral("alt");
    // No peer is listening in the private socket folder, so the send fails with -1 and the reply
    // is cleared.
    QCOMPARE(m_link->SendSimpleAE(QStringLiteral("QXMg"), QStringLiteral("GetS"), QStringLiteral("QXMg"), reply), -1);
    QCOMPARE(reply, QString());

    QString categories = QStringLiteral("alt");
    QCOMPARE(m_link->GetCategoriesFromQX5(categories), -1);
    QCOMPARE(categories, QString());

    QString part = QStringLiteral("alt");
    QCOMPARE(m_link->QXGetProgPart(part), -1);
    // Unlike the categories string, the program part is left unchanged on failure.
    QCOMPARE(part, QStringLiteral("alt"));
    QVERIFY(m_test.messages.shown.isEmpty());

    categories = QStringLiteral("alt");
    // Returns 0 even though the send fails; it shows the send error and then the unchanged list.
    QCOMPARE(m_link->GetCategoriesFromQX4(categories), 0);
    QCOMPARE(categories, QStringLiteral("alt"));
    QCOMPARE(m_test.messages.shown.size(), 2);
    QCOMPARE(m_test.messages.shown.at(0).text, QStringLiteral("The AppleEvent could not be sent."));
    QCOMPARE(m_test.messages.shown.at(1).text, QStringLiteral("alt"));
    m_test.messages.shown.clear();

    // Each of these two calls shows an "ok" message asking the user to start the report program
    // first.
    QCOMPARE(m_link->QX5_GetSentences2Category(QStringLiteral("Lernen : Ausdauer"), 1), QString());
    QCOMPARE(m_link->QX5SwitchProgPart(2), -1);
    QCOMPARE(m_test.messages.shown.size(), 2);
    for (const ShownMessage& message : m_test.messages.shown) {
        QCOMPARE(message.kind, QStringLiteral("ok"));
        QCOMPARE(message.header, QStringLiteral("Kobalund nicht gefunden"));
        QCOMPARE(message.text, QStringLiteral("Bitte starten Sie zuerst den Kobalund und danach den RA Zarazavur"));
    }
}

void ReportProgramTest::launch()
{
    QTemporaryDir disk;
    QVERIFY(disk.isValid());
    QVERIFY(QDir(disk.path()).mkpath(QStringLiteral("app/bin")));
    // The program is looked for beside the application folder, in disk itself rather than in
    // disk/app.
    AppPaths::setApplicationFolder(disk.filePath(QStringLiteral("app")));

    // No program file exists yet, so launching fails.
    QCOMPARE(m_link->LaunchQX(), -1);

    QFile program(disk.filePath(QStringLiteral("Kobalund 11")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\ntouch started\n");
    program.close();
    // Without the owner execute bit the script could not be started.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);

    QCOMPARE(m_link->LaunchQX(), 0);
    // Launching does not wait for the program, so this polls until the script has run. The file
    // appears in disk, which shows the script ran with that folder as its working directory.
    QTRY_VERIFY(QFile::exists(disk.filePath(QStringLiteral("started"))));
    // Resets the folder so later tests do not use one that is about to be deleted.
    AppPaths::setApplicationFolder(QString());
}

QObject* makeReportProgramTest()
{
    return new ReportProgramTest;
}

#include "ReportProgramTest.moc"
