#pragma once

#include "platform/UserRuntimeFolder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

// One program per user: the first start listens on a local socket in a folder only the
// user can enter; a later start hands its documents over to it and ends, so that two
// programs never share the phrase database and the preferences.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Unanswered: a program runs, or another start is under way, but it did not take the
    // documents within the start's patience.
    enum class Start { HandedOver, Listening, Alone, Unanswered };
    // Why a start runs alone: the user has no folder of their own for the socket (folder()
    // says which was tried and why it was refused), something that is no program's socket
    // is in the socket's place, or the socket cannot be made there.
    enum class Obstacle { None, NoFolder, SocketPlaceTaken, NoSocket };

    // name: the program's; its socket is <name>.socket in the user's runtime folder.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Empty when the user has no folder of their own for it.
    QString socketPath() const { return m_path; }
    const UserRuntimeFolder& folder() const { return m_folder; }
    Obstacle obstacle() const { return m_obstacle; }
    // Hands the documents to the program that listens, waiting up to patienceMs while it
    // is busy or ending, and for as long as it holds the start. Listens itself only when no program listens: no socket, or one
    // that refuses the connection; an accepted connection proves a live program, whose
    // socket is never taken. A lock file held while checking and listening lets
    // simultaneous starts take turns, so that exactly one of them listens. Alone: see
    // obstacle(); the program then runs without a hand-over.
    Start start(const QStringList& documents, int patienceMs = 10000);
    // One try: hands the documents (absolute paths) to the program that listens. False
    // when none listens, or it did not take them within timeoutMs.
    bool handOver(const QStringList& documents, int timeoutMs = 2000) const;
    // While ending() says so, and once context is gone, documents handed over are refused:
    // the program is ending, and the start waits for its end to open them itself.
    void refuseDocumentsWhile(const QObject* context, const std::function<bool()>& ending);
    // While asking() says so, a start is held: its documents wait, the start is told to
    // wait on, and it gets the program's answer once asking() no longer says so, taken
    // or refused. Held starts go when context does.
    void holdStartsWhile(const QObject* context, const std::function<bool()>& asking);

signals:
    // A later start handed these documents over (possibly none: it only asks this
    // program to come to the front). Emitted from the event loop once that start has its
    // answer, never from within a socket's own signal.
    void documentsHandedOver(const QStringList& documents);
    // A start is held, once for each start.
    void startHeld();

private:
    // What is in the socket's place, once whatever no program needs there is removed.
    enum class Place { Free, Listener, Busy, Blocked };

    Place clearPlace(QLocalSocket& socket, int timeoutMs);
    bool listen();
    bool ownSocketInPlace() const;
    void watchSocket();
    bool refusesDocuments() const;
    bool holdsStarts() const;
    void acceptConnections();
    void receive(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const QStringList& documents);
    // Tells the held starts to wait on, or answers them once they are held no more.
    void answerHeldStarts();
    void drop(QLocalSocket* socket);

    QString m_socketName;
    QString m_lockName;
    // The name under which listen() makes the socket before moving it into place.
    QString m_madeName;
    UserRuntimeFolder m_folder;
    Obstacle m_obstacle = Obstacle::None;
    QString m_path;
    QLocalServer* m_server;
    // The socket file this program listens on, told apart from one put in its place.
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    // Notices when the socket file was removed or replaced (a cleaner of the folder), or
    // Qt closed the server because accepting failed (too many open files), and listens
    // again once the folder passes the start's checks.
    QTimer m_socketWatch;
    QPointer<const QObject> m_endingContext;
    std::function<bool()> m_ending;
    QPointer<const QObject> m_askingContext;
    std::function<bool()> m_asking;
    // The open connections, oldest first.
    QList<QLocalSocket*> m_connections;
    // The starts held, each with its documents, oldest first.
    struct HeldStart {
        QLocalSocket* socket;
        QStringList documents;
    };
    QList<HeldStart> m_held;
    QTimer m_heldWatch;
};
