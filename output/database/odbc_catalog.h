#pragma once
// The catalog of a database reached through unixODBC: a connection opened
// without prompting, SQLTables and SQLColumns with every name passed as an
// argument (never as SQL text).

#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "output/database/database_catalog.h"

namespace vessaro {

// A failure of ODBC: the diagnostic messages of the call, one a line.
class EODBCError : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

std::unique_ptr<TqsDatabaseCatalog> OpenODBCCatalog(const std::string& connectionString,
                                                    TqsCatalogNameArguments nameArguments);

}  // namespace vessaro
