#include "SingleInstance.h"

#include "platform/FileLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The listener's answers: the documents arrived and will be opened, or the program is
// ending and opens nothing more. Before either, it may tell a start to wait on, again
// and again, while the teacher has yet to say whether the program ends.
constexpr char kReceipt = '1';
constexpr char kRefusal = '0';
constexpr char kWaitOn = 'w';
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
constexpr int kSocketWatchMs = 1000;
// How long the watch waits for a program in the socket's place to take the connection.
constexpr int kWatchConnectMs = 200;
// A start waiting for a busy or ending program asks again after this pause.
constexpr int kRetryMs = 100;
// How often a held start is told to wait on, and how soon after the teacher's answer
// it is answered.
constexpr int kHeldWatchMs = 100;

QByteArray message(const QStringList& documents)
{
    QByteArray paths;
    for (const QString& document : documents)
        paths += document.toUtf8() + '\0';
    QByteArray header(kHeaderSize, Qt::Uninitialized);
    qToBigEndian(quint32(paths.size()), header.data());
    return header + paths;
}

// The listener's answer, or 0 when it closed the connection or gave none in time. Each
// time it tells the start to wait on, the patience starts anew.
char answerTo(QLocalSocket& socket, const QStringList& documents, QDeadlineTimer& deadline, int patienceMs)
{
    socket.write(message(documents));
    socket.flush();
    for (;;) {
        while (socket.bytesAvailable() < 1) {
            if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
                return 0;
        }
        char answer = 0;
        socket.getChar(&answer);
        if (answer != kWaitOn)
            return answer;
        deadline = QDeadlineTimer(patienceMs);
    }
}

// lstat: a link in the socket's place is never followed, to a socket nor to a folder.
bool isSocketOfThisUser(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
        && info.st_uid == ::geteuid();
}

// The sockets are connected and bound here and handed to Qt: the listening one is closed
// to others before it listens, and a connection waits for room within its own time.
// False when the path does not fit.
bool toAddress(const QString& path, sockaddr_un* address)
{
    const QByteArray name = QFile::encodeName(path);
    *address = {};
    address->sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address->sun_path))
        return false;
    std::copy(name.begin(), name.end(), address->sun_path);
    return true;
}

// Connects socket to the program listening at path, waiting up to timeoutMs while its
// queue of connections is full. 0, or why not: ECONNREFUSED when nobody listens, ENOENT
// when there is no socket, EAGAIN when the queue stayed full.
int connectTo(QLocalSocket& socket, const QString& path, int timeoutMs)
{
    sockaddr_un address = {};
    if (!toAddress(path, &address))
        return ENAMETOOLONG;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The system waits for room in the queue up to the send timeout; none would be
        // no limit at all.
        const qint64 waitMs = std::max<qint64>(deadline.remainingTime(), 1);
        const timeval wait{time_t(waitMs / 1000), suseconds_t(waitMs % 1000 * 1000)};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            break;
        const int error = errno;
        if (error != EINTR || deadline.hasExpired()) {
            ::close(fd);
            return error;
        }
    }
    if (!socket.setSocketDescriptor(fd)) {
        ::close(fd);
        return EBADF;
    }
    return 0;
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
    , m_socketName(name + QStringLiteral(".socket"))
    , m_lockName(m_socketName + QStringLiteral(".lock"))
    , m_madeName(name + u'.' + QString::number(QCoreApplication::applicationPid(), 16))
    , m_folder(m_socketName)
    , m_server(new QLocalServer(this))
{
    if (!m_folder.path().isEmpty())
        m_path = QDir(m_folder.path()).filePath(m_socketName);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    m_socketWatch.setInterval(kSocketWatchMs);
    connect(&m_socketWatch, &QTimer::timeout, this, &SingleInstance::watchSocket);
    m_heldWatch.setInterval(kHeldWatchMs);
    connect(&m_heldWatch, &QTimer::timeout, this, &SingleInstance::answerHeldStarts);
}

SingleInstance::~SingleInstance()
{
    // The socket file goes with the program, unless another program's is in its place.
    if (ownSocketInPlace())
        ::unlink(QFile::encodeName(m_folder.entryPath(m_socketName)).constData());
    // While the folder is still open: Qt removes the name it listened under through it.
    m_server->close();
}

SingleInstance::Start SingleInstance::start(const QStringList& documents, int patienceMs)
{
    if (m_path.isEmpty()) {
        m_obstacle = Obstacle::NoFolder;
        return Start::Alone;
    }
    QDeadlineTimer deadline(patienceMs);
    for (;;) {
        QLocalSocket socket;
        {
            const FileLock lock(m_folder.entryPath(m_lockName), deadline);
            if (!lock.isHeld()) {
                if (lock.timedOut())
                    return Start::Unanswered;
                m_obstacle = Obstacle::NoSocket;
                return Start::Alone;
            }
            switch (clearPlace(socket, int(deadline.remainingTime()))) {
            case Place::Free:
                if (listen())
                    return Start::Listening;
                m_obstacle = Obstacle::NoSocket;
                return Start::Alone;
            case Place::Blocked:
                m_obstacle = Obstacle::SocketPlaceTaken;
                return Start::Alone;
            case Place::Busy:
            case Place::Listener:
                break;
            }
        }
        // The lock is not needed while the program answers: its socket stays its own.
        if (socket.state() == QLocalSocket::ConnectedState
            && answerTo(socket, documents, deadline, patienceMs) == kReceipt)
            return Start::HandedOver;
        if (deadline.hasExpired())
            return Start::Unanswered;
        QThread::msleep(ulong(std::min<qint64>(kRetryMs, deadline.remainingTime())));
    }
}

bool SingleInstance::handOver(const QStringList& documents, int timeoutMs) const
{
    const QString path = m_folder.entryPath(m_socketName);
    if (path.isEmpty() || !isSocketOfThisUser(path))
        return false;
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    return connectTo(socket, path, int(deadline.remainingTime())) == 0
        && answerTo(socket, documents, deadline, timeoutMs) == kReceipt;
}

void SingleInstance::refuseDocumentsWhile(const QObject* context, const std::function<bool()>& ending)
{
    m_endingContext = context;
    m_ending = ending;
}

void SingleInstance::holdStartsWhile(const QObject* context, const std::function<bool()>& asking)
{
    m_askingContext = context;
    m_asking = asking;
}

SingleInstance::Place SingleInstance::clearPlace(QLocalSocket& socket, int timeoutMs)
{
    // Only what no program needs is removed: a socket nobody listens on (a crashed
    // program's) and an empty folder, each the user's own. Anything else stays, and what
    // a link points to is never touched.
    const QString entry = m_folder.entryPath(m_socketName);
    const QByteArray path = QFile::encodeName(entry);
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT ? Place::Free : Place::Blocked;
    if (info.st_uid != ::geteuid())
        return Place::Blocked;
    if (S_ISDIR(info.st_mode))
        return ::rmdir(path.constData()) == 0 ? Place::Free : Place::Blocked;
    if (!S_ISSOCK(info.st_mode))
        return Place::Blocked;
    switch (connectTo(socket, entry, std::max(timeoutMs, 0))) {
    case 0:
        return Place::Listener;
    case ECONNREFUSED:
        return ::unlink(path.constData()) == 0 ? Place::Free : Place::Blocked;
    case ENOENT:
        return Place::Free;
    case EAGAIN:
        return Place::Busy; // a listener whose queue of connections is full
    default:
        return Place::Blocked;
    }
}

bool SingleInstance::listen()
{
    // The socket is made under a name of this program's own and then moved into place:
    // Qt removes the file it listened on when the server closes, which must never be the
    // socket of a program that listens in that place later.
    const QString madePath = m_folder.entryPath(m_madeName);
    const QByteArray made = QFile::encodeName(madePath);
    const QByteArray path = QFile::encodeName(m_folder.entryPath(m_socketName));
    ::unlink(made.constData());
    sockaddr_un address = {};
    toAddress(madePath, &address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Closed to others before it listens, as the folder is.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(made.constData(), S_IRWXU) != 0 || ::listen(fd, m_server->listenBacklogSize()) != 0
        || !m_server->listen(fd)) {
        ::close(fd);
        ::unlink(made.constData());
        return false;
    }
    struct stat info = {};
    if (::rename(made.constData(), path.constData()) != 0 || ::lstat(path.constData(), &info) != 0) {
        m_server->close();
        return false;
    }
    m_socketDevice = info.st_dev;
    m_socketInode = info.st_ino;
    m_socketWatch.start();
    return true;
}

bool SingleInstance::ownSocketInPlace() const
{
    // The path as a later start takes it. A listening socket holds on to its file, whose
    // number the file system therefore gives to no other file meanwhile.
    struct stat info = {};
    return m_server->isListening() && ::lstat(QFile::encodeName(m_path).constData(), &info) == 0
        && info.st_dev == m_socketDevice && info.st_ino == m_socketInode;
}

void SingleInstance::watchSocket()
{
    // One lstat a round while all is well.
    if (ownSocketInPlace())
        return;
    // No start reaches this server any more.
    m_server->close();
    // The folder may have gone with the socket, and another user may have made one of its
    // name since: nothing is made in a folder that does not pass the start's checks now.
    // Its name may come free again, so it is looked at every round.
    if (!m_folder.checkAgain())
        return;
    // Never waited for: a start holding the lock is looked after in the next round.
    const FileLock lock(m_folder.entryPath(m_lockName), QDeadlineTimer(0));
    if (!lock.isHeld())
        return;
    QLocalSocket socket;
    switch (clearPlace(socket, kWatchConnectMs)) {
    case Place::Free:
        listen();
        break;
    case Place::Listener:
    case Place::Busy:
        // A start that came while the socket was gone listens in its place; this program
        // then runs on alone rather than take the socket from it.
        m_socketWatch.stop();
        break;
    case Place::Blocked:
        break; // nothing of ours to remove; looked at again next round
    }
}

bool SingleInstance::refusesDocuments() const
{
    return m_ending && (!m_endingContext || m_ending());
}

bool SingleInstance::holdsStarts() const
{
    return m_asking && m_askingContext && m_asking();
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
        QTimer::singleShot(kConnectionTimeoutMs, socket, [this, socket] {
            if (m_connections.contains(socket))
                drop(socket);
        });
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
    if (holdsStarts()) {
        m_connections.removeOne(socket);
        if (m_held.size() >= kMaxConnections)
            drop(m_held.first().socket);
        m_held.append({socket, documents});
        socket->putChar(kWaitOn);
        socket->flush();
        m_heldWatch.start();
        emit startHeld();
        return;
    }
    answer(socket, documents);
}

void SingleInstance::answerHeldStarts()
{
    // A copy: a start that has gone meanwhile is dropped as it is told.
    if (holdsStarts()) {
        for (const HeldStart& held : QList<HeldStart>(m_held)) {
            held.socket->putChar(kWaitOn);
            held.socket->flush();
        }
        return;
    }
    m_heldWatch.stop();
    for (const HeldStart& held : std::exchange(m_held, {}))
        answer(held.socket, held.documents);
}

void SingleInstance::answer(QLocalSocket* socket, const QStringList& documents)
{
    const bool refused = refusesDocuments();
    socket->putChar(refused ? kRefusal : kReceipt);
    // A start that gave up waiting has told the teacher so: its documents are not opened
    // behind its back.
    if (!socket->flush() || refused) {
        drop(socket);
        return;
    }
    // The start gets its answer and the connection ends before anything is opened: an
    // opened document may show a message, whose event loop must not run inside this
    // socket's signal.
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
    m_held.removeIf([socket](const HeldStart& held) { return held.socket == socket; });
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
