#include "PhraseDatabaseOpening.h"

namespace {

// An empty file opens as an empty database with any key: only the phrase table shows
// that the file is what was asked for.
bool holdsPhrases(SentenceDatabase& db)
{
    SqlQuery table = db.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    table.bind(1, QStringLiteral("Saetze"));
    return table.next();
}

} // namespace

PhraseDatabaseConnection PhraseDatabaseOpening::open(const QString& path, const QByteArray& key)
{
    PhraseDatabaseConnection connection;
    const auto connect = [&](const QByteArray& withKey) {
        if (connection.db.Connect(path, withKey) && holdsPhrases(connection.db))
            return true;
        connection.inUse = connection.db.isBusy();
        connection.db.Close();
        return false;
    };
    if (!key.isEmpty() && connect(key))
        return connection;
    // A file another program holds stays busy without the key as well.
    if (!connection.inUse)
        connect(QByteArray());
    return connection;
}

PhraseDatabaseOpening::PhraseDatabaseOpening(const QString& path, const QByteArray& key)
    : m_path(path)
    , m_result(std::async(std::launch::async, [path, key] { return open(path, key); }))
{
}

PhraseDatabaseConnection PhraseDatabaseOpening::take()
{
    // The future's end of the thread happens before this return: the connection is
    // never used by two threads at once.
    return m_result.get();
}
