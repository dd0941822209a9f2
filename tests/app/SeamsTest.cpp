#include "foundation/FileTypes.h"
#include "platform/QtHttpClient.h"
#include "platform/X11ClipboardOwner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

class SeamsTest : public QObject {
    Q_OBJECT

private slots:
    void fileTypeFilters_data();
    void fileTypeFilters();
    void httpGet_data();
    void httpGet();
    void richClipboardFormats_data();
    void richClipboardFormats();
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

namespace {

constexpr qsizetype kMaxBytes = 64 * 1024;

// A web server on 127.0.0.1 that answers each request with head, then body in equal
// pieces a delay apart; an endless answer repeats body until the client goes away.
class TestWebServer : public QObject {
public:
    TestWebServer(const QByteArray& head, const QByteArray& body, int pieces, int pieceDelayMs, bool endless)
        : m_head(head), m_body(body), m_pieces(pieces), m_pieceDelayMs(pieceDelayMs), m_endless(endless)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] { answer(m_server.nextPendingConnection()); });
    }
    quint16 port() const { return m_server.serverPort(); }
    qint64 sent() const { return m_sent; }

private:
    void answer(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (!socket->readAll().contains("\r\n\r\n") || m_head.isEmpty())
                return;
            send(socket, m_head);
            if (m_endless) {
                // Keeps a little ahead of the client, as much as it takes off the connection.
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
                    if (socket->bytesToWrite() < m_body.size() && m_sent < kEndlessLimit)
                        send(socket, m_body);
                });
                send(socket, m_body);
                return;
            }
            const qsizetype pieceSize = (m_body.size() + m_pieces - 1) / m_pieces;
            for (int piece = 0; piece < m_pieces; ++piece) {
                QTimer::singleShot((piece + 1) * m_pieceDelayMs, socket, [this, socket, piece, pieceSize] {
                    send(socket, m_body.mid(piece * pieceSize, pieceSize));
                    if (piece == m_pieces - 1)
                        socket->disconnectFromHost();
                });
            }
        });
    }
    void send(QTcpSocket* socket, const QByteArray& data)
    {
        m_sent += socket->write(data);
    }

    // Far more than any client should take before it stops reading.
    static constexpr qint64 kEndlessLimit = 256 * 1024 * 1024;
    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_body;
    int m_pieces;
    int m_pieceDelayMs;
    bool m_endless;
    qint64 m_sent = 0;
};

const QByteArray kPage = "<body><vqzlatest>11.2.0</vqzlatest><vqzupdatefrom>11.0.0</vqzupdatefrom></body>";

QByteArray head(const char* status, qsizetype contentLength)
{
    QByteArray text = QByteArray("HTTP/1.1 ") + status + "\r\n";
    if (contentLength >= 0)
        text += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    return text + "Connection: close\r\n\r\n";
}

} // namespace

void SeamsTest::httpGet_data()
{
    QTest::addColumn<QByteArray>("head"); // empty: the server never answers
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("pieces");      // the body's, 300 ms apart
    QTest::addColumn<bool>("endless");
    QTest::addColumn<int>("idleTimeoutMs");
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("page") << head("200 OK", kPage.size()) << kPage << 1 << false << 1000 << kPage;
    // The page counts whatever the status says.
    QTest::newRow("page sent as not found") << head("404 Not Found", kPage.size()) << kPage << 1 << false << 1000
                                            << kPage;
    QTest::newRow("silent server") << QByteArray() << QByteArray() << 1 << false << 300 << QByteArray();
    // Six pieces 300 ms apart take longer than the time-out, which only counts silence.
    QTest::newRow("slow but never silent") << head("200 OK", -1) << kPage << 6 << false << 1000 << kPage;
    QTest::newRow("broken off: what came counts")
        << head("200 OK", 1000) << kPage << 1 << false << 1000 << kPage;
    const QByteArray stretch = kPage + QByteArray(16 * 1024 - kPage.size(), ' ');
    QTest::newRow("endless page cut at the limit")
        << head("200 OK", -1) << stretch << 1 << true << 1000 << stretch.repeated(kMaxBytes / stretch.size());
}

void SeamsTest::httpGet()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    QFETCH(int, pieces);
    QFETCH(bool, endless);
    QFETCH(int, idleTimeoutMs);
    QFETCH(QByteArray, received);

    TestWebServer server(head, body, pieces, 300, endless);
    QtHttpClient http;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/products/kobalund/versioninfo_11_mac.php").arg(server.port()));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(http.get(url, idleTimeoutMs, kMaxBytes), received);
    // The client stops as soon as it has read enough, and gives up on silence in time.
    QVERIFY(server.sent() < 16 * 1024 * 1024);
    QVERIFY(clock.elapsed() < 5000);
}

void SeamsTest::richClipboardFormats_data()
{
    // A format on a clipboard's list (an X atom's name or a MIME type), and whether a word
    // processor would paste it in place of plain text.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("rich");
    QTest::newRow("HTML") << QByteArray("text/html") << true;
    QTest::newRow("HTML with a charset") << QByteArray("text/html;charset=utf-8") << true;
    QTest::newRow("RTF") << QByteArray("text/rtf") << true;
    QTest::newRow("RTF as an application's") << QByteArray("application/rtf") << true;
    QTest::newRow("rich text") << QByteArray("text/richtext") << true;
    QTest::newRow("an ODF text") << QByteArray("application/vnd.oasis.opendocument.text") << true;
    QTest::newRow("an office suite's own, with its name")
        << QByteArray("application/x-openoffice-embed-source-xml;windows_formatname=\"Star Embed Source (XML)\"")
        << true;
    QTest::newRow("a Word document") << QByteArray("application/vnd.openxmlformats-officedocument.wordprocessingml."
                                                   "document")
                                     << true;
    QTest::newRow("an image") << QByteArray("image/png") << true;
    QTest::newRow("an X pixmap") << QByteArray("PIXMAP") << true;
    // A text view's own formats, which only its toolkit reads.
    QTest::newRow("GTK's text buffer") << QByteArray("GTK_TEXT_BUFFER_CONTENTS") << false;
    QTest::newRow("GTK's rich text") << QByteArray("application/x-gtk-text-buffer-rich-text") << false;
    QTest::newRow("plain text") << QByteArray("text/plain;charset=utf-8") << false;
    QTest::newRow("UTF-8 text") << QByteArray("UTF8_STRING") << false;
    QTest::newRow("the manager's target") << QByteArray("SAVE_TARGETS") << false;
    // Text with marks that no word processor here reads in place of plain text.
    QTest::newRow("Markdown") << QByteArray("text/markdown") << false;
}

void SeamsTest::richClipboardFormats()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, rich);
    QCOMPARE(X11ClipboardOwner::isRichFormat(format), rich);
}

int runSeamsTests(int argc, char** argv)
{
    SeamsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SeamsTest.moc"
