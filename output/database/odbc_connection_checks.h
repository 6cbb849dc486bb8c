#pragma once
// What a project's settings may put into an ODBC connection string. A
// downloaded project must not choose a library for the driver manager or the
// driver to load, nor a file of settings for them to read or write: the
// driver is named only by a name of odbcinst.ini, and no value sets one of
// the keys that name a library or such a file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

// The keys no value may set: DRIVER, FILEDSN and SAVEFILE (the driver
// manager loads the library, reads or writes the file they name),
// DMEnvAttr, DMConnAttr and DMStmtAttr (unixODBC's attribute settings,
// which reach a translation library) and LoadExt (the SQLite driver's
// extension libraries).
const std::vector<std::string>& RefusedODBCKeys();

// The first refused key the text sets however it is read: by the driver
// manager (braces enclose values), by a driver that splits at every ";",
// or by any reader in between. A key counts wherever it stands after a
// character that cannot be part of a key and before "=" (spaces and braces
// between are skipped), so a value that only spells such a key is refused
// too.
std::optional<std::string> RefusedODBCKeyIn(std::string_view text);

// Raises naming the property when its value sets a refused key or holds a
// NUL.
void CheckODBCPropertyValue(std::string_view property, std::string_view value);

// Raises naming the property unless the name (trimmed by the caller) is one
// of the installed drivers, in any letter case; a file path is refused as
// such. An empty name names no driver and passes.
void CheckODBCDriverName(std::string_view property, std::string_view name,
                         const std::vector<std::string>& installedDrivers);

}  // namespace vessaro
