// Synchronising a documentation file against golden files: what is merged
// for each selection, the backup, and what a cancel, a driver error or a
// missing schema leave behind (nothing).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/base/errors.h"
#include "output/schemadocsync/schema_doc_sync.h"
#include "output/schemadocsync/tests/schema_doc_sync_fixture.h"

namespace vessaro {
namespace {

using testing_support::ReadFileBytes;
using testing_support::SchemaDocSyncTest;
using testing_support::TestData;
using testing_support::TextDriver;
using TKind = THeadlessTableSelection::TKind;

// Runs the synchronisation with a driver that answers fixed text, and compares the saved file, the
// backup, the hints and the shown messages with what is expected. The parameterised test takes its
// selection and golden file from a table of cases, while the single tests cover repeated runs,
// cancelling, failures and file names. The selector view and the schema lookup are global, so a
// test installs what it needs before the call and the fixture's TearDown resets both.
struct SyncCase {
    const char* what;
    std::optional<THeadlessTableSelection> selection;  // none: confirmed without touching a row
    const char* golden;
};

const SyncCase kSyncCases[] = {
    // The documented table keeps its Doc; its columns' AutoProperties are
    // the driver's, a column without them loses its old ones and takes the
    // driver's Doc; the column the database lacks stays; the new column
    // comes with an empty Summary and Desc.
    {"currently documented tables", THeadlessTableSelection{TKind::Documented, {}}, "Documented.dbSchemaDoc"},
    {"a list of new tables", THeadlessTableSelection{TKind::Tables, {"orders", "Zebra & Co"}}, "NewTables.dbSchemaDoc"},
    {"confirmed without a mark: nothing merged, saved again", std::nullopt, "Untouched.dbSchemaDoc"},
};

class SchemaDocSync : public SchemaDocSyncTest, public ::testing::WithParamInterface<SyncCase> {};

// Starts every case from the same documented file and the same driver text, so differences between
// the golden files come from the selection alone.
TEST_P(SchemaDocSync, MergesAsTheGoldenFileShows) {
    const std::string original = ReadFileBytes(TestData("Documented.dbSchemaDoc"));
    const std::string file = scratch.Write("Shop.dbSchemaDoc", original);
    // Closes the window with OK but marks nothing. The rows keep their initial "1", so no table is
    // selected, yet the run is not cancelled and still saves. A headless selector without a
    // selection would cancel instead.
    struct ConfirmView : IDBSchemaDocTableSelectorView {
        void ShowModal(TDBSchemaDocSyncSelectorModel& model) override { model.Show(); }
    } confirm;
    THeadlessTableSelectorView headless(GetParam().selection);
    // The cast gives both branches a common type; pointers to two unrelated view classes could not
    // be mixed in one conditional expression.
    SetDBSchemaDocTableSelectorView(GetParam().selection ? static_cast<IDBSchemaDocTableSelectorView*>(&headless)
                                                         : &confirm);
    TDBSchemaDocSyncFiles files;
    ASSERT_TRUE(SynchronizeDBSchemaDoc(file, *TextDriver::Reading(ReadFileBytes(TestData("DriverText.dbSchemaDoc"))),
                                       nullptr, false, &files));
    EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(TestData(std::string("golden/") + GetParam().golden)))
        << GetParam().what;
    EXPECT_EQ(files.SavedFileName, file);
    EXPECT_EQ(files.BackupFileName, scratch.File("Shop.~dbSchemaDoc"));
    // The backup holds the bytes from before the merge, even in the case that merges nothing.
    EXPECT_EQ(scratch.Read("Shop.~dbSchemaDoc"), original);
    // Comparing the whole list also catches an extra hint.
    EXPECT_EQ(logger.hints, std::vector<std::string>{"Backing up docfile to: " + scratch.File("Shop.~dbSchemaDoc")});
    // The streamed text is evaluated only when the check fails, so the first entry is not read
    // from an empty list.
    EXPECT_TRUE(host.Shown().empty()) << host.Shown()[0];
}

// Without a name generator the cases are numbered from 0 in table order, so the unmarked
// confirmation is number 2; the text in "what" tells which one failed.
INSTANTIATE_TEST_SUITE_P(Cases, SchemaDocSync, ::testing::ValuesIn(kSyncCases));

TEST_F(SchemaDocSyncTest, ASecondSyncOfTheSameTablesChangesNothing) {
    const std::string file = scratch.Write("Shop.dbSchemaDoc", ReadFileBytes(TestData("Documented.dbSchemaDoc")));
    THeadlessTableSelectorView all(THeadlessTableSelection{TKind::All, {}});
    SetDBSchemaDocTableSelectorView(&all);
    const IntfPtr<IqsQ4RDBDriver> driver = TextDriver::Reading(ReadFileBytes(TestData("DriverText.dbSchemaDoc")));
    ASSERT_TRUE(SynchronizeDBSchemaDoc(file, *driver, nullptr, true));
    // The reference is taken after the first run, which may well change the file. Only the second
    // run has to leave it alone.
    const std::string first = ReadFileBytes(file);
    ASSERT_TRUE(SynchronizeDBSchemaDoc(file, *driver, nullptr, true));
    EXPECT_EQ(ReadFileBytes(file), first);
    // Passing true asks for the closing message, so two runs show it twice; the tests that pass
    // false expect none.
    EXPECT_EQ(host.Shown(), (std::vector<std::string>{"Synchronization successfully completed.",
                                                      "Synchronization successfully completed."}));
}

// Installs no view on purpose: the fallback selector has no selection and cancels. Even with
// messages switched on, only a hint reports it.
TEST_F(SchemaDocSyncTest, CancelWritesNothing) {
    const std::string file = scratch.Write("Shop.dbSchemaDoc", ReadFileBytes(TestData("Documented.dbSchemaDoc")));
    EXPECT_FALSE(SynchronizeDBSchemaDoc(
        file, *TextDriver::Reading(ReadFileBytes(TestData("DriverText.dbSchemaDoc"))), nullptr, true));
    EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(TestData("Documented.dbSchemaDoc")));
    EXPECT_FALSE(std::filesystem::exists(scratch.File("Shop.~dbSchemaDoc")));
    EXPECT_EQ(logger.hints, std::vector<std::string>{"Database Sync cancelled by user."});
    EXPECT_TRUE(host.Shown().empty());
}

TEST_F(SchemaDocSyncTest, ADriverErrorIsShownAndWritesNothing) {
    THeadlessTableSelectorView all(THeadlessTableSelection{TKind::All, {}});
    SetDBSchemaDocTableSelectorView(&all);
    const std::string file = scratch.File("New.dbSchemaDoc");
    // The file does not exist beforehand, so this shows that a failed read does not leave a new
    // one behind.
    EXPECT_FALSE(SynchronizeDBSchemaDoc(file, *TextDriver::Failing("No such database."), nullptr, false));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(host.Shown(),
              std::vector<std::string>{"The driver returned the following error messages: \r\n\r\nNo such database."});
}

TEST_F(SchemaDocSyncTest, TextThatDoesNotParseOrAMissingSchemaWriteNothing) {
    THeadlessTableSelectorView all(THeadlessTableSelection{TKind::All, {}});
    SetDBSchemaDocTableSelectorView(&all);
    const std::string original = ReadFileBytes(TestData("Documented.dbSchemaDoc"));
    const std::string file = scratch.Write("Shop.dbSchemaDoc", original);
    // The root element is the expected one, but its child is not part of the schema.
    EXPECT_THROW(SynchronizeDBSchemaDoc(file, *TextDriver::Reading("<QSDatabaseSchemaDoc><Nonsense/></QSDatabaseSchemaDoc>"), nullptr, false),
                 Exception);
    struct NoSchemas : TInterfacedObject, IqsDTDProvider {
        TSGML_DTD* FindDTD(const std::string&) override { return nullptr; }
    };
    // Replaced only now, because the first half needs the real schema to reject the text for its
    // content.
    SetDTDProviderLookup([] { return IntfPtr<IqsDTDProvider>(new NoSchemas); });
    // A try block instead of EXPECT_THROW, because the message is compared too. If nothing is
    // thrown, ADD_FAILURE reports it.
    try {
        SynchronizeDBSchemaDoc(file, *TextDriver::Reading("<QSDatabaseSchemaDoc/>"), nullptr, false);
        ADD_FAILURE() << "synchronised without the schema";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Couldn't load the schema named: QSDatabaseSchemaDoc");
    }
    // Checked once for both failures, since neither may change the file or make a backup.
    EXPECT_EQ(ReadFileBytes(file), original);
    EXPECT_FALSE(std::filesystem::exists(scratch.File("Shop.~dbSchemaDoc")));
}

TEST_F(SchemaDocSyncTest, TheFileIsFoundInAnyLetterCase) {
    scratch.Write("Shop.dbSchemaDoc", ReadFileBytes(TestData("Documented.dbSchemaDoc")));
    // Selecting nothing still confirms the window, so the file is saved and its name can be
    // checked without any merge.
    THeadlessTableSelectorView none(THeadlessTableSelection{TKind::None, {}});
    SetDBSchemaDocTableSelectorView(&none);
    TDBSchemaDocSyncFiles files;
    ASSERT_TRUE(SynchronizeDBSchemaDoc(scratch.File("SHOP.DBSCHEMADOC"), *TextDriver::Reading("<QSDatabaseSchemaDoc/>"),
                                       nullptr, false, &files));
    // The spelling on disk wins over the one asked for, and the backup name follows it.
    EXPECT_EQ(files.SavedFileName, scratch.File("Shop.dbSchemaDoc"));
    // Tells something only on a file system that distinguishes case, where a second file could
    // appear beside the first.
    EXPECT_FALSE(std::filesystem::exists(scratch.File("SHOP.DBSCHEMADOC")));
    EXPECT_EQ(ReadFileBytes(scratch.File("Shop.~dbSchemaDoc")), ReadFileBytes(TestData("Documented.dbSchemaDoc")));
}

// The tilde goes behind the last dot of the file name, so "Shop.x.xml" becomes "Shop.x.~xml". A
// dot in a directory such as "/p.d" does not count, and a name without an extension gets
// ".~dbdoc".
TEST(SchemaDocBackup, TheExtensionGetsATilde) {
    const std::pair<const char*, const char*> cases[] = {
        {"/p/Shop.dbSchemaDoc", "/p/Shop.~dbSchemaDoc"},
        {"/p/Shop", "/p/Shop.~dbdoc"},
        {"/p.d/Shop.x.xml", "/p.d/Shop.x.~xml"},
        {"/p.d/Shop", "/p.d/Shop.~dbdoc"},
    };
    for (const auto& [file, backup] : cases) EXPECT_EQ(SchemaDocBackupFileName(file), backup) << file;
}

}  // namespace
}  // namespace vessaro
