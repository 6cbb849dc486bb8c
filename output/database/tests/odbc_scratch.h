#pragma once
// unixODBC set up for the test process: a scratch directory with odbcinst.ini
// naming Debian's SQLite and MDB Tools driver libraries and an odbc.ini of
// system data sources, found through ODBCSYSINI (ODBCINI points into it too,
// so no data source of the user's own is seen). unixODBC keeps the ini
// places it saw first, so the process has one such directory, made on first
// use and removed at exit; tests give their data sources names of their own.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/tests/scratch_directory.h"

namespace vessaro::testing_support {

class ODBCScratch {
public:
    static ODBCScratch& Get() {
        static ODBCScratch scratch;
        return scratch;
    }

    // A system data source of the SQLite driver for the database file.
    void AddSQLiteDataSource(const std::string& name, const std::string& database) {
        scratch_.Write("odbc.ini",
                       scratch_.Read("odbc.ini") + "[" + name + "]\nDriver=SQLite3\nDatabase=" + database + "\n\n");
    }

private:
    ODBCScratch() {
        if (std::string(VESSARO_SQLITE_ODBC_DRIVER).empty() || std::string(VESSARO_MDBTOOLS_ODBC_DRIVER).empty())
            ADD_FAILURE() << "The SQLite or MDB Tools ODBC driver is not installed: run scripts/setup";
        scratch_.Write("odbcinst.ini", std::string("[SQLite3]\nDriver=") + VESSARO_SQLITE_ODBC_DRIVER +
                                           "\n\n[MDBTools]\nDriver=" + VESSARO_MDBTOOLS_ODBC_DRIVER + "\n");
        scratch_.Write("odbc.ini", "");
        // Kept loaded when unixODBC lets them go: what a driver keeps in its
        // own static data then stays reachable for the leak check, instead of
        // counting as leaked once the library is unloaded.
        ::dlopen(VESSARO_SQLITE_ODBC_DRIVER, RTLD_NOW | RTLD_NODELETE);
        ::dlopen(VESSARO_MDBTOOLS_ODBC_DRIVER, RTLD_NOW | RTLD_NODELETE);
        ::setenv("ODBCSYSINI", scratch_.Path().c_str(), 1);
        ::setenv("ODBCINI", scratch_.File("odbc.ini").c_str(), 1);
    }

    ScratchDirectory scratch_;
};

}  // namespace vessaro::testing_support
