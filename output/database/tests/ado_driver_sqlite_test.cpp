// The ADO driver over a SQLite database the test makes, read through
// Debian's SQLite ODBC driver with ini files of the test's own.

#include <gtest/gtest.h>

#include "output/database/db_driver_ado.h"
#include "output/database/tests/driver_properties.h"
#include "output/database/tests/odbc_scratch.h"
#include "output/database/tests/recording_tracepane.h"
#include "output/database/tests/schema_text_reading.h"
#include "platform/sqlite_table.h"

namespace vessaro {
namespace {

using testing_support::DriverProperties;
using testing_support::ListSchemaText;
using testing_support::ODBCScratch;
using testing_support::RecordingTracepane;

// Before each test a new SQLite file is filled with tables, and the tests read it back through the
// real driver manager, comparing a flat listing of the schema text. Access by driver name and by
// data source is held to the same expected listing. The remaining tests cover settings that are
// refused and connections that fail, and passwords are looked for in the trace and in the error
// texts. The quotes and the "&" in this table name put SQL quoting and markup escaping to the test
// together.
const std::string kOddTable = "Bob's \"Orders\" & Co";

struct ADODriverOverSQLite : ::testing::Test {
    // A reference to an object the fixture does not own, unlike the directory and the trace below,
    // which are new for each test.
    ODBCScratch& odbc = ODBCScratch::Get();
    testing_support::ScratchDirectory scratch;
    RecordingTracepane trace;
    // Must stay below scratch: members are initialized in the order they are declared, and this
    // one asks scratch for its path.
    std::string database = scratch.File("shop.db");

    void SetUp() override {
        // A local object, so it is gone before a test lets the driver open the same file.
        SqliteDatabase db(database, SqliteOpenMode::Create);
        // The columns differ in type, and the defaults come both as a quoted literal and as a bare
        // number: 'abc' has to read back as abc, and 42 unchanged.
        db.Execute("CREATE TABLE " + QuoteSqlName(kOddTable) +
                   " (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(30) NOT NULL DEFAULT 'abc',"
                   " qty INTEGER DEFAULT 42, note TEXT, picture BLOB, price REAL)");
        // In a catalog pattern "_" stands for any one character, so a_b taken as a pattern would
        // match axb too and bring its column y into this table. The expected listing gives each of
        // the two tables its own column only.
        db.Execute("CREATE TABLE a_b (x INTEGER)");
        db.Execute("CREATE TABLE axb (y INTEGER)");
        // The view must not appear in the listing; it leaves only a trace line with its type.
        db.Execute("CREATE VIEW cheap AS SELECT id FROM " + QuoteSqlName(kOddTable) + " WHERE price < 1");
    }

    // True with the schema text, false with the error text.
    bool Read(const std::vector<std::pair<std::string, std::string>>& values, std::string& result) {
        const IntfPtr<IqsQ4RDBDriver> driver(new TqsQ4RDBDriver_ADO(trace.tracepane.get()));
        const IntfPtr<IQ4XTypedProperties> properties = DriverProperties(values);
        std::string error, text;
        const bool read = driver->ReadSchema(0, properties.get(), false, error, text);
        result = read ? text : error;
        return read;
    }
};

const char* const kExpectedListing =
    "table Bob's \"Orders\" & Co\n"
    "  column id: Type=Integer; Required=Yes;\n"
    "  column name: Type=VarChar; Size=30; Required=Yes; Default Value=abc;\n"
    "  column qty: Type=Integer; Required=No; Default Value=42;\n"
    "  column note: Type=LongVarChar; Required=No;\n"
    "  column picture: Type=Binary; Required=No;\n"
    "  column price: Type=Double; Required=No;\n"
    "table a_b\n"
    "  column x: Type=Integer; Required=No;\n"
    "table axb\n"
    "  column y: Type=Integer; Required=No;\n";

TEST_F(ADODriverOverSQLite, ReadsTablesAndColumnsWithEveryNameIntact) {
    std::string text;
    ASSERT_TRUE(Read({{"Provider", "SQLite3"}, {"Extra Params", "Database=" + database}}, text)) << text;
    EXPECT_EQ(ListSchemaText(text), kExpectedListing);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"ConnectionString: DRIVER=SQLite3;Database=" + database,
                                                       "other table type: VIEW"}));
}

TEST_F(ADODriverOverSQLite, ADataSourceOfTheIniFilesReadsTheSame) {
    // The data source has to be in the ini files before the driver connects, because the
    // connection string holds only its name.
    odbc.AddSQLiteDataSource("ShopOfADataSourceTest", database);
    std::string text;
    // The ";" in this password forces braces around it in the connection string. Masking must take
    // the braced value as a whole, or "shown" would be left behind as a part of its own.
    ASSERT_TRUE(Read({{"Data Source", "ShopOfADataSourceTest"}, {"Password", "never;shown"}}, text)) << text;
    EXPECT_EQ(ListSchemaText(text), kExpectedListing);
    EXPECT_EQ(trace.Lines().front(), "ConnectionString: DSN=ShopOfADataSourceTest;PWD=********");
    EXPECT_EQ(trace.All().find("never"), std::string::npos);
}

TEST_F(ADODriverOverSQLite, ConnectionFailuresAnswerTheDriverManagersReasonWithoutThePassword) {
    // The second case sets no property at all, so neither a data source nor a driver is named, and
    // the driver manager gives the same reason as for an unknown source.
    const struct {
        std::vector<std::pair<std::string, std::string>> properties;
        const char* reason;
    } cases[] = {
        {{{"Data Source", "NoSuchSource"}, {"Password", "pw-NoSuchSource"}}, "Data source name not found"},
        {{}, "Data source name not found"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.properties, error));
        EXPECT_NE(error.find("Unable to connect to the database"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Only the first case has a password to find; the prefix "pw-" also catches one that was
        // cut short.
        EXPECT_EQ(error.find("pw-"), std::string::npos) << error;
    }
}

// The driver library itself, named as "Provider" or in "Extra Params",
// would be loaded by the driver manager and read the database: both are
// refused, and the driver's name reads it.
TEST_F(ADODriverOverSQLite, TheDriverLibraryByItsPathIsRefusedAndByItsNameRead) {
    const std::string library = VESSARO_SQLITE_ODBC_DRIVER;
    std::string text;
    EXPECT_FALSE(Read({{"Provider", library}, {"Extra Params", "Database=" + database}}, text));
    EXPECT_EQ(text, "The \"Provider\" property names a file; it takes only the name of an ODBC driver of "
                    "odbcinst.ini: " + library);
    // "Extra Params" are attributes written by the user, so a library could be named there without
    // touching "Provider"; the key itself is refused, whatever its value.
    EXPECT_FALSE(Read({{"Extra Params", "DRIVER=" + library + ";Database=" + database}}, text));
    EXPECT_TRUE(text.starts_with("The \"Extra Params\" property sets DRIVER; ")) << text;
    // A plain name without a path gets a different error from the library path above, because it
    // is compared with the installed drivers.
    EXPECT_FALSE(Read({{"Provider", "NoSuchDriver"}, {"Extra Params", "Database=" + database}}, text));
    EXPECT_EQ(text, "The \"Provider\" property names no ODBC driver of odbcinst.ini: NoSuchDriver");
    // The driver is installed as SQLite3, so this also shows that letter case does not matter in
    // the name.
    EXPECT_TRUE(Read({{"Provider", "sqlite3"}, {"Extra Params", "Database=" + database}}, text)) << text;
    EXPECT_EQ(ListSchemaText(text), kExpectedListing);
}

}  // namespace
}  // namespace vessaro
