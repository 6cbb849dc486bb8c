// Several builds share the cache files: a table in a batch keeps the file
// free for other writers between its posts, and a table file that another
// process made meanwhile is kept when it is made again at its version.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/tests/cache_table_test_support.h"
#include "platform/sqlite_table.h"
#include "sourceanalysis/cache/cache_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;
using vessaro::testing_support::OpenUnitTable;
using vessaro::testing_support::PostUnit;

namespace {

// Another process's write: it would wait for a lock the batch held, and
// fail once the wait ran out.
TEST(CacheTableSharing, ABatchLeavesTheFileFreeForOtherWritersBetweenItsPosts) {
    ScratchDirectory dir;
    CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
    std::unique_ptr<CacheTable> parse = OpenUnitTable(dir);
    parse->BeginBatch();
    PostUnit(*parse, "Utils");
    ASSERT_TRUE(parse->LocateUnit("Utils", "/lib/Utils.pas", 7));
    parse->Edit();
    parse->SetValue("ParseDate", TqsSqliteValue::Integer(5));
    parse->Post();

    SqliteDatabase other(dir.File("DelphiUnit.dat"), SqliteOpenMode::ReadWrite);
    other.BeginWrite();
    other.Execute("INSERT INTO \"DelphiUnit\" (\"Unitname\", \"Filename\", \"DelphiVersion\") VALUES ('Forms', "
                  "'/lib/Forms.pas', 7)");
    other.Execute("COMMIT");

    parse->EndBatch();
    EXPECT_EQ(OpenUnitTable(dir)->ReadAllRecords().size(), 2u);
    ASSERT_TRUE(parse->LocateUnit("utils", "/lib/Utils.pas", 7));
    EXPECT_EQ(parse->AsInteger("ParseDate"), 5);
}

TEST(CacheTableSharing, MakingATableFileAgainKeepsOneAnotherMadeAtTheVersion) {
    ScratchDirectory dir;
    const std::string file = dir.File("DelphiUnit.dat");
    CreateCacheTableFile(file, DelphiUnitTableDef(), kDelphiUnitTableVersion);
    PostUnit(*OpenUnitTable(dir), "Utils");
    CreateCacheTableFile(file, DelphiUnitTableDef(), kDelphiUnitTableVersion);
    EXPECT_EQ(OpenUnitTable(dir)->ReadAllRecords().size(), 1u);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    CreateCacheTableFile(file, DelphiUnitTableDef(), {kDelphiUnitTableVersion.major, 0});
    EXPECT_EQ(OpenUnitTable(dir)->ReadAllRecords().size(), 0u);
    EXPECT_EQ(OpenUnitTable(dir)->UserVersion().Encoded(), (TableVersion{kDelphiUnitTableVersion.major, 0}.Encoded()));
}

TEST(CacheTableSharing, AFileThatIsNoDatabaseIsMadeAnew) {
    ScratchDirectory dir;
    dir.Write("DelphiUnit.dat", std::string(4096, 'x'));
    CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
    EXPECT_EQ(OpenUnitTable(dir)->UserVersion().Encoded(), kDelphiUnitTableVersion.Encoded());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace

// A commit appends to the file's write-ahead log; the log a deleted file
// left behind is never read into the file made in its place.
TEST(CacheTableSharing, ATableFileKeepsItsLogApartFromTheFileMadeInItsPlace) {
    ScratchDirectory dir;
    const std::string file = dir.File("DelphiUnit.dat");
    CreateCacheTableFile(file, DelphiUnitTableDef(), kDelphiUnitTableVersion);
    std::unique_ptr<CacheTable> parse = OpenUnitTable(dir);
    PostUnit(*parse, "Utils");
    {
        SqliteDatabase reader(file, SqliteOpenMode::ReadOnly);
        SqliteStatement mode = reader.Prepare("PRAGMA journal_mode");
        ASSERT_TRUE(mode.Step());
        EXPECT_EQ(mode.Column(0).bytes, "wal");
    }
    // The program ends without closing the file: its log still holds the
    // record when the user deletes the file.
    ASSERT_GT(std::filesystem::file_size(file + "-wal"), 0u);
    const std::string keptLog = dir.File("kept-wal");
    std::filesystem::copy_file(file + "-wal", keptLog);
    parse.reset();
    std::filesystem::remove(file);
    std::filesystem::copy_file(keptLog, file + "-wal");

    CreateCacheTableFile(file, DelphiUnitTableDef(), kDelphiUnitTableVersion);
    EXPECT_EQ(OpenUnitTable(dir)->ReadAllRecords().size(), 0u);
    PostUnit(*OpenUnitTable(dir), "Forms");
    EXPECT_EQ(OpenUnitTable(dir)->ReadAllRecords().size(), 1u);
}
