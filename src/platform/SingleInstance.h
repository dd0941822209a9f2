#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QLocalServer;
class QLocalSocket;

// One program per user: the first start listens on a local socket in a folder only the
// user can enter; a later start hands its documents over to it and ends, so that two
// programs never share the phrase database and the preferences.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Start { HandedOver, Listening, Alone };

    // name: the socket's file name in the user's runtime folder.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);

    // Empty when the user has no folder of their own for it.
    QString socketPath() const { return m_path; }
    // Hands the documents to the program that listens or, when none answers within
    // timeoutMs, listens itself. A lock file held meanwhile lets simultaneous starts
    // take turns, so that exactly one of them listens. Alone: no private folder, or the
    // socket cannot be made; the program then runs without a hand-over.
    Start start(const QStringList& documents, int timeoutMs = 2000);
    // Hands the documents (absolute paths) to the program that listens. False when none
    // listens or it did not answer within timeoutMs: it counts as gone.
    bool handOver(const QStringList& documents, int timeoutMs = 2000) const;

signals:
    // A later start handed these documents over (possibly none: it only asks this
    // program to come to the front). Emitted from the event loop once that start has its
    // answer, never from within a socket's own signal.
    void documentsHandedOver(const QStringList& documents);

private:
    bool listen();
    void listenAgain();
    void acceptConnections();
    void receive(QLocalSocket* socket);
    void drop(QLocalSocket* socket);

    QString m_path;
    QString m_lockPath;
    QLocalServer* m_server;
    // Qt closes the server when accepting fails (too many open files) and says nothing;
    // this watch notices and listens again.
    QTimer m_serverWatch;
    // The open connections, oldest first.
    QList<QLocalSocket*> m_connections;
};
