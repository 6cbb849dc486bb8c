#pragma once
// The ODBC drivers the driver manager knows by name: the sections of
// odbcinst.ini, as unixODBC lists them.

#include <string>
#include <vector>

namespace vessaro {

// The names of the installed drivers; none when the driver manager cannot
// list them.
std::vector<std::string> InstalledODBCDrivers();

}  // namespace vessaro
