// Listing the installed ODBC drivers through the driver manager.

#include "output/database/odbc_drivers.h"

#include <sql.h>
#include <sqlext.h>

namespace vessaro {

std::vector<std::string> InstalledODBCDrivers() {
    std::vector<std::string> names;
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return names;
    if (SQL_SUCCEEDED(SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        SQLCHAR name[512];
        SQLCHAR attributes[2048];
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT attributesLength = 0;
        SQLUSMALLINT direction = SQL_FETCH_FIRST;
        for (;;) {
            const SQLRETURN result = SQLDrivers(environment, direction, name, sizeof name, &nameLength, attributes,
                                                sizeof attributes, &attributesLength);
            if (!SQL_SUCCEEDED(result)) break;
            // A name too long for the buffer is cut short and so never
            // matches a name asked for.
            if (nameLength >= 0 && static_cast<std::size_t>(nameLength) < sizeof name)
                names.emplace_back(reinterpret_cast<const char*>(name), static_cast<std::size_t>(nameLength));
            direction = SQL_FETCH_NEXT;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return names;
}

}  // namespace vessaro
