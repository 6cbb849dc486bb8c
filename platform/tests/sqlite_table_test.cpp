/*
 * Checks the thin layer over SQLite: preparing, binding, stepping and resetting statements, and
 * opening files in different modes. Statements come from a database object, take their values
 * through numbered parameters and hand back rows one Step at a time. Each test works on files in a
 * scratch directory of its own. One test looks at the process's memory maps, to see how the file
 * is being read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "platform/sqlite_table.h"

using namespace vessaro;

namespace {

// Catches only the layer's own error type; anything else escapes and fails the test.
std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const ECacheTableError& e) {
        return e.Message();
    }
    return "no error";
}

TEST(SqliteTable, ValuesTravelAsBoundParametersOnly) {
    testing_support::ScratchDirectory scratch;
    SqliteDatabase database(scratch.File("t.dat"), SqliteOpenMode::Create);
    // A quote inside a quoted SQL name has to be doubled, so this table can be reached only if
    // QuoteSqlName does that.
    const std::string awkwardName = "Odd \"Name\"";
    database.Execute("CREATE TABLE " + QuoteSqlName(awkwardName) + " (Name TEXT, Data BLOB, Size INTEGER)");
    // Pasted into the statement's text, this would close the literal and drop the table. As a
    // bound value it is plain data.
    const std::string hostile = "x'); DROP TABLE \"Odd \"\"Name\"\"\"; --";
    // The length is given because the bytes begin with a zero, where a plain C string would end.
    const std::string blob("\0\1\xFF\r\n", 5);
    SqliteStatement insert =
        database.Prepare("INSERT INTO " + QuoteSqlName(awkwardName) + " (Name, Data, Size) VALUES (?1, ?2, ?3)");
    insert.BindText(1, hostile);
    insert.Bind(2, TqsSqliteValue::Blob(blob));
    // An empty value stands for NULL.
    insert.Bind(3, {});
    insert.Run();
    EXPECT_EQ(database.LastInsertRowId(), 1);

    SqliteStatement select =
        database.Prepare("SELECT Name, Data, Size FROM " + QuoteSqlName(awkwardName) + " WHERE Name = ?1");
    select.BindText(1, hostile);
    ASSERT_TRUE(select.Step());
    // Columns count from 0, parameters from 1.
    EXPECT_EQ(select.ColumnName(1), "Data");
    EXPECT_EQ(select.Column(0).bytes, hostile);
    EXPECT_EQ(select.Column(1).kind, SqliteValueKind::Blob);
    EXPECT_EQ(select.Column(1).bytes, blob);
    EXPECT_TRUE(select.Column(2).IsNull());
    EXPECT_FALSE(select.Step());
    // The table is still there after the hostile text went in as a value and was searched for.
    EXPECT_TRUE(database.TableExists(awkwardName));
}

TEST(SqliteTable, AResetStatementRunsAgainWithNewValuesOnly) {
    testing_support::ScratchDirectory scratch;
    SqliteDatabase database(scratch.File("t.dat"), SqliteOpenMode::Create);
    database.Execute("CREATE TABLE T (Name TEXT, Size INTEGER)");
    SqliteStatement insert = database.Prepare("INSERT INTO T (Name, Size) VALUES (?1, ?2)");
    insert.BindText(1, "a");
    insert.BindInteger(2, 1);
    insert.Run();
    // SQLite refuses new values for a statement that has run until it is reset. Its own reset
    // keeps the old bindings, so this Reset has to clear them as well.
    insert.Reset();
    insert.BindText(1, "b");  // the size of the last run is not kept
    insert.Run();

    SqliteStatement select = database.Prepare("SELECT Size FROM T WHERE Name = ?1");
    select.BindText(1, "a");
    ASSERT_TRUE(select.Step());  // left before its end
    EXPECT_EQ(select.Column(0).integer, 1);
    // Returns the statement to its start although its rows were not read to the end.
    select.Reset();
    select.BindText(1, "b");
    ASSERT_TRUE(select.Step());
    // The second insert bound no size. Had the 1 from "a" been kept, it would show up here.
    EXPECT_TRUE(select.Column(0).IsNull());
    EXPECT_FALSE(select.Step());
}

// The kilobytes of the file's mappings the process holds (/proc/self/smaps).
long MappedKilobytesOf(const std::string& file) {
    std::ifstream smaps("/proc/self/smaps");
    long kilobytes = 0;
    bool inFile = false;
    for (std::string line; std::getline(smaps, line);) {
        const std::size_t space = line.find(' ');
        // A mapping's heading starts with an address range such as 7f00-7f10, so its first dash
        // comes before its first space. The lines below it are fields such as "Rss: 12 kB", ending
        // in B. The heading ends with the mapped file's path and decides whether the fields after
        // it count.
        if (space != std::string::npos && line.find('-') < space && line.back() != 'B')
            inFile = line.size() >= file.size() && line.compare(line.size() - file.size(), file.size(), file) == 0;
        else if (inFile && line.rfind("Rss:", 0) == 0)
            kilobytes += std::stol(line.substr(4));
    }
    return kilobytes;
}

// Reads copy the pages into SQLite's cache: a mapping's faults cost more.
TEST(SqliteTable, AFileIsReadWithoutAMapping) {
    testing_support::ScratchDirectory scratch;
    const std::string file = scratch.File("m.dat");
    SqliteDatabase database(file, SqliteOpenMode::Create);
    database.Execute("CREATE TABLE T (Data BLOB)");
    // Two megabytes, spread over many pages, so that a mapping used for the read would show in the
    // count.
    const std::string blob(2 << 20, 'b');
    SqliteStatement insert = database.Prepare("INSERT INTO T (Data) VALUES (?1)");
    insert.Bind(1, TqsSqliteValue::Blob(blob));
    insert.Run();
    auto read = [&] {
        // The statement is destroyed when the lambda returns, so no read is still open when the
        // cache is released below.
        SqliteStatement select = database.Prepare("SELECT Data FROM T");
        return select.Step() ? select.Column(0).bytes : std::string();
    };
    ASSERT_EQ(read(), blob);
    EXPECT_EQ(MappedKilobytesOf(file), 0);
    // The next read has to fetch the pages from the file again and must give the same bytes.
    database.ReleaseCachedPages();
    EXPECT_EQ(read(), blob);
}

TEST(SqliteTable, TheUserVersionIsKeptInTheFile) {
    testing_support::ScratchDirectory scratch;
    {
        SqliteDatabase database(scratch.File("v.dat"), SqliteOpenMode::Create);
        // A new file starts at version 0.
        EXPECT_EQ(database.UserVersion(), 0);
        // This value needs more than 16 bits, so a shortened one would be noticed.
        database.SetUserVersion(0x20001);
    }
    // The writer was closed at the end of its scope, so the number comes from the file.
    SqliteDatabase reopened(scratch.File("v.dat"), SqliteOpenMode::ReadOnly);
    EXPECT_EQ(reopened.UserVersion(), 0x20001);
}

TEST(SqliteTable, FailuresNameTheFileAndTheReason) {
    testing_support::ScratchDirectory scratch;
    const std::string missing = scratch.File("missing.dat");
    // Only Create makes a new file; ReadWrite expects one to exist.
    EXPECT_EQ(ErrorOf([&] { SqliteDatabase(missing, SqliteOpenMode::ReadWrite); }),
              "Cache table file " + missing + ": unable to open database file");
    const std::string text = scratch.Write("text.dat", std::string(600, 'x'));
    // SQLite looks at a file's header only when it first needs it. Asking for the version makes
    // sure that this has happened.
    EXPECT_EQ(ErrorOf([&] { SqliteDatabase(text, SqliteOpenMode::ReadWrite).UserVersion(); }),
              "Cache table file " + text + ": file is not a database");
    SqliteDatabase database(scratch.File("ok.dat"), SqliteOpenMode::Create);
    // A missing table is reported when the statement is prepared, before any step.
    EXPECT_EQ(ErrorOf([&] { database.Prepare("SELECT * FROM Nowhere"); }),
              "Cache table file " + scratch.File("ok.dat") + ": no such table: Nowhere");
}

}  // namespace
