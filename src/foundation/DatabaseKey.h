#pragma once

#include <QByteArray>
#include <QString>

// The key of the phrase database: a setting the build writes into the resources folder,
// read when the database opens. It is never shown; a key file that cannot be read is.
class DatabaseKey {
public:
    static DatabaseKey read();

    // Empty when the file could not be read or holds no key.
    const QByteArray& key() const { return m_key; }
    // Why there is no key: the file's path and the reason, in German; empty with a key.
    const QString& problem() const { return m_problem; }

private:
    QByteArray m_key;
    QString m_problem;
};
