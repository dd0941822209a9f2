#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SentenceDatabase;

// One run of a prepared statement: bind the values, then step through the rows
// (next) or run it to its end (exec). Values are always bound, never spliced into
// the statement text. Destroying the query resets the statement for its next use.
// A query must not outlive the connection it came from.
class SqlQuery {
public:
    SqlQuery(SqlQuery&& other) noexcept;
    SqlQuery& operator=(SqlQuery&&) = delete;
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;
    ~SqlQuery();

    // Parameters are numbered from 1, as in "?1".
    SqlQuery& bind(int index, const QString& value);
    SqlQuery& bind(int index, int value);
    SqlQuery& bind(int index, qint64 value);
    SqlQuery& bind(int index, double value);
    SqlQuery& bindNull(int index);

    // Moves to the next row: false after the last row and on failure (see failed()).
    bool next();
    // Runs a statement that returns no rows; true on success.
    bool exec();
    bool failed() const { return m_failed; }

    // Columns of the current row, counted from 0. NULL reads as empty text or 0.
    QString text(int column) const;
    // The column's UTF-8 bytes, valid until the next step: for lists built in one go.
    std::string_view utf8(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;

private:
    friend class SentenceDatabase;
    SqlQuery(SentenceDatabase* db, sqlite3_stmt* statement, bool owned);
    void noteResult(int rc);

    SentenceDatabase* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_owned = false; // a second, uncached copy of a statement already in use
    bool m_failed = false;
};

// The connection to the phrase database (SQLCipher): opening with or without the
// key, prepared statements kept for reuse, transactions, and the outcome of the last
// operation. The key goes only to sqlite3_key; no message ever contains it.
class SentenceDatabase {
public:
    enum class OpenMode {
        ExistingFile, // a missing file is an error, never created
        CreateFile,   // the file is created when missing
    };

    SentenceDatabase() = default;
    SentenceDatabase(SentenceDatabase&& other) noexcept;
    SentenceDatabase& operator=(SentenceDatabase&& other) noexcept;
    SentenceDatabase(const SentenceDatabase&) = delete;
    SentenceDatabase& operator=(const SentenceDatabase&) = delete;
    ~SentenceDatabase();

    // Opens the file, keys it (an empty key: an unencrypted file) and reads its schema
    // to prove that key and file fit. Closes an earlier connection first.
    bool Connect(const QString& path, const QByteArray& key, OpenMode mode = OpenMode::ExistingFile);
    // Commits pending changes first, so closing never loses an edit.
    void Close();
    // Commits the open transaction, if any; true when nothing is left pending.
    bool Commit();
    // Starts a transaction for a batch of writes (the import); Commit ends it.
    bool beginTransaction();

    bool isOpen() const { return m_db != nullptr; }
    // The open file's path; empty when closed.
    QString DatabaseFile() const { return m_path; }
    // The file was opened read-only (write-protected on disk).
    bool isReadOnly() const;
    // Tells connections apart: every successful Connect gets a new serial, 0 when closed.
    quint64 connectionSerial() const { return m_serial; }

    // A statement with "?N" parameters; reused across calls with the same text.
    // On a closed connection or a statement SQLite rejects, the query fails at once.
    SqlQuery query(const QByteArray& sql);
    // Runs statement text without values (schema statements); true on success.
    bool SQLExecute(const QByteArray& sql);

    // The outcome of the last operation: SQLite's primary result code and a German reason.
    bool Error() const { return m_errorCode != 0; }
    int ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }
    // The last operation failed because another connection held the file too long.
    bool isBusy() const;

private:
    friend class SqlQuery;
    struct CachedStatement {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    void noteResult(int rc);
    void noteFailure(sqlite3* db, int rc);
    void release(sqlite3_stmt* statement, bool owned);
    void finalizeAll();
    void moveFrom(SentenceDatabase& other);

    sqlite3* m_db = nullptr;
    QString m_path;
    quint64 m_serial = 0;
    QHash<QByteArray, CachedStatement> m_statements;
    int m_errorCode = 0;
    QString m_errorMessage;
};
