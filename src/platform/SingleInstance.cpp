#include "SingleInstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
// The listener's receipt: the documents arrived and will be opened.
constexpr char kReceipt = '1';
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , m_path(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name))
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
            receive(socket);
        }
    });
}

bool SingleInstance::handOver(const QStringList& documents, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << documents;
    socket.write(message);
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
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void SingleInstance::receive(QLocalSocket* socket)
{
    QDataStream in(socket);
    in.startTransaction();
    QStringList documents;
    in >> documents;
    if (!in.commitTransaction())
        return; // the rest is still on its way
    socket->putChar(kReceipt);
    socket->flush();
    emit documentsHandedOver(documents);
}
