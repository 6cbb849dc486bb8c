// Synchronising through the "ADO 2.1" driver over a SQLite database the
// test makes, read through Debian's SQLite ODBC driver: a new file takes
// every table with names intact, and the model reads it back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "output/database/db_driver_ado.h"
#include "output/database/tests/driver_properties.h"
#include "output/database/tests/odbc_scratch.h"
#include "output/schemadocs/schema_doc_items.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/schemadocsync/schema_doc_sync.h"
#include "output/schemadocsync/tests/schema_doc_sync_fixture.h"
#include "platform/sqlite_table.h"

namespace vessaro {
namespace {

using testing_support::DriverProperties;
using testing_support::ODBCScratch;
using testing_support::ReadFileBytes;
using testing_support::SchemaDocSyncTest;
using testing_support::TestData;
using TKind = THeadlessTableSelection::TKind;

// Runs the whole synchronisation over a real database file, from table creation through the ODBC
// driver to the written documentation. SetUp makes three tables and a view whose names are hard to
// quote, and Sync installs a headless selector and starts the run. The members depend on their
// order: the database path needs the scratch directory and the connection properties need the
// path. A test may replace the properties before calling Sync to provoke a failure.
struct SchemaDocSyncOverSQLite : SchemaDocSyncTest {
    ODBCScratch& odbc = ODBCScratch::Get();
    std::string database = scratch.File("shop.db");
    IntfPtr<IqsQ4RDBDriver> driver{new TqsQ4RDBDriver_ADO};
    IntfPtr<IQ4XTypedProperties> properties =
        DriverProperties({{"Provider", "SQLite3"}, {"Extra Params", "Database=" + database}});

    void SetUp() override {
        SchemaDocSyncTest::SetUp();
        SqliteDatabase db(database, SqliteOpenMode::Create);
        // The space and the dot in these names need SQL quotes, and the dot later has to become an
        // underscore in the column's ID name.
        db.Execute("CREATE TABLE \"Order Lines\" (id INTEGER NOT NULL PRIMARY KEY, \"unit.price\" REAL DEFAULT 0,"
                   " note TEXT)");
        // Both kinds of quote and an ampersand test SQL quoting and markup escaping in one name.
        db.Execute("CREATE TABLE " + QuoteSqlName("Bob's \"Q\" & Co") + " (x VARCHAR(10) NOT NULL DEFAULT 'abc')");
        db.Execute("CREATE TABLE Customers (id INTEGER NOT NULL, name VARCHAR(40))");
        db.Execute("CREATE VIEW cheap AS SELECT id FROM \"Order Lines\" WHERE \"unit.price\" < 1");
    }
    // Each call installs its own selector, so a second Sync cannot reuse the marks of the first.
    bool Sync(const std::string& file, THeadlessTableSelection selection, TDBSchemaDocSyncFiles* files = nullptr) {
        THeadlessTableSelectorView view(std::move(selection));
        SetDBSchemaDocTableSelectorView(&view);
        return SynchronizeDBSchemaDoc(file, *driver, properties.get(), false, files);
    }
};

TEST_F(SchemaDocSyncOverSQLite, ANewFileTakesEveryTableWithAnEmptyDocumentation) {
    const std::string file = scratch.File("doc/Shop.dbSchemaDoc");
    TDBSchemaDocSyncFiles files;
    ASSERT_TRUE(Sync(file, {TKind::All, {}}, &files)) << (host.Shown().empty() ? "" : host.Shown()[0]);
    EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(TestData("golden/NewFromSQLite.dbSchemaDoc")));
    // There was no earlier file, hence nothing to back up.
    EXPECT_EQ(files.BackupFileName, "");
    EXPECT_TRUE(logger.hints.empty());

    // The build's model reads every name back as the database spells it.
    TqsDBSchemaDoc_Schemas schemas;
    schemas.AddDocFile(file, "Shop", "Shop");
    const TqsDBSchemaDoc_Schema& schema = *schemas.GetSchema(0);
    // Three, because the view is not taken as a table. By name they are Bob's, Customers and Order
    // Lines; the columns of the last are id, note and unit.price, which puts unit.price at index
    // 2.
    ASSERT_EQ(schema.GetTableCount(), 3);
    EXPECT_EQ(schema.GetTable(0)->GetName(), "Bob's &quot;Q&quot; &amp; Co");
    EXPECT_EQ(schema.GetTable(2)->GetColumn(2)->GetIDName(), "unit_price");
}

TEST_F(SchemaDocSyncOverSQLite, SyncingADocumentedFileAgainKeepsItAsItWas) {
    const std::string file = scratch.File("Shop.dbSchemaDoc");
    ASSERT_TRUE(Sync(file, {TKind::All, {}}));
    const std::string first = ReadFileBytes(file);
    // Added after the first run, so its row says "False" under documentation and the Documented
    // selection leaves it out.
    SqliteDatabase(database, SqliteOpenMode::ReadWrite).Execute("CREATE TABLE Later (y INTEGER)");
    TDBSchemaDocSyncFiles files;
    ASSERT_TRUE(Sync(file, {TKind::Documented, {}}, &files));
    EXPECT_EQ(ReadFileBytes(file), first);
    EXPECT_EQ(ReadFileBytes(files.BackupFileName), first);
}

TEST_F(SchemaDocSyncOverSQLite, AConnectionFailureWritesNothing) {
    // The semicolon separates the parts of an ODBC connection string, so this password also has to
    // survive quoting.
    properties = DriverProperties({{"Provider", "NoSuchODBCDriver"}, {"Password", "never;shown"}});
    const std::string file = scratch.File("Shop.dbSchemaDoc");
    EXPECT_FALSE(Sync(file, {TKind::All, {}}));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(host.Shown().size(), 1u);
    // Only the start is compared, because the rest is the ODBC side's own wording.
    EXPECT_EQ(host.Shown()[0].rfind("The driver returned the following error messages: \r\n\r\n", 0), 0u);
    EXPECT_EQ(host.Shown()[0].find("never"), std::string::npos);
}

}  // namespace
}  // namespace vessaro
