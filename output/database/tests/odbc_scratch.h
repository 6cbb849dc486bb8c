#pragma once
// unixODBC set up for one test: a scratch directory with odbcinst.ini naming
// Debian's SQLite and MDB Tools driver libraries and an odbc.ini of system
// data sources, found through ODBCSYSINI (ODBCINI points into it too, so no
// data source of the user's own is seen). The variables are restored when
// the object goes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/tests/scratch_directory.h"

namespace vessaro::testing_support {

class ODBCScratch {
public:
    ODBCScratch() : sysIni_(Save("ODBCSYSINI")), userIni_(Save("ODBCINI")) {
        if (std::string(VESSARO_SQLITE_ODBC_DRIVER).empty())
            ADD_FAILURE() << "The SQLite ODBC driver (libsqliteodbc) is not installed: run scripts/setup";
        scratch_.Write("odbcinst.ini", std::string("[SQLite3]\nDriver=") + VESSARO_SQLITE_ODBC_DRIVER +
                                           "\n\n[MDBTools]\nDriver=" + VESSARO_MDBTOOLS_ODBC_DRIVER + "\n");
        scratch_.Write("odbc.ini", "");
        ::setenv("ODBCSYSINI", scratch_.Path().c_str(), 1);
        ::setenv("ODBCINI", scratch_.File("odbc.ini").c_str(), 1);
    }
    ~ODBCScratch() {
        Restore("ODBCSYSINI", sysIni_);
        Restore("ODBCINI", userIni_);
    }
    ODBCScratch(const ODBCScratch&) = delete;
    ODBCScratch& operator=(const ODBCScratch&) = delete;

    const ScratchDirectory& Scratch() const { return scratch_; }

    // A system data source of the SQLite driver for the database file.
    void AddSQLiteDataSource(const std::string& name, const std::string& database) {
        scratch_.Write("odbc.ini",
                       scratch_.Read("odbc.ini") + "[" + name + "]\nDriver=SQLite3\nDatabase=" + database + "\n\n");
    }

private:
    static std::optional<std::string> Save(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    ScratchDirectory scratch_;
    std::optional<std::string> sysIni_;
    std::optional<std::string> userIni_;
};

}  // namespace vessaro::testing_support
