#include "SingleInstance.h"

#include "platform/FileLock.h"
#include "platform/UserRuntimeFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace {
// The listener's receipt: the documents arrived and will be opened.
constexpr char kReceipt = '1';
// A message is its length (4 bytes, big-endian), then the documents' paths in UTF-8,
// each ended by a zero byte, which no path contains.
constexpr int kHeaderSize = 4;
// Far above any list of documents a desktop hands over; a longer message is refused
// before it fills the memory.
constexpr quint32 kMaxMessageSize = 1024 * 1024;
// A start sends its message at once; a connection that stays silent longer is closed.
constexpr int kConnectionTimeoutMs = 2000;
// The most connections kept open at once; a new one pushes out the oldest.
constexpr qsizetype kMaxConnections = 16;
constexpr int kServerWatchMs = 1000;

QByteArray message(const QStringList& documents)
{
    QByteArray paths;
    for (const QString& document : documents)
        paths += document.toUtf8() + '\0';
    QByteArray header(kHeaderSize, Qt::Uninitialized);
    qToBigEndian(quint32(paths.size()), header.data());
    return header + paths;
}

bool isOwnUser(const QLocalSocket* socket)
{
    ucred peer = {};
    socklen_t size = sizeof(peer);
    return ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && peer.uid == ::geteuid();
}
} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    const QString folder = UserRuntimeFolder::path();
    if (!folder.isEmpty()) {
        m_path = QDir(folder).filePath(name);
        m_lockPath = m_path + QStringLiteral(".lock");
    }
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    m_serverWatch.setInterval(kServerWatchMs);
    connect(&m_serverWatch, &QTimer::timeout, this, &SingleInstance::listenAgain);
}

SingleInstance::Start SingleInstance::start(const QStringList& documents, int timeoutMs)
{
    if (m_path.isEmpty())
        return Start::Alone;
    const FileLock lock(m_lockPath);
    if (!lock.isHeld())
        return Start::Alone;
    if (handOver(documents, timeoutMs))
        return Start::HandedOver;
    return listen() ? Start::Listening : Start::Alone;
}

bool SingleInstance::handOver(const QStringList& documents, int timeoutMs) const
{
    if (m_path.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(message(documents));
    socket.flush();
    // A program that hangs still has its socket accepted by the system: only its
    // receipt shows that it is alive.
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char receipt = 0;
    return socket.getChar(&receipt) && receipt == kReceipt;
}

bool SingleInstance::listen()
{
    // Whatever is in the socket's place belongs to no program that answers: the socket
    // of one that crashed, or a folder that would keep every start from listening.
    if (QFileInfo(m_path).isDir())
        QDir(m_path).removeRecursively();
    else
        QLocalServer::removeServer(m_path);
    if (!m_server->listen(m_path))
        return false;
    m_serverWatch.start();
    return true;
}

void SingleInstance::listenAgain()
{
    if (m_server->isListening())
        return;
    // While the files are still short, the lock or the socket cannot be had: the watch
    // tries again.
    const FileLock lock(m_lockPath);
    if (!lock.isHeld())
        return;
    // A start that came while the socket was gone listens in its place; this program
    // then runs on alone rather than take the socket from it.
    if (QFileInfo::exists(m_path))
        m_serverWatch.stop();
    else
        listen();
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!isOwnUser(socket)) {
            drop(socket);
            continue;
        }
        if (m_connections.size() >= kMaxConnections)
            drop(m_connections.first());
        m_connections.append(socket);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
        QTimer::singleShot(kConnectionTimeoutMs, socket, [this, socket] { drop(socket); });
        receive(socket);
    }
}

void SingleInstance::receive(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < kHeaderSize)
        return;
    QByteArray header(kHeaderSize, Qt::Uninitialized);
    socket->peek(header.data(), kHeaderSize);
    const quint32 size = qFromBigEndian<quint32>(header.constData());
    if (size > kMaxMessageSize) {
        drop(socket);
        return;
    }
    if (socket->bytesAvailable() < kHeaderSize + qint64(size))
        return; // the rest is still on its way
    socket->skip(kHeaderSize);
    const QStringList documents = QString::fromUtf8(socket->read(size)).split(QChar(0), Qt::SkipEmptyParts);
    // The start gets its answer and the connection ends before anything is opened: an
    // opened document may show a message, whose event loop must not run inside this
    // socket's signal.
    socket->putChar(kReceipt);
    socket->flush();
    m_connections.removeOne(socket);
    socket->disconnect(this);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromServer();
    QMetaObject::invokeMethod(
        this, [this, documents] { emit documentsHandedOver(documents); }, Qt::QueuedConnection);
}

void SingleInstance::drop(QLocalSocket* socket)
{
    m_connections.removeOne(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
