#pragma once
// A thin layer over SQLite, the store of the cache tables: a database file,
// its user version, and prepared statements. Values reach a statement only
// as bound parameters; the only names that enter statement text go through
// QuoteSqlName. Failures raise ECacheTableError naming the file and the
// reason SQLite gives.
//
// Several processes share the cache files: a connection that finds a file
// locked by another waits for it (up to kSqliteBusyTimeoutMs) instead of
// failing, and a writer takes the write lock when its transaction begins
// (BeginWrite), so two writers never wait for each other's read lock.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/errors.h"
#include "foundation/base/object.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vessaro {

class ECacheTableError : public E_Orvikdata {
public:
    explicit ECacheTableError(const std::string& message, bool damaged = false)
        : E_Orvikdata(message), damaged_(damaged) {}
    // The file is not a database, or a damaged one (never a busy or
    // unwritable file).
    bool Damaged() const { return damaged_; }

private:
    bool damaged_;
};

enum class SqliteValueKind : std::uint8_t { Null, Integer, Text, Blob };

// One field value as SQLite holds it; a real number is not used by the
// cache and reads as null.
struct TqsSqliteValue {
    SqliteValueKind kind = SqliteValueKind::Null;
    std::int64_t integer = 0;
    std::string bytes;  // text or blob

    static TqsSqliteValue Integer(std::int64_t value) { return {SqliteValueKind::Integer, value, {}}; }
    static TqsSqliteValue Text(std::string value) { return {SqliteValueKind::Text, 0, std::move(value)}; }
    static TqsSqliteValue Blob(std::string value) { return {SqliteValueKind::Blob, 0, std::move(value)}; }
    bool IsNull() const { return kind == SqliteValueKind::Null; }
};

class SqliteDatabase;

// A prepared statement of one database; parameters and columns count from 1
// and 0 as in SQLite. The database must outlive it.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement)
        : database_(&database), statement_(statement) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    ~SqliteStatement();

    void Bind(int parameter, const TqsSqliteValue& value);
    void BindInteger(int parameter, std::int64_t value) { Bind(parameter, TqsSqliteValue::Integer(value)); }
    void BindText(int parameter, std::string value) { Bind(parameter, TqsSqliteValue::Text(std::move(value))); }
    // True while a row is ready; false once the statement is done.
    bool Step();
    // Runs a statement that gives no rows.
    void Run();
    // Makes the statement ready to run again with new values: the last run
    // ends (with the read it may hold) and the values are cleared.
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    TqsSqliteValue Column(int column) const;

private:
    SqliteDatabase* database_;
    sqlite3_stmt* statement_;
};

enum class SqliteOpenMode : std::uint8_t { ReadOnly, ReadWrite, Create };

// How long a connection waits for a lock another connection holds.
inline constexpr int kSqliteBusyTimeoutMs = 60000;

class SqliteDatabase : public TObject {
public:
    // ReadOnly and ReadWrite need an existing file; Create makes it when
    // missing.
    SqliteDatabase(const std::string& fileName, SqliteOpenMode mode);
    ~SqliteDatabase() override;

    const std::string& FileName() const { return fileName_; }
    SqliteStatement Prepare(std::string_view sql);
    // Runs statement text that takes no values, such as table definitions.
    void Execute(std::string_view sql);
    // Begins a transaction that writes: the write lock is taken now, waiting
    // for another writer to finish.
    void BeginWrite();
    // Frees the pages SQLite keeps cached that no statement holds (after a
    // large write, say, which leaves its pages in the cache).
    void ReleaseCachedPages();
    // For a file that only caches what can be made again: commits append to
    // a write-ahead log and wait for no disk flush (the log is flushed when
    // it is copied into the file). A crash of the machine can lose the last
    // commits, never leave the file damaged; readers and one writer do not
    // wait for each other. Left as it is where the mode cannot be changed
    // (another connection has the file open, say).
    void KeepAsCache();
    std::int32_t UserVersion();
    void SetUserVersion(std::int32_t version);
    bool TableExists(std::string_view name);
    // The ID given to the last row inserted.
    std::int64_t LastInsertRowId();
    // True between BEGIN and the COMMIT or ROLLBACK that ends it (SQLite may
    // end it itself after some failures).
    bool InTransaction() const;

    // Raises ECacheTableError with SQLite's reason for the last failure.
    [[noreturn]] void RaiseLastError();

private:
    std::string fileName_;
    sqlite3* handle_ = nullptr;
};

// The name in double quotes, with inner double quotes doubled.
std::string QuoteSqlName(std::string_view name);

}  // namespace vessaro
