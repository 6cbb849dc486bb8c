// Posts gathered in a batch reach the table file in one transaction: other
// connections see them once the batch ends, and no way of ending it loses
// them.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/tests/cache_table_test_support.h"
#include "sourceanalysis/cache/cache_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;
using vessaro::testing_support::OpenUnitTable;
using vessaro::testing_support::PostUnit;

namespace {

size_t RecordsSeenByAnotherConnection(const ScratchDirectory& dir) {
    return OpenUnitTable(dir)->ReadAllRecords().size();
}

TEST(CacheTableBatch, PostsReachOtherConnectionsWhenTheBatchEnds) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<CacheTable>&)> end;
    };
    for (const Case& k : {Case{"EndBatch", [](std::unique_ptr<CacheTable>& t) { t->EndBatch(); }},
                          Case{"Close", [](std::unique_ptr<CacheTable>& t) { t->Close(); }},
                          Case{"destroyed", [](std::unique_ptr<CacheTable>& t) { t.reset(); }}}) {
        ScratchDirectory dir;
        CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
        std::unique_ptr<CacheTable> table = OpenUnitTable(dir);
        table->BeginBatch();
        PostUnit(*table, "Utils");
        PostUnit(*table, "Forms");
        ASSERT_TRUE(table->LocateUnit("forms", "/lib/Forms.pas", 7)) << k.name;
        EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 0u) << k.name;
        k.end(table);
        EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 2u) << k.name;
    }
}

TEST(CacheTableBatch, AfterTheBatchEachPostIsWrittenAtOnce) {
    ScratchDirectory dir;
    CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
    std::unique_ptr<CacheTable> table = OpenUnitTable(dir);
    table->BeginBatch();
    table->EndBatch();
    table->EndBatch();
    PostUnit(*table, "Utils");
    EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 1u);
}

// A build's batch holds every unit it parsed; once written, the pages it
// wrote do not stay in SQLite's cache for the rest of the build.
TEST(CacheTableBatch, AWrittenBatchLeavesNoPagesInSQLitesCache) {
    ScratchDirectory dir;
    CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
    std::unique_ptr<CacheTable> table = OpenUnitTable(dir);
    table->BeginBatch();
    for (int i = 0; i < 1500; ++i) {
        const std::string name = "Unit" + std::to_string(i);
        table->Append();
        table->SetValue("Unitname", TqsSqliteValue::Text(name));
        table->SetValue("Filename", TqsSqliteValue::Text("/lib/" + name + ".pas"));
        table->SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
        table->SetValue("Interface", TqsSqliteValue::Blob(std::string(2048, static_cast<char>(i))));
        table->Post();
    }
    const std::int64_t before = sqlite3_memory_used();
    table->EndBatch();
    EXPECT_LT(sqlite3_memory_used() - before, 256 * 1024);
    EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 1500u);
}

// The table finds the records of its batch before they are written as the
// query would find them written: a changed record by its new values, the
// lowest ID first, a new record after every stored one.
TEST(CacheTableBatch, LocateFindsTheBatchsPostsAsIfWritten) {
    struct Step {
        const char* name;
        std::function<void(CacheTable&)> change;  // in the batch
        const char* file;                         // located by
        const char* found;                        // its ParseDate, or nullptr for none
    };
    const auto setDate = [](CacheTable& t, std::int64_t date) {
        t.SetValue("ParseDate", TqsSqliteValue::Integer(date));
        t.Post();
    };
    const Step steps[] = {
        {"a stored record", [](CacheTable&) {}, "/lib/Utils.pas", "1"},
        {"changed in the batch",
         [&](CacheTable& t) {
             ASSERT_TRUE(t.LocateUnit("Utils", "/lib/Utils.pas", 7));
             t.Edit();
             setDate(t, 2);
         },
         "/lib/Utils.pas", "2"},
        {"a new record of the same unit comes after the stored one",
         [&](CacheTable& t) {
             PostUnit(t, "Utils");
             t.Edit();
             setDate(t, 3);
         },
         "/lib/Utils.pas", "2"},
        {"moved to another file in the batch",
         [&](CacheTable& t) {
             ASSERT_TRUE(t.LocateUnit("Utils", "/lib/Utils.pas", 7));
             t.Edit();
             t.SetValue("Filename", TqsSqliteValue::Text("/old/Utils.pas"));
             t.Post();
         },
         "/old/Utils.pas", "2"},
        {"the new record is left at the old place", [](CacheTable&) {}, "/lib/Utils.pas", "3"},
        {"a new record changed again",
         [&](CacheTable& t) {
             ASSERT_TRUE(t.LocateUnit("utils", "/lib/Utils.pas", 7));
             t.Edit();
             setDate(t, 4);
         },
         "/lib/Utils.pas", "4"},
        {"no record of another file", [](CacheTable&) {}, "/lib/Other.pas", nullptr},
    };
    ScratchDirectory dir;
    CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
    std::unique_ptr<CacheTable> table = OpenUnitTable(dir);
    PostUnit(*table, "Utils");
    table->Edit();
    setDate(*table, 1);
    table->BeginBatch();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*table);
        const std::string unit = std::filesystem::path(step.file).stem().string();
        const bool found = table->LocateUnit(unit, step.file, 7);
        EXPECT_EQ(found ? table->AsString("ParseDate") : "none", step.found ? step.found : "none");
    }
    table->EndBatch();
    // Written as found: the stored record moved, the new one changed once.
    ASSERT_TRUE(table->LocateUnit("Utils", "/old/Utils.pas", 7));
    EXPECT_EQ(table->AsInteger("ParseDate"), 2);
    ASSERT_TRUE(table->LocateUnit("Utils", "/lib/Utils.pas", 7));
    EXPECT_EQ(table->AsInteger("ParseDate"), 4);
    EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 2u);
}

// Look-ups of a reading span share one read transaction, which never holds
// back a write: a batch, or a post outside one, reaches other connections
// as it would without the span, and the span still sees the table as it is
// after its own writes and after another connection's.
TEST(CacheTableReading, WritesInsideAReadingSpanReachOtherConnectionsAtOnce) {
    ScratchDirectory dir;
    CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
    std::unique_ptr<CacheTable> table = OpenUnitTable(dir);
    table->BeginReading();
    table->BeginReading();  // nested
    EXPECT_FALSE(table->LocateUnit("Utils", "/lib/Utils.pas", 7));
    PostUnit(*table, "Utils");
    EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 1u) << "a post outside a batch";
    EXPECT_TRUE(table->LocateUnit("Utils", "/lib/Utils.pas", 7));
    table->BeginBatch();
    PostUnit(*table, "Forms");
    table->EndBatch();
    EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 2u) << "a batch";
    {
        std::unique_ptr<CacheTable> other = OpenUnitTable(dir);
        PostUnit(*other, "Graphics");
    }
    table->EndReading();
    EXPECT_TRUE(table->LocateUnit("Graphics", "/lib/Graphics.pas", 7)) << "a write of another connection";
    table->EndReading();
    // Once the span ends another connection may write while this one looks.
    EXPECT_TRUE(table->LocateUnit("Forms", "/lib/Forms.pas", 7));
    std::unique_ptr<CacheTable> other = OpenUnitTable(dir);
    PostUnit(*other, "Dialogs");
    EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 4u);
}

}  // namespace
