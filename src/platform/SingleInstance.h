#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One program per user: the first start listens on a local socket in the user's
// runtime folder; a later start hands its documents over to it and ends, so that two
// programs never share the phrase database and the preferences.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // name: the socket's file name in the runtime folder.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);

    QString socketPath() const { return m_path; }
    // Hands the documents (absolute paths) to the program that listens. False when none
    // listens or it did not answer within timeoutMs: it counts as gone.
    bool handOver(const QStringList& documents, int timeoutMs = 2000);
    // Listens for later starts, after removing a socket that a program which is gone
    // left behind. False when the socket cannot be made; the program then runs alone.
    bool listen();

signals:
    // A later start handed these documents over (possibly none: it only asks this
    // program to come to the front).
    void documentsHandedOver(const QStringList& documents);

private:
    void receive(QLocalSocket* socket);

    QString m_path;
    QLocalServer* m_server;
};
