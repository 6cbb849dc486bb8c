// A look-up that leaves fields out (the blobs a caller has no use for): the
// rest of the record is read, a field left out cannot be read or written
// back by mistake, and a record waiting in the batch is whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/cache/cache_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"
#include "sourceanalysis/tests/cache_table_test_support.h"

using namespace vessaro;
using vessaro::testing_support::OpenUnitTable;
using vessaro::testing_support::ScratchDirectory;

namespace {

void PostUnitWithBlobs(CacheTable& table) {
    table.Append();
    table.SetValue("Unitname", TqsSqliteValue::Text("Utils"));
    table.SetValue("Filename", TqsSqliteValue::Text("/lib/Utils.pas"));
    table.SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
    table.SetValue("Interface", TqsSqliteValue::Blob("interface bytes"));
    table.SetValue("Implementation", TqsSqliteValue::Blob("implementation bytes"));
    table.Post();
}

std::unique_ptr<CacheTable> NewUnitTable(const ScratchDirectory& dir) {
    CreateCacheTableFile(dir.File("DelphiUnit.dat"), DelphiUnitTableDef(), kDelphiUnitTableVersion);
    return OpenUnitTable(dir);
}

TEST(CacheTablePartialRead, AFieldLeftOutCannotBeReadOrWrittenBack) {
    ScratchDirectory dir;
    std::unique_ptr<CacheTable> table = NewUnitTable(dir);
    PostUnitWithBlobs(*table);

    ASSERT_TRUE(table->LocateUnitWithout("utils", "/lib/Utils.pas", 7, {"Interface"}));
    EXPECT_EQ(table->Value("Implementation").bytes, "implementation bytes");
    EXPECT_EQ(table->AsString("Unitname"), "Utils");
    EXPECT_THROW(table->Value("Interface"), ECacheTableError);
    EXPECT_THROW(table->BlobField("Interface")->GetBytes(), ECacheTableError);
    // Posting an edit would write the field back empty.
    EXPECT_THROW(table->Edit(), ECacheTableError);
    // A new record dropped again leaves the one before as it was.
    table->Append();
    EXPECT_NO_THROW(table->Value("Interface"));
    table->Cancel();
    EXPECT_THROW(table->Value("Interface"), ECacheTableError);

    ASSERT_TRUE(table->LocateUnit("Utils", "/lib/Utils.pas", 7));
    EXPECT_EQ(table->Value("Interface").bytes, "interface bytes");
    EXPECT_NO_THROW(table->Edit());
    table->Cancel();

    // Bytes taken out of the record are gone from it, not left empty.
    EXPECT_EQ(table->TakeBytes("Implementation"), "implementation bytes");
    EXPECT_THROW(table->Value("Implementation"), ECacheTableError);
    EXPECT_THROW(table->Edit(), ECacheTableError);
}

TEST(CacheTablePartialRead, ARecordWaitingInTheBatchIsWhole) {
    ScratchDirectory dir;
    std::unique_ptr<CacheTable> table = NewUnitTable(dir);
    table->BeginBatch();
    PostUnitWithBlobs(*table);
    ASSERT_TRUE(table->LocateUnitWithout("Utils", "/lib/Utils.pas", 7, {"Interface", "Implementation"}));
    EXPECT_EQ(table->Value("Interface").bytes, "interface bytes");
    table->EndBatch();
    ASSERT_TRUE(table->LocateUnitWithout("Utils", "/lib/Utils.pas", 7, {"Interface", "Implementation"}));
    EXPECT_THROW(table->Value("Interface"), ECacheTableError);
    EXPECT_THROW(table->Value("Implementation"), ECacheTableError);
}

}  // namespace
