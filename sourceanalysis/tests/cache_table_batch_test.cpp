// Posts gathered in a batch reach the table file in one transaction: other
// connections see them once the batch ends, and no way of ending it loses
// them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/cache/cache_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

std::unique_ptr<CacheTable> OpenTable(const ScratchDirectory& dir) {
    auto table = std::make_unique<CacheTable>();
    table->SetDirectory(dir.Path());
    table->SetTableName("DelphiUnit.dat");
    table->Open();
    return table;
}

void PostUnit(CacheTable& table, const std::string& name) {
    table.Append();
    table.SetValue("Unitname", TqsSqliteValue::Text(name));
    table.SetValue("Filename", TqsSqliteValue::Text("/lib/" + name + ".pas"));
    table.SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
    table.Post();
}

size_t RecordsSeenByAnotherConnection(const ScratchDirectory& dir) {
    return OpenTable(dir)->ReadAllRecords().size();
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
        std::unique_ptr<CacheTable> table = OpenTable(dir);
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
    std::unique_ptr<CacheTable> table = OpenTable(dir);
    table->BeginBatch();
    table->EndBatch();
    table->EndBatch();
    PostUnit(*table, "Utils");
    EXPECT_EQ(RecordsSeenByAnotherConnection(dir), 1u);
}

}  // namespace
