// Reading a database's tables and columns through unixODBC.

#include "output/database/odbc_catalog.h"

#include <sql.h>
#include <sqlext.h>

#include <charconv>
#include <utility>

namespace vessaro {

namespace {

// Bounds the wait for a database server that does not answer.
constexpr SQLULEN kLoginTimeoutSeconds = 30;

// The diagnostic messages of the handle's last call, one a line.
std::string DiagnosticsOf(SQLSMALLINT type, SQLHANDLE handle) {
    std::string text;
    // A SQLSTATE is five characters and a terminating null.
    SQLCHAR state[6];
    SQLCHAR message[SQL_MAX_MESSAGE_LENGTH + 1];
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    // Records count from 1; the limit of 20 keeps a driver that never reports the end from looping
    // here.
    for (SQLSMALLINT record = 1; record <= 20; ++record) {
        const SQLRETURN result = SQLGetDiagRec(type, handle, record, state, &nativeError, message,
                                               static_cast<SQLSMALLINT>(sizeof message), &length);
        // SQL_NO_DATA ends the list. A message cut to the buffer comes back as success with
        // information and is still used.
        if (!SQL_SUCCEEDED(result)) break;
        if (!text.empty()) text += '\n';
        text += reinterpret_cast<const char*>(message);
    }
    return text;
}

[[noreturn]] void RaiseODBCError(const std::string& what, SQLSMALLINT type, SQLHANDLE handle) {
    // Must run before any other call on the handle, because the next call replaces its
    // diagnostics.
    const std::string diagnostics = handle ? DiagnosticsOf(type, handle) : std::string();
    throw EODBCError(diagnostics.empty() ? what + " (the ODBC driver gave no reason)" : what + ":\n" + diagnostics);
}

// One ODBC handle, freed when it goes.
class TODBCHandle {
public:
    TODBCHandle(SQLSMALLINT type, SQLHANDLE parent, const char* what) : type_(type) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
            handle_ = SQL_NULL_HANDLE;
            // No handle exists to ask for diagnostics, so a null one is passed and the message
            // says that no reason was given. The destructor does not run after a raise in the
            // constructor, so nothing is freed.
            RaiseODBCError(std::string("Unable to allocate the ODBC ") + what, SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        }
    }
    ~TODBCHandle() {
        if (handle_) SQLFreeHandle(type_, handle_);
    }
    // A copy would free the same handle twice.
    TODBCHandle(const TODBCHandle&) = delete;
    TODBCHandle& operator=(const TODBCHandle&) = delete;

    SQLHANDLE Get() const { return handle_; }
    // Raises with the handle's diagnostics when the call failed.
    void Check(SQLRETURN result, const std::string& what) const {
        if (!SQL_SUCCEEDED(result)) RaiseODBCError(what, type_, handle_);
    }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// A text field of the current row; nothing for NULL. Columns are read in
// increasing order, as every driver allows.
std::optional<std::string> TextField(const TODBCHandle& statement, SQLUSMALLINT column) {
    std::string text;
    char buffer[1024];
    // Repeated SQLGetData calls on one column return its text piece by piece. A value of 1500
    // characters comes as 1023 and then 477, since each full buffer gives one byte to the
    // terminating null.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result =
            SQLGetData(statement.Get(), column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        // A value whose end fell exactly on a piece's end is finished here, with the text gathered
        // so far.
        if (result == SQL_NO_DATA) break;
        statement.Check(result, "Unable to read a catalog field");
        if (indicator == SQL_NULL_DATA) return std::nullopt;
        // The indicator holds the length left before this call, or SQL_NO_TOTAL when the driver
        // can't tell; a length of 1024 or more did not fit with its null.
        const bool partial = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer);
        text.append(buffer, partial ? sizeof buffer - 1 : static_cast<std::size_t>(indicator));
        if (result == SQL_SUCCESS || !partial) break;
    }
    return text;
}

std::optional<std::int64_t> NumberOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number: "12" gives 12, while an empty text, "12a" or a value too
    // large for 64 bits gives nothing.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The argument in a form a pattern argument matches only itself with.
std::string EscapePattern(const std::string& name, const std::string& escape) {
    // Without an escape the name goes out as it is and may match more tables; ReadColumns drops
    // the extra rows.
    if (escape.empty()) return name;
    std::string escaped;
    for (char c : name) {
        // The escape character is escaped as well. With a backslash as the escape, "A_B" becomes
        // "A\_B", which matches that name alone and not "AXB".
        if (c == '%' || c == '_' || escape.find(c) != std::string::npos) escaped += escape;
        escaped += c;
    }
    return escaped;
}

// A text argument of a catalog function, or null for "any".
struct TCatalogArgument {
    explicit TCatalogArgument(const std::optional<std::string>& text) : text_(text) {}
    // Points into this object's own copy, so the object must outlive the call. An absent text
    // gives null, meaning no restriction, while an empty one gives a real pointer with length 0,
    // which ODBC tells apart from null.
    SQLCHAR* Data() { return text_ ? reinterpret_cast<SQLCHAR*>(text_->data()) : nullptr; }
    SQLSMALLINT Length() const { return text_ ? static_cast<SQLSMALLINT>(text_->size()) : 0; }

private:
    std::optional<std::string> text_;
};

// Holds one connection for its whole life. The constructor connects or raises, and each read uses
// a statement of its own that is freed on return, also after a failure.
class TODBCCatalog final : public TqsDatabaseCatalog {
public:
    TODBCCatalog(const std::string& connectionString, TqsCatalogNameArguments nameArguments)
        : environment_(SQL_HANDLE_ENV, SQL_NULL_HANDLE, "environment"), nameArguments_(nameArguments) {
        // ODBC wants the version set on the environment before a connection handle can be
        // allocated from it.
        environment_.Check(SQLSetEnvAttr(environment_.Get(), SQL_ATTR_ODBC_VERSION,
                                         reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                           "Unable to ask for ODBC 3");
        connection_ = std::make_unique<TODBCHandle>(SQL_HANDLE_DBC, environment_.Get(), "connection");
        // The timeout must be set before connecting. Its result is ignored, so a driver without
        // this attribute can still connect.
        SQLSetConnectAttr(connection_->Get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kLoginTimeoutSeconds),
                          0);
        // The length is passed as a SQLSMALLINT, whose largest value is 32767; a longer string
        // would wrap in the cast below.
        if (connectionString.size() > 32767) throw EODBCError("The connection string is too long");
        // SQLDriverConnect takes a pointer to non-const text, hence the copy.
        std::string text = connectionString;
        connection_->Check(SQLDriverConnect(connection_->Get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                            static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                                            SQL_DRIVER_NOPROMPT),
                           "Unable to connect to the database");
        // Set only once the connection stands, so that the destructor disconnects nothing that was
        // never connected.
        connected_ = true;
        if (nameArguments_ == TqsCatalogNameArguments::Patterns) {
            char escape[8] = {};
            SQLSMALLINT length = 0;
            // A failure here is tolerated: the escape stays empty and names are then sent
            // unescaped.
            if (SQL_SUCCEEDED(SQLGetInfo(connection_->Get(), SQL_SEARCH_PATTERN_ESCAPE, escape, sizeof escape, &length)))
                patternEscape_ = escape;
        }
    }

    ~TODBCCatalog() override {
        // ODBC refuses to free a connection handle that is still connected, so the disconnect
        // comes first.
        if (connected_) SQLDisconnect(connection_->Get());
        connection_.reset();
    }

    std::vector<TqsDBCatalogTable> ReadTables() override {
        TODBCHandle statement(SQL_HANDLE_STMT, connection_->Get(), "statement");
        statement.Check(SQLTables(statement.Get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0),
                        "Unable to list the tables");
        const SQLSMALLINT columns = ColumnCount(statement);
        std::vector<TqsDBCatalogTable> tables;
        while (Fetch(statement)) {
            TqsDBCatalogTable table;
            table.catalog = TextField(statement, 1);
            table.schema = TextField(statement, 2);
            table.name = TextField(statement, 3).value_or("");
            table.type = TextField(statement, 4).value_or("");
            // The remarks column is read only when the result set has it; otherwise the remarks
            // stay absent, not empty.
            if (columns >= 5) table.remarks = TextField(statement, 5);
            tables.push_back(std::move(table));
        }
        return tables;
    }

    std::vector<TqsDBCatalogColumn> ReadColumns(const TqsDBCatalogTable& table) override {
        TODBCHandle statement(SQL_HANDLE_STMT, connection_->Get(), "statement");
        const bool patterns = nameArguments_ == TqsCatalogNameArguments::Patterns;
        // The catalog name is not escaped, because SQLColumns does not take that argument as a
        // pattern.
        TCatalogArgument catalog(table.catalog);
        TCatalogArgument schema(patterns && table.schema ? EscapePattern(*table.schema, patternEscape_) : table.schema);
        TCatalogArgument name(patterns ? EscapePattern(table.name, patternEscape_) : table.name);
        statement.Check(SQLColumns(statement.Get(), catalog.Data(), catalog.Length(), schema.Data(), schema.Length(),
                                   name.Data(), name.Length(), nullptr, 0),
                        "Unable to list the columns of " + table.name);
        const SQLSMALLINT count = ColumnCount(statement);
        std::vector<TqsDBCatalogColumn> columns;
        while (Fetch(statement)) {
            // A driver that reads the name as a pattern without an escape
            // answers the columns of like-named tables too.
            const std::optional<std::string> schemaName = TextField(statement, 2);
            const std::optional<std::string> tableName = TextField(statement, 3);
            TqsDBCatalogColumn column;
            column.name = TextField(statement, 4).value_or("");
            // A missing or unreadable type code becomes 0, which is SQL_UNKNOWN_TYPE.
            column.dataType = static_cast<int>(NumberOf(TextField(statement, 5)).value_or(0));
            column.columnSize = NumberOf(TextField(statement, 7));
            // Only an explicit SQL_NO_NULLS counts; a missing value or "nullability unknown"
            // leaves the column optional.
            column.notNull = NumberOf(TextField(statement, 11)) == SQL_NO_NULLS;
            if (count >= 12) column.remarks = TextField(statement, 12);
            if (count >= 13) column.defaultValue = TextField(statement, 13);
            // Compares exactly, letter case included, and a NULL table name never matches. For
            // "A_B" this drops the rows of "AXB".
            if (tableName != table.name) continue;
            // The schema decides only when both sides have one, so drivers that leave it out lose
            // no columns.
            if (schemaName && table.schema && schemaName != table.schema) continue;
            columns.push_back(std::move(column));
        }
        return columns;
    }

private:
    static SQLSMALLINT ColumnCount(const TODBCHandle& statement) {
        SQLSMALLINT count = 0;
        statement.Check(SQLNumResultCols(statement.Get(), &count), "Unable to read the catalog");
        return count;
    }
    static bool Fetch(const TODBCHandle& statement) {
        const SQLRETURN result = SQLFetch(statement.Get());
        if (result == SQL_NO_DATA) return false;
        statement.Check(result, "Unable to read the catalog");
        return true;
    }

    // Declared before the connection so that it is destroyed after it: ODBC needs the environment
    // until its connections are freed, also when the constructor raises halfway.
    TODBCHandle environment_;
    std::unique_ptr<TODBCHandle> connection_;
    bool connected_ = false;
    TqsCatalogNameArguments nameArguments_;
    std::string patternEscape_;
};

}  // namespace

std::unique_ptr<TqsDatabaseCatalog> OpenODBCCatalog(const std::string& connectionString,
                                                    TqsCatalogNameArguments nameArguments) {
    return std::make_unique<TODBCCatalog>(connectionString, nameArguments);
}

}  // namespace vessaro
