#include "app/FileTypes.h"
#include "app/QtHttpClient.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

class SeamsTest : public QObject {
    Q_OBJECT

private slots:
    void fileTypeFilters_data();
    void fileTypeFilters();
    void httpGet_data();
    void httpGet();
};

void SeamsTest::fileTypeFilters_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("offered");
    const QString pupils = QStringLiteral("RORiz/schueler;RORiz/schueler2");
    QTest::newRow("open pupil: current type") << pupils << "Anna.qxkopfnoten" << true;
    QTest::newRow("open pupil: older type") << pupils << "Anna.qxk" << true;
    QTest::newRow("open pupil: no database") << pupils << "Saetze.fhd" << false;
    QTest::newRow("save pupil: current type only") << "RORiz/schueler2" << "Anna.qxk" << false;
    QTest::newRow("database") << "RORiz/SentenceDB" << "Rurudevazodudazirir2010.fhd" << true;
    QTest::newRow("import table") << "application/text" << "Saetze.txt" << true;
    QTest::newRow("import table: nothing else") << "application/text" << "Saetze.csv" << false;
    QTest::newRow("program: desktop entry") << "application/binary" << "org.xfce.mousepad.desktop" << true;
    QTest::newRow("unknown type offers all") << "RORiz/unknown" << "x.y" << true;
}

void SeamsTest::fileTypeFilters()
{
    QFETCH(QString, types);
    QFETCH(QString, fileName);
    QFETCH(bool, offered);
    // One Qt name filter: "Description (*.a *.b)"; the patterns stand in the last brackets.
    const QString filter = FileTypes::nameFilter(types);
    const auto match = QRegularExpression(QStringLiteral("\\(([^()]+)\\)$")).match(filter);
    QVERIFY2(match.hasMatch(), qPrintable(filter));
    QCOMPARE(QDir::match(match.captured(1).split(u' '), fileName), offered);
}

void SeamsTest::httpGet_data()
{
    QTest::addColumn<QByteArray>("response"); // empty: the server never answers
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("answer") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n"
                                          "<vqzlatest>1")
                            << true << QByteArray("<vqzlatest>1");
    QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << false
                               << QByteArray();
    QTest::newRow("silent server times out") << QByteArray() << false << QByteArray();
}

void SeamsTest::httpGet()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, ok);
    QFETCH(QByteArray, body);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server, response] {
        QTcpSocket* socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, response] {
            if (socket->readAll().contains("\r\n\r\n") && !response.isEmpty())
                socket->write(response);
        });
    });

    QtHttpClient http;
    QByteArray received = "untouched";
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/products/kobalund/versioninfo_11_mac.php").arg(server.serverPort()));
    QCOMPARE(http.get(url, 300, &received), ok);
    if (ok)
        QCOMPARE(received, body);
}

int runSeamsTests(int argc, char** argv)
{
    SeamsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SeamsTest.moc"
