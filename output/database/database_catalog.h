#pragma once
// What the drivers read of a database: its tables and each table's columns,
// as the ODBC catalog functions answer them. The ODBC catalog is the real
// one; tests put others in its place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {

struct TqsDBCatalogTable {
    std::optional<std::string> catalog;
    std::optional<std::string> schema;
    std::string name;
    std::string type;  // "TABLE", "VIEW", "SYSTEM TABLE", ...
    std::optional<std::string> remarks;
};

struct TqsDBCatalogColumn {
    std::string name;
    int dataType = 0;  // the ODBC SQL type
    std::optional<std::int64_t> columnSize;
    bool notNull = false;  // the database refuses NULL in it
    std::optional<std::string> defaultValue;  // as the database writes it
    std::optional<std::string> remarks;
};

class TqsDatabaseCatalog {
public:
    virtual ~TqsDatabaseCatalog() = default;
    // Every table of the database, views and system tables included.
    virtual std::vector<TqsDBCatalogTable> ReadTables() = 0;
    // The columns of that very table, in their order.
    virtual std::vector<TqsDBCatalogColumn> ReadColumns(const TqsDBCatalogTable& table) = 0;
};

// How the catalog takes a table's name when asked for its columns: as a
// search pattern, as the ODBC standard has it, or as the exact name, as
// some drivers read it.
enum class TqsCatalogNameArguments : std::uint8_t { Patterns, ExactNames };

// Opens the catalog of the database a connection string names; failures
// raise the system's exceptions.
using TqsDatabaseCatalogOpener = std::function<std::unique_ptr<TqsDatabaseCatalog>(
    const std::string& connectionString, TqsCatalogNameArguments nameArguments)>;

}  // namespace vessaro
