// The Access driver: its file errors, every table with the DAO names, a
// table that fails traced and closed well-formed, and MDB Tools refusing a
// file that is no Access database.

#include <gtest/gtest.h>

#include <map>

#include "foundation/base/errors.h"
#include "output/database/db_driver_access_dao.h"
#include "output/database/tests/driver_properties.h"
#include "output/database/tests/odbc_scratch.h"
#include "output/database/tests/recording_tracepane.h"
#include "output/database/tests/schema_text_reading.h"

#include <sql.h>
#include <sqlext.h>

namespace vessaro {
namespace {

using testing_support::DriverProperties;
using testing_support::ListSchemaText;
using testing_support::RecordingTracepane;
using testing_support::ScratchDirectory;

// A database in memory: tables with their columns, and the tables whose
// columns cannot be read.
class TFixedCatalog final : public TqsDatabaseCatalog {
public:
    // ReadTables answers them in this order, which is also the order the expected listing and
    // trace follow.
    std::vector<TqsDBCatalogTable> tables;
    // Keyed by the table name alone. A table without an entry is one whose columns cannot be read,
    // which differs from an entry with no columns in it.
    std::map<std::string, std::vector<TqsDBCatalogColumn>> columns;
    std::vector<TqsDBCatalogTable> ReadTables() override { return tables; }
    std::vector<TqsDBCatalogColumn> ReadColumns(const TqsDBCatalogTable& table) override {
        const auto found = columns.find(table.name);
        if (found == columns.end()) throw Exception("Could not read table '" + table.name + "'");
        return found->second;
    }
};

struct AccessDAODriver : ::testing::Test {
    ScratchDirectory scratch;
    RecordingTracepane trace;
    std::string opened;  // the connection string the driver opened with
    // Starts as the value the driver should not pass, so a check for ExactNames succeeds only when
    // the opener was really called with it.
    TqsCatalogNameArguments nameArguments = TqsCatalogNameArguments::Patterns;

    // True with the schema text, false with the error text.
    bool Read(const std::vector<std::pair<std::string, std::string>>& values, std::string& result,
              TqsDatabaseCatalogOpener opener) {
        // Each call makes a new driver and gives it the opener, so no state of an earlier read is
        // carried over except what the fixture itself records.
        const IntfPtr<IqsQ4RDBDriver> driver(new TqsQ4RDBDriver_AccessDAO(trace.tracepane.get(), std::move(opener)));
        const IntfPtr<IQ4XTypedProperties> properties = DriverProperties(values);
        std::string error, text;
        const bool read = driver->ReadSchema(0, properties.get(), false, error, text);
        result = read ? text : error;
        return read;
    }
    TqsDatabaseCatalogOpener Fixed(const TFixedCatalog& catalog) {
        // The catalog is captured as a copy, so a temporary such as the one in Fixed({}) may be
        // gone by the time the driver opens it. The fixture is captured by pointer, so what the
        // opener was given can be checked after the read.
        return [this, catalog](const std::string& connectionString, TqsCatalogNameArguments arguments) {
            opened = connectionString;
            nameArguments = arguments;
            return std::make_unique<TFixedCatalog>(catalog);
        };
    }
};

TEST_F(AccessDAODriver, FileProblemsAnswerTheirTexts) {
    // This file really exists, so its case can fail only because of the ";" in the name and not
    // because the file is missing.
    const std::string semicolon = scratch.Write("a;b.mdb", "x");
    const struct {
        std::string fileName;
        std::string error;
    } cases[] = {
        {"", "The Database Filename property must be set for this DBDriver to work."},
        {"   ", "The Database Filename property must be set for this DBDriver to work."},
        {scratch.File("missing.mdb"), "The Access driver wasn't able to locate the database: " + scratch.File("missing.mdb")},
        {semicolon, "The Access driver can't open a database whose file name holds \";\": " + semicolon},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Read({{"Database Filename", c.fileName}}, error, Fixed({}))) << c.fileName;
        EXPECT_EQ(error, c.error);
        // The opener records each connection string it gets; an empty one shows that the driver
        // refused the file name before it tried to open anything.
        EXPECT_EQ(opened, "");
    }
}

TEST_F(AccessDAODriver, OpensTheFileAsFoundWithTheConnectStringAndExactNames) {
    // The file on disk is Sales.MDB while the property below asks for sales.mdb, so the driver has
    // to find it without regard to letter case.
    const std::string file = scratch.Write("Sales.MDB", "x");
    std::string text;
    ASSERT_TRUE(Read({{"Database Filename", scratch.File("sales.mdb")}, {"Connect String", " ;PWD=x"}}, text,
                     Fixed({})))
        << text;
    // DBQ carries the name as it is on disk, not as it was asked for. The blank and the ";" at the
    // start of " ;PWD=x" do not lead to a second separator.
    EXPECT_EQ(opened, "DRIVER=MDBTools;DBQ=" + file + ";PWD=x");
    EXPECT_EQ(nameArguments, TqsCatalogNameArguments::ExactNames);
}

TEST_F(AccessDAODriver, WritesEveryTableAndClosesOneThatFailsWellFormed) {
    TFixedCatalog catalog;
    // Two of these have no columns entry: "Linked & Gone", whose reading therefore throws, and the
    // view "Big Orders", which is passed over by its type before its columns are asked for. The
    // "&" also checks that a name survives escaping.
    catalog.tables = {{{}, {}, "Customers", "TABLE", "Who buys"},
                      {{}, {}, "Linked & Gone", "TABLE", {}},
                      {{}, {}, "MSysObjects", "SYSTEM TABLE", {}},
                      {{}, {}, "Big Orders", "VIEW", {}}};
    // The sizes 10 and 1073741823 must not show up, since only the Text column is expected to have
    // a Size. The default 'none' loses its SQL quotes, the default NULL gives no Default Value at
    // all, and the type code 12345 is answered as "?".
    catalog.columns["Customers"] = {
        {"ID", SQL_INTEGER, 10, true, {}, {}},
        {"Name", SQL_VARCHAR, 50, false, "'none'", "Full name"},
        {"Notes", SQL_LONGVARCHAR, 1073741823, false, {}, {}},
        {"Odd", 12345, {}, false, "NULL", {}},
    };
    catalog.columns["MSysObjects"] = {{"Flags", SQL_SMALLINT, 5, false, {}, {}}};
    std::string text;
    ASSERT_TRUE(Read({{"Database Filename", scratch.Write("shop.mdb", "x")}}, text, Fixed(catalog))) << text;
    // The table that failed stays in the listing without columns, and the system table after it is
    // still read. The view is left out.
    EXPECT_EQ(ListSchemaText(text),
              "table Customers | Who buys\n"
              "  column ID: Type=Long; Required=Yes;\n"
              "  column Name: Type=Text; Size=50; Required=No; Default Value=none; | Full name\n"
              "  column Notes: Type=Memo; Required=No;\n"
              "  column Odd: Type=?; Required=No;\n"
              "table Linked & Gone\n"
              "table MSysObjects\n"
              "  column Flags: Type=Integer (16 bit); Required=No;\n");
    // The enter and leave lines stay paired even around the table that fails, so its error does
    // not upset the nesting of what follows.
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{
                  "enter Table: Customers", "enter Field: ID", "leave Field: ID", "enter Field: Name",
                  "leave Field: Name", "enter Field: Notes", "leave Field: Notes", "enter Field: Odd",
                  "leave Field: Odd", "leave Table: Customers", "enter Table: Linked & Gone",
                  "Problem: Unable to handle table: Linked & Gone", "leave Table: Linked & Gone",
                  "enter Table: MSysObjects", "enter Field: Flags", "leave Field: Flags", "leave Table: MSysObjects",
                  "other table type: VIEW"}));
}

TEST_F(AccessDAODriver, FailuresOfTheTableListAnswerTheirTextWithoutTheConnectStringsPassword) {
    std::string error;
    EXPECT_FALSE(Read({{"Database Filename", scratch.Write("shop.mdb", "x")}, {"Connect String", "PWD=Tr0ub4dor"}},
                      error, [](const std::string& connectionString, TqsCatalogNameArguments) {
                          // The message repeats the whole connection string, as a real driver's
                          // may, so the password reaches the error text unless the driver scrubs
                          // it.
                          throw Exception("Could not find DSN nor DBQ in connect string '" + connectionString + "'");
                          // Never reached, but it gives the lambda its return type; without it the
                          // type would be void and the lambda would not convert to an opener.
                          return std::unique_ptr<TqsDatabaseCatalog>();
                      }));
    // Only the password is replaced. The file name and the reason stay readable, and the mask has
    // eight characters whatever the length of the secret.
    EXPECT_EQ(error, "The Access driver wasn't able to open the database: " + scratch.File("shop.mdb") +
                         "\nCould not find DSN nor DBQ in connect string 'DRIVER=MDBTools;DBQ=" +
                         scratch.File("shop.mdb") + ";PWD=********'");
}

// Through unixODBC and MDB Tools for real: a file that is no Access database.
TEST_F(AccessDAODriver, MDBToolsRefusesAFileThatIsNoAccessDatabase) {
    // Called for its effect alone and before the driver opens anything, since this test goes
    // through the real driver manager.
    testing_support::ODBCScratch::Get();
    const std::string file = scratch.Write("notes.mdb", "These are notes, not a database.\n");
    std::string error;
    // No opener is passed here, so the driver uses its own way of opening instead of a catalog in
    // memory.
    const IntfPtr<IqsQ4RDBDriver> driver(new TqsQ4RDBDriver_AccessDAO(trace.tracepane.get()));
    const IntfPtr<IQ4XTypedProperties> properties =
        DriverProperties({{"Database Filename", file}, {"Connect String", ";PWD=Tr0ub4dor"}});
    std::string text;
    EXPECT_FALSE(driver->ReadSchema(0, properties.get(), false, error, text));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The reason after the line break comes from the libraries and is not compared.
    EXPECT_EQ(error.rfind("The Access driver wasn't able to open the database: " + file + "\n", 0), 0u) << error;
    EXPECT_EQ(error.find("Tr0ub4dor"), std::string::npos) << error;
}

}  // namespace
}  // namespace vessaro
