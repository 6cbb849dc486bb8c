/*
 * Wraps SQLite connections and prepared statements in classes that release them in their
 * destructors and turn failed calls into ECacheTableError. A database opens the file and prepares
 * statements; a statement is bound, stepped, read column by column while it stands on a row, and
 * reset before it is used again. It reports errors through the database that prepared it, so that
 * object must outlive its use.
 */
#include "platform/sqlite_table.h"

#include <sqlite3.h>

#include <limits>

#include "foundation/files/build_file_log.h"

namespace vessaro {

namespace {

[[noreturn]] void RaiseCacheTableError(const std::string& fileName, const std::string& reason,
                                       bool damaged = false) {
    throw ECacheTableError("Cache table file " + fileName + ": " + reason, damaged);
}

}  // namespace

// The source gives up its statement, so its destructor finalizes a null pointer, which SQLite
// ignores.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(other.statement_) {
    other.statement_ = nullptr;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// Parameters count from 1. SQLite refuses to bind while a statement is being stepped, so a used
// one needs Reset first. SQLITE_TRANSIENT makes SQLite copy the bytes, so value need not live
// until Step.
void SqliteStatement::Bind(int parameter, const TqsSqliteValue& value) {
    int result = SQLITE_OK;
    switch (value.kind) {
        case SqliteValueKind::Null:
            result = sqlite3_bind_null(statement_, parameter);
            break;
        case SqliteValueKind::Integer:
            result = sqlite3_bind_int64(statement_, parameter, value.integer);
            break;
        case SqliteValueKind::Text:
            result = sqlite3_bind_text64(statement_, parameter, value.bytes.data(), value.bytes.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case SqliteValueKind::Blob:
            result = sqlite3_bind_blob64(statement_, parameter, value.bytes.data(), value.bytes.size(),
                                         SQLITE_TRANSIENT);
            break;
    }
    if (result != SQLITE_OK) database_->RaiseLastError();
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    database_->RaiseLastError();
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

// sqlite3_reset alone keeps the bindings; clearing them makes a parameter that is not bound again
// NULL instead of the previous run's value. The result of the reset can be ignored, as it only
// repeats an error Step has already raised.
void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(statement_); }

std::string SqliteStatement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(statement_, column);
    return name ? name : "";
}

// Valid only after Step has returned true. The text is fetched before its length because fetching
// may convert the value, and the length must be that of the converted form.
TqsSqliteValue SqliteStatement::Column(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return TqsSqliteValue::Integer(sqlite3_column_int64(statement_, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            return TqsSqliteValue::Text(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
            const int size = sqlite3_column_bytes(statement_, column);
            return TqsSqliteValue::Blob(data ? std::string(data, static_cast<size_t>(size)) : std::string());
        }
        default:
            return {};
    }
}

SqliteDatabase::SqliteDatabase(const std::string& fileName, SqliteOpenMode mode) : fileName_(fileName) {
    int flags = 0;
    switch (mode) {
        case SqliteOpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case SqliteOpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case SqliteOpenMode::Create:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    NoteBuildFile(mode == SqliteOpenMode::ReadOnly ? BuildFileUse::Read : BuildFileUse::Written, fileName);
    if (sqlite3_open_v2(fileName.c_str(), &handle_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and the message must be read
        // before it is closed. It is closed here because the destructor does not run when the
        // constructor throws.
        const std::string reason = handle_ ? sqlite3_errmsg(handle_) : "out of memory";
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
        RaiseCacheTableError(fileName_, reason);
    }
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_timeout(handle_, kSqliteBusyTimeoutMs);
    // Pages are read with a read call into SQLite's own small cache, never
    // through a mapping of the file: each page's first touch in a mapping
    // costs a fault that changes the page tables every thread shares, dearer
    // than the copy (a build that loads every cached unit ran 4 % slower).
    sqlite3_exec(handle_, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(handle_); }

// The length is passed along, so sql needs no terminating zero. Only the first statement in sql is
// compiled; Execute is the one that runs several separated by ";".
SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sql.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        RaiseLastError();
    return SqliteStatement(*this, statement);
}

void SqliteDatabase::Execute(std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) RaiseLastError();
}

// Takes the write lock at once, so waiting for another writer happens here and not at the first
// write, after reads have already been made. Inside an open transaction this raises an error.
void SqliteDatabase::BeginWrite() { Execute("BEGIN IMMEDIATE"); }

void SqliteDatabase::KeepAsCache() {
    sqlite3_exec(handle_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(handle_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

void SqliteDatabase::ReleaseCachedPages() { sqlite3_db_release_memory(handle_); }

std::int32_t SqliteDatabase::UserVersion() {
    SqliteStatement statement = Prepare("PRAGMA user_version");
    return statement.Step() ? static_cast<std::int32_t>(statement.Column(0).integer) : 0;
}

void SqliteDatabase::SetUserVersion(std::int32_t version) {
    // A pragma takes no parameters; the number is the program's own.
    Execute("PRAGMA user_version = " + std::to_string(version));
}

bool SqliteDatabase::TableExists(std::string_view name) {
    SqliteStatement statement = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    statement.BindText(1, std::string(name));
    return statement.Step();
}

std::int64_t SqliteDatabase::LastInsertRowId() { return sqlite3_last_insert_rowid(handle_); }

// SQLite rolls back by itself after some errors, so this can turn false without a ROLLBACK from
// the caller.
bool SqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(handle_) == 0; }

// Must follow the failed call directly, as the next call on the connection may overwrite code and
// message. The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xFF = 5 is SQLITE_BUSY. Only the codes for a corrupt file or one that is no database mark
// the error as damaged.
void SqliteDatabase::RaiseLastError() {
    const int code = sqlite3_errcode(handle_) & 0xFF;
    std::string reason = sqlite3_errmsg(handle_);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        reason += " (locked by another process; waited up to " + std::to_string(kSqliteBusyTimeoutMs / 1000) +
                  " seconds)";
    RaiseCacheTableError(fileName_, reason, code == SQLITE_NOTADB || code == SQLITE_CORRUPT);
}

std::string QuoteSqlName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the name early.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace vessaro
