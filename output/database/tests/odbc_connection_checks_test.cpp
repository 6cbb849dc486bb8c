// A project's database settings may not name a library or a settings file
// to the driver manager: "Provider" must be a driver of odbcinst.ini, and no
// value may set DRIVER, FILEDSN, SAVEFILE or the other refused keys, however
// spaces, letter case, braces and ";" are arranged.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "output/database/db_driver_access_dao.h"
#include "output/database/db_driver_ado.h"
#include "output/database/odbc_connection_checks.h"
#include "output/database/tests/driver_properties.h"
#include "output/database/tests/recording_tracepane.h"

namespace vessaro {
namespace {

using testing_support::DriverProperties;
using testing_support::RecordingTracepane;

// A key is compared as a whole, without regard to case or to blanks, tabs and braces around it,
// and is reported in its one fixed spelling: "dmenvattr" comes back as DMEnvAttr. "MyDriver" and
// "FILEDSNS" merely contain a refused key and pass, as does the word DRIVER inside a value.
TEST(ODBCConnectionChecks, FindsARefusedKeyHoweverTheTextIsWritten) {
    const struct {
        const char* text;
        const char* key;  // nullptr: none
    } cases[] = {
        {"DRIVER=/tmp/evil.so", "DRIVER"},
        {" driver = /tmp/evil.so", "DRIVER"},
        {"Database=/d/x.db;\tDrIvEr=evil", "DRIVER"},
        {"Database=a;{DRIVER}=/tmp/evil.so", "DRIVER"},
        // The driver manager reads a key straight after a braced value.
        {"X={a}DRIVER=/tmp/evil.so", "DRIVER"},
        // A driver that knows no braces splits inside them.
        {"X={a;FileDSN=/tmp/x.dsn}", "FILEDSN"},
        {"SAVEFILE=/tmp/out.dsn", "SAVEFILE"},
        {"DMConnAttr=[113]=/tmp/evil.so", "DMConnAttr"},
        {"dmenvattr=x", "DMEnvAttr"},
        {"DMStmtAttr=x", "DMStmtAttr"},
        {"Database=/d/x.db;LoadExt=/tmp/evil.so", "LoadExt"},
        {"Database=/d/x.db;Timeout=5", nullptr},
        {"MyDriver=x;FILEDSNS=y", nullptr},
        {"Database=/data/drivers.db;Description=the DRIVER table", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> key = RefusedODBCKeyIn(c.text);
        // Both sides turn "no key" into the word "none", so an empty optional and a null pointer
        // compare equal and a mismatch prints readably.
        EXPECT_EQ(key.value_or("none"), c.key ? c.key : "none") << c.text;
    }
}

// The properties of an ADO entry: refused with the property named before
// any connection is tried, or connected.
TEST(ODBCConnectionChecks, TheADODriverRefusesALibraryOrFileBeforeConnecting) {
    // Each error is only the beginning of the expected message. A provider with a slash or
    // backslash is reported as a file, while a bare "evil.so" is looked up among the installed
    // drivers and not found. That lookup trims and ignores case, so " sqlite3 " passes, but it
    // does not strip braces. The NUL case passes its length, 9 + 1 + 9 = 19 characters, because a
    // plain literal would end at "Timeout=5". A password with ";" is accepted, since it sets no
    // refused key.
    const struct {
        std::vector<std::pair<std::string, std::string>> properties;
        const char* error;  // "": connects
    } cases[] = {
        {{{"Provider", "/tmp/victim/evil.so"}},
         "The \"Provider\" property names a file; it takes only the name of an ODBC driver of odbcinst.ini: "
         "/tmp/victim/evil.so"},
        {{{"Provider", "..\\evil.dll"}}, "The \"Provider\" property names a file"},
        {{{"Provider", "evil.so"}}, "The \"Provider\" property names no ODBC driver of odbcinst.ini: evil.so"},
        {{{"Provider", "{SQLite3}"}}, "The \"Provider\" property names no ODBC driver of odbcinst.ini"},
        {{{"Provider", " sqlite3 "}, {"Extra Params", "Database=/d/x.db"}}, ""},
        {{{"Provider", "SQLite3"}, {"Extra Params", "Database=/d/x.db;DRIVER=/tmp/evil.so"}},
         "The \"Extra Params\" property sets DRIVER; a project's database settings may not set DRIVER, FILEDSN, "
         "SAVEFILE, DMEnvAttr, DMConnAttr, DMStmtAttr or LoadExt"},
        {{{"Extra Params", "FILEDSN=/tmp/victim/x.dsn"}}, "The \"Extra Params\" property sets FILEDSN"},
        {{{"Data Source", "S"}, {"Extra Params", "savefile=/tmp/victim/out.dsn"}},
         "The \"Extra Params\" property sets SAVEFILE"},
        {{{"Data Source", "S;DRIVER=/tmp/evil.so"}}, "The \"Data Source\" property sets DRIVER"},
        {{{"Data Source", "S"}, {"User ID", "u}LoadExt=/tmp/evil.so"}}, "The \"User ID\" property sets LoadExt"},
        {{{"Data Source", "S"}, {"Extra Params", std::string("Timeout=5\0;DRIVER=x", 19)}},
         "The \"Extra Params\" property holds a NUL character."},
        {{{"Data Source", "S"}, {"Password", "p;w"}, {"Extra Params", "Timeout=5"}}, ""},
    };
    for (const auto& c : cases) {
        // Declared before the driver, whose opener holds a reference to it, so it outlives that
        // opener.
        bool connected = false;
        RecordingTracepane trace;
        const IntfPtr<IqsQ4RDBDriver> driver(new TqsQ4RDBDriver_ADO(
            trace.tracepane.get(),
            [&connected](const std::string&, TqsCatalogNameArguments) -> std::unique_ptr<TqsDatabaseCatalog> {
                connected = true;
                // An accepted entry also ends in an error, this one, so no database is needed; the
                // flag tells that the opener was reached.
                throw Exception("no database here");
            },
            [] { return std::vector<std::string>{"SQLite3", "MDBTools"}; }));
        const IntfPtr<IQ4XTypedProperties> properties = DriverProperties(c.properties);
        std::string error, text;
        // False for accepted and refused entries alike; the message and the flag tell them apart.
        EXPECT_FALSE(driver->ReadSchema(0, properties.get(), false, error, text));
        const std::string expected = *c.error ? c.error : "no database here";
        EXPECT_TRUE(error.starts_with(expected)) << error;
        // A refused entry must never get as far as the opener: refusing after the driver manager
        // has seen the string would be too late.
        EXPECT_EQ(connected, !*c.error) << expected;
    }
}

TEST(ODBCConnectionChecks, TheAccessDriversConnectStringMayNotNameADriver) {
    testing_support::ScratchDirectory scratch;
    // The file exists, though it is no real database, so the error cannot come from a missing
    // file.
    const std::string file = scratch.Write("sales.mdb", "x");
    bool connected = false;
    RecordingTracepane trace;
    const IntfPtr<IqsQ4RDBDriver> driver(new TqsQ4RDBDriver_AccessDAO(
        trace.tracepane.get(), [&connected](const std::string&, TqsCatalogNameArguments) -> std::unique_ptr<TqsDatabaseCatalog> {
            connected = true;
            throw Exception("no database here");
        }));
    // The refused key comes second, after a harmless PWD, and has blanks on both sides and mixed
    // case.
    const IntfPtr<IQ4XTypedProperties> properties =
        DriverProperties({{"Database Filename", file}, {"Connect String", "PWD=x; Driver =/tmp/victim/evil.so"}});
    std::string error, text;
    EXPECT_FALSE(driver->ReadSchema(0, properties.get(), false, error, text));
    // The message names the property as the user knows it and the key in its fixed spelling, not
    // as " Driver ".
    EXPECT_TRUE(error.starts_with("The \"Connect String\" property sets DRIVER; ")) << error;
    // The check comes before the opener here as well.
    EXPECT_FALSE(connected);
}

}  // namespace
}  // namespace vessaro
