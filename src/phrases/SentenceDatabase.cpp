/*
 * Wraps an SQLite (SQLCipher) connection and its statements. SentenceDatabase opens and keys a
 * file, proves the key by reading the schema, and keeps prepared statements in a hash keyed by
 * their exact SQL bytes. SqlQuery is a handle on one run of such a statement: it binds values and
 * steps rows. Every result code goes both to the query, whose failure flag stays set, and to the
 * database, whose last outcome a later success clears. Destroying a query hands its statement
 * back, so every query must be gone before Close finalizes the cache and closes the connection.
 */
#include "SentenceDatabase.h"

#include "foundation/FailureReason.h"

#include <QFile>

#include <sqlite3.h>

#include <atomic>
#include <utility>

namespace {

// Another program (a second start, a backup) may hold the file while it writes; a
// large import's commit takes a few seconds.
constexpr int kBusyTimeoutMs = 5000;

// Connections may be opened on a thread of their own.
quint64 nextSerial()
{
    // The counter is atomic so that connections opened on different threads never share a serial.
    // Pre-increment makes the first serial 1, which leaves 0 free to mean closed.
    static std::atomic<quint64> serial = 0;
    return ++serial;
}

// Turns a primary result code into the kind of reason shown to the user. Only open and I/O
// failures consult the system errno first. A CANTOPEN whose errno maps to nothing falls back to
// OpenFailed, and an IOERR falls back to DeviceError.
FailureKind failureKindOf(int primaryCode, int systemErrno)
{
    switch (primaryCode) {
    case SQLITE_FULL:
        return FailureKind::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureKind::InUse;
    case SQLITE_READONLY:
        return FailureKind::WriteProtected;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return FailureKind::NoPermission;
    case SQLITE_NOMEM:
        return FailureKind::OutOfMemory;
    case SQLITE_NOTADB:
        return FailureKind::NotADatabase;
    case SQLITE_CORRUPT:
        return FailureKind::DatabaseDamaged;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
        return FailureKind::DatabaseMismatch;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
        const FailureKind kind = failureKindOfErrno(systemErrno);
        if (kind != FailureKind::Unknown)
            return kind;
        return primaryCode == SQLITE_CANTOPEN ? FailureKind::OpenFailed : FailureKind::DeviceError;
    }
    default:
        return FailureKind::Unknown;
    }
}

} // namespace

// --- SqlQuery ---

SqlQuery::SqlQuery(SentenceDatabase* db, sqlite3_stmt* statement, bool owned)
    : m_db(db), m_statement(statement), m_owned(owned), m_failed(statement == nullptr)
{
}

// The moved-from query keeps a null database and statement, so its destructor releases nothing and
// the statement is handed back only once.
SqlQuery::SqlQuery(SqlQuery&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_owned(other.m_owned),
      m_failed(other.m_failed)
{
}

SqlQuery::~SqlQuery()
{
    if (m_db && m_statement)
        m_db->release(m_statement, m_owned);
}

// A failure here makes next and exec refuse to step, even if a later bind succeeds.
void SqlQuery::noteResult(int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_failed = true;
    if (m_db)
        m_db->noteResult(rc);
}

SqlQuery& SqlQuery::bind(int index, const QString& value)
{
    if (!m_statement)
        return *this;
    // The UTF-8 buffer dies when this method returns, so SQLITE_TRANSIENT is needed to make SQLite
    // copy the bytes.
    const QByteArray utf8 = value.toUtf8();
    noteResult(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqlQuery& SqlQuery::bind(int index, int value)
{
    if (m_statement)
        noteResult(sqlite3_bind_int(m_statement, index, value));
    return *this;
}

SqlQuery& SqlQuery::bind(int index, qint64 value)
{
    if (m_statement)
        noteResult(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

SqlQuery& SqlQuery::bind(int index, double value)
{
    if (m_statement)
        noteResult(sqlite3_bind_double(m_statement, index, value));
    return *this;
}

SqlQuery& SqlQuery::bindNull(int index)
{
    if (m_statement)
        noteResult(sqlite3_bind_null(m_statement, index));
    return *this;
}

bool SqlQuery::next()
{
    // After any failed bind or step, nothing more is stepped, and the caller sees the same false
    // as at the end of the rows.
    if (!m_statement || m_failed)
        return false;
    const int rc = sqlite3_step(m_statement);
    noteResult(rc);
    return rc == SQLITE_ROW;
}

bool SqlQuery::exec()
{
    if (!m_statement || m_failed)
        return false;
    // Any rows are stepped over and discarded. Only the final code decides success.
    int rc;
    do
        rc = sqlite3_step(m_statement);
    while (rc == SQLITE_ROW);
    noteResult(rc);
    return rc == SQLITE_DONE;
}

QString SqlQuery::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // A NULL column yields a null pointer and so an empty string. The byte count is read after the
    // text call, which sizes the UTF-8 form.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
}

std::string_view SqlQuery::utf8(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return data ? std::string_view(data, size_t(sqlite3_column_bytes(m_statement, column))) : std::string_view();
}

qint64 SqlQuery::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqlQuery::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

// --- SentenceDatabase ---

SentenceDatabase::SentenceDatabase(SentenceDatabase&& other) noexcept
{
    moveFrom(other);
}

SentenceDatabase& SentenceDatabase::operator=(SentenceDatabase&& other) noexcept
{
    if (this != &other) {
        Close();
        moveFrom(other);
    }
    return *this;
}

SentenceDatabase::~SentenceDatabase()
{
    Close();
}

void SentenceDatabase::moveFrom(SentenceDatabase& other)
{
    // The source is left closed with an empty cache, so its own Close returns at once.
    m_db = std::exchange(other.m_db, nullptr);
    m_path = std::exchange(other.m_path, QString());
    m_serial = std::exchange(other.m_serial, 0);
    m_statements = std::exchange(other.m_statements, {});
    m_errorCode = std::exchange(other.m_errorCode, 0);
    m_errorMessage = std::exchange(other.m_errorMessage, QString());
}

bool SentenceDatabase::Connect(const QString& path, const QByteArray& key, OpenMode mode)
{
    Close();
    // Without SQLITE_OPEN_CREATE, a missing file fails instead of being created empty.
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::CreateFile ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    // Before the first read: a file another program is writing is waited for, never
    // taken for a damaged or missing one.
    if (db)
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // An empty key skips keying, which opens a plain unencrypted file.
    if (rc == SQLITE_OK && !key.isEmpty())
        rc = sqlite3_key(db, key.constData(), int(key.size()));
    // Keying reads nothing; the first read of the schema shows whether key and file fit.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The open call may hand back a handle even when it fails. noteFailure reads its codes before
    // the handle is closed.
    if (rc != SQLITE_OK) {
        noteFailure(db, rc);
        sqlite3_close(db);
        return false;
    }
    // A page cache that holds a large phrase database whole, so that decrypting it is
    // paid once; the category copy lives in memory.
    sqlite3_exec(db, "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // State is stored only after the schema check, so a failed Connect leaves the object closed by
    // the Close at the top.
    m_db = db;
    m_path = path;
    m_serial = nextSerial();
    m_errorCode = 0;
    m_errorMessage.clear();
    return true;
}

void SentenceDatabase::Close()
{
    if (!m_db)
        return;
    // Statements are finalized before sqlite3_close, because a connection with unfinalized
    // statements does not close.
    Commit();
    finalizeAll();
    sqlite3_close(m_db);
    m_db = nullptr;
    m_path.clear();
    m_serial = 0;
}

bool SentenceDatabase::Commit()
{
    // A nonzero autocommit flag means no transaction is open, so there is nothing to commit.
    if (!m_db || sqlite3_get_autocommit(m_db))
        return true;
    return SQLExecute("COMMIT");
}

bool SentenceDatabase::beginTransaction()
{
    // Inside an open transaction a second BEGIN would fail. The call instead returns true and
    // joins the running transaction.
    if (m_db && !sqlite3_get_autocommit(m_db))
        return true;
    return SQLExecute("BEGIN");
}

bool SentenceDatabase::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool SentenceDatabase::isBusy() const
{
    // This relies on m_errorCode holding the primary code, which noteFailure masks out.
    return m_errorCode == SQLITE_BUSY || m_errorCode == SQLITE_LOCKED;
}

SqlQuery SentenceDatabase::query(const QByteArray& sql)
{
    if (!m_db) {
        m_errorCode = SQLITE_MISUSE;
        m_errorMessage = QStringLiteral("Die Datenbank ist nicht geöffnet.");
        return SqlQuery(this, nullptr, false);
    }
    // There are three cases. A free cached statement is reused. A cached one already in use gets a
    // fresh owned copy. An uncached one is prepared, stored and marked in use.
    auto it = m_statements.find(sql);
    if (it != m_statements.end() && !it->inUse) {
        it->inUse = true;
        return SqlQuery(this, it->statement, false);
    }
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr);
    noteResult(rc);
    if (rc != SQLITE_OK)
        return SqlQuery(this, nullptr, false);
    // The same statement may run nested within another run of itself: the inner run
    // gets a copy of its own.
    if (it != m_statements.end())
        return SqlQuery(this, statement, true);
    // The new statement is cached already in use. release clears inUse when the query ends.
    m_statements.insert(sql, {statement, true});
    return SqlQuery(this, statement, false);
}

bool SentenceDatabase::SQLExecute(const QByteArray& sql)
{
    if (!m_db) {
        m_errorCode = SQLITE_MISUSE;
        m_errorMessage = QStringLiteral("Die Datenbank ist nicht geöffnet.");
        return false;
    }
    char* message = nullptr;
    // SQLite's own message is freed unread. The shown reason comes from noteResult.
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    noteResult(rc);
    return rc == SQLITE_OK;
}

void SentenceDatabase::noteResult(int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) {
        m_errorCode = 0;
        m_errorMessage.clear();
        return;
    }
    noteFailure(m_db, rc);
}

// Both codes are masked to the primary code: for example, extended code 266 (SQLITE_IOERR_READ) &
// 0xff gives 10, which is SQLITE_IOERR.
void SentenceDatabase::noteFailure(sqlite3* db, int rc)
{
    // The primary code; the extended one only tells SQLite's own developers more.
    m_errorCode = (db ? sqlite3_extended_errcode(db) : rc) & 0xff;
    m_errorMessage = failureReason(failureKindOf(m_errorCode, db ? sqlite3_system_errno(db) : 0));
}

void SentenceDatabase::release(sqlite3_stmt* statement, bool owned)
{
    // An owned copy is finalized. A cached statement is reset and unbound, then found by pointer
    // and marked free for the next query.
    if (owned) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (auto& cached : m_statements) {
        if (cached.statement == statement) {
            cached.inUse = false;
            return;
        }
    }
}

void SentenceDatabase::finalizeAll()
{
    // Each cached statement is finalized regardless of its inUse flag, which is why queries must
    // not outlive Close.
    for (const auto& cached : std::as_const(m_statements))
        sqlite3_finalize(cached.statement);
    m_statements.clear();
}
