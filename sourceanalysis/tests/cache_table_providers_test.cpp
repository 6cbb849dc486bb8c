/*
 * Checks how a provider list turns a provider name into an open cache table: it finds the file,
 * creates it when missing, remakes it when damaged or older than the current version, and opens
 * it. Most tests put a file in place, ask GetDataset for the table, then read its version and
 * records to tell a kept file from a remade one. A single record planted beforehand is the marker:
 * it survives only if the file was kept. Library tables follow another path, opened when present
 * but refused when missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cache_test_support.h"
#include "foundation/base/environment.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "platform/sqlite_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"
#include "sourceanalysis/cache/cache_table_providers.h"

using namespace vessaro;

namespace {

// Records the tasks and hints of the log.
class TaskLogger : public TqsBaseLogger {
public:
    // Entries of other kinds are dropped, so the expected strings hold hints and task steps alone.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::Hint) entries += "hint " + text + ";";
    }
    void BeginTaskEx(const std::string& name, int, LogLevel, int) override { entries += "begin " + name + ";"; }
    void TaskSucceeded() override { entries += "succeeded;"; }
    TqsLogEntry_Task* EndTask() override {
        entries += "end;";
        return nullptr;
    }
    // One string for everything, so a comparison checks the nesting and order of the entries as
    // well as their text.
    std::string entries;
};

// Tests that need their own file state or directories build a local TdmCacheTables and provider
// list instead of using the fixture's providers_.
class CacheTableProviders : public testing_support::CacheTablesFixture {
protected:
    // A table file of the layout and version holding one record of a unit.
    void MakeTableWithRecord(const std::string& fileName, const CacheTableDef& definition,
                             TableVersion version) {
        std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
        CreateCacheTableFile(fileName, definition, version);
        CacheTable table;
        // Directory and table name are set apart, and both before Open; the name keeps its .dat
        // extension.
        table.SetDirectory(std::filesystem::path(fileName).parent_path().string());
        table.SetTableName(std::filesystem::path(fileName).filename().string());
        table.Open();
        table.Append();
        table.SetValue("Unitname", TqsSqliteValue::Text("Utils"));
        table.SetValue("Filename", TqsSqliteValue::Text("/lib/Utils.pas"));
        // The BinaryUnitDoc table gets no DelphiVersion value; the other layouts used here do.
        if (definition.tableName != "BinaryUnitDoc") table.SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
        table.Post();
    }

    static std::vector<std::string> FieldNamesOf(const CacheTableDef& definition) {
        std::vector<std::string> names;
        for (const CacheFieldDef& field : definition.fields) names.push_back(field.name);
        return names;
    }

    // Gives the message of a thrown Exception, or "no error" when the work returns, so a missing
    // throw shows up as a text mismatch. Exceptions of other types pass through and fail the test.
    static std::string ErrorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "no error";
    }
};

// ExternalUnit is a second name for the DelphiUnit table: its case expects the same file, fields
// and version 2.5. The datasets are shared ones, which the caller does not own.
TEST_F(CacheTableProviders, FirstUseCreatesEachTableFileWithItsVersion) {
    const struct {
        const char* provider;
        const CacheTableDef& definition;
        TableVersion version;
    } cases[] = {{"BinaryUnitDoc", BinaryUnitDocTableDef(), {2, 2}},
                 {"DelphiUnit", DelphiUnitTableDef(), {2, 5}},
                 {"MergedDoc", MergedDocTableDef(), {2, 0}},
                 {"ExternalUnit", DelphiUnitTableDef(), {2, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.provider);
        const ProvidedDataset dataset = providers_->GetDataset(c.provider, "");
        ASSERT_TRUE(dataset);
        EXPECT_FALSE(dataset.OwnedByCaller());
        EXPECT_TRUE(dataset->Active());
        EXPECT_EQ(dataset->FileName(), CacheDir() + "/" + c.definition.tableName + ".dat");
        EXPECT_TRUE(std::filesystem::is_regular_file(dataset->FileName()));
        EXPECT_EQ(dataset->UserVersion().Encoded(), c.version.Encoded());
        EXPECT_EQ(dataset->FieldNames(), FieldNamesOf(c.definition));
        EXPECT_TRUE(dataset->ReadAllRecords().empty());
    }
    // Both names must yield the very same dataset object, not two connections to one file.
    EXPECT_EQ(providers_->GetDataset("DelphiUnit", "").get(), providers_->GetDataset("ExternalUnit", "").get());
}

// A stored version below the current one costs the records; an equal or higher one keeps the file
// untouched. With DelphiUnit at 2.5, a 2.4 file comes back empty as 2.5, while a 2.6 or 3.0 file
// keeps its record and its own version. For BinaryUnitDoc the line lies at 2.2, so 2.1 is remade.
TEST_F(CacheTableProviders, AnOlderTableIsRecreatedEmptyAndACurrentOneIsKept) {
    const struct {
        const CacheTableDef& definition;
        TableVersion stored;
        size_t recordsLeft;
        TableVersion current;
    } cases[] = {{DelphiUnitTableDef(), {1, 0}, 0, {2, 5}},    {DelphiUnitTableDef(), {1, 9}, 0, {2, 5}},
                 {DelphiUnitTableDef(), {2, 0}, 0, {2, 5}},    {DelphiUnitTableDef(), {2, 1}, 0, {2, 5}},
                 {DelphiUnitTableDef(), {2, 2}, 0, {2, 5}},    {DelphiUnitTableDef(), {2, 3}, 0, {2, 5}},
                 {DelphiUnitTableDef(), {2, 4}, 0, {2, 5}},    {DelphiUnitTableDef(), {2, 5}, 1, {2, 5}},
                 {DelphiUnitTableDef(), {2, 6}, 1, {2, 5}},    {DelphiUnitTableDef(), {3, 0}, 1, {2, 5}},
                 {BinaryUnitDocTableDef(), {2, 0}, 0, {2, 2}}, {BinaryUnitDocTableDef(), {2, 1}, 0, {2, 2}},
                 {BinaryUnitDocTableDef(), {2, 2}, 1, {2, 2}}};
    for (const auto& c : cases) {
        const std::string& name = c.definition.tableName;
        SCOPED_TRACE(name + " " + std::to_string(c.stored.major) + "." + std::to_string(c.stored.minor));
        // Each case starts without files from the one before, and with a new provider list that
        // has no dataset open yet.
        std::filesystem::remove_all(CacheDir());
        TdmCacheTables tables;
        const IntfPtr<TqsDatasetProviderList> providers = CreateDatasetProviderList(tables);
        MakeTableWithRecord(CacheDir() + "/" + name + ".dat", c.definition, c.stored);
        const ProvidedDataset dataset = providers->GetDataset(name, "");
        ASSERT_TRUE(dataset);
        EXPECT_EQ(dataset->ReadAllRecords().size(), c.recordsLeft);
        // A kept file still reports the version it was stored with; only a remade one reports the
        // current version.
        const TableVersion expected = c.recordsLeft ? c.stored : c.current;
        EXPECT_EQ(dataset->UserVersion().Encoded(), expected.Encoded());
    }
}

TEST_F(CacheTableProviders, ATableIsCreatedWhereItsDatabaseWasPlaced) {
    TdmCacheTables tables;
    const std::string placed = CacheDir() + "/placed";
    // The directory is set before the provider list is built and the table first asked for. The
    // test does not make it, so GetDataset has to.
    tables.dbGlobalCache.Directory = placed;
    const IntfPtr<TqsDatasetProviderList> providers = CreateDatasetProviderList(tables);
    const ProvidedDataset dataset = providers->GetDataset("DelphiUnit", "");
    ASSERT_TRUE(dataset);
    EXPECT_TRUE(dataset->Active());
    EXPECT_EQ(dataset->FileName(), placed + "/DelphiUnit.dat");
    EXPECT_TRUE(std::filesystem::is_regular_file(placed + "/DelphiUnit.dat"));
    EXPECT_FALSE(std::filesystem::exists(CacheDir() + "/DelphiUnit.dat"));
}

// Covers two kinds of damage: bytes that SQLite cannot read as a database, and a sound database
// that lacks the DelphiUnit table. Both must end as an empty table at the current version.
TEST_F(CacheTableProviders, ADamagedTableFileIsMadeAnew) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"not a database", [](const std::string& file) { std::ofstream(file) << std::string(5000, 'x'); }},
        {"no table", [](const std::string& file) { SqliteDatabase(file, SqliteOpenMode::Create).Execute("CREATE TABLE Other (X INTEGER)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(CacheDir());
        // Without this the second case would add its Other table to the good file the first case
        // left, and nothing would be damaged.
        std::filesystem::remove(CacheDir() + "/DelphiUnit.dat");
        c.damage(CacheDir() + "/DelphiUnit.dat");
        TdmCacheTables tables;
        const IntfPtr<TqsDatasetProviderList> providers = CreateDatasetProviderList(tables);
        const ProvidedDataset dataset = providers->GetDataset("DelphiUnit", "");
        ASSERT_TRUE(dataset);
        EXPECT_TRUE(dataset->Active());
        EXPECT_TRUE(dataset->ReadAllRecords().empty());
        EXPECT_EQ(dataset->UserVersion().Encoded(), kDelphiUnitTableVersion.Encoded());
    }
}

// Version 1.0 differs from 2.5 in the major number and 2.0 only in the minor, which selects the
// wording of the log entry. Either way the file is recreated.
TEST_F(CacheTableProviders, CreatingAndRecreatingAreLogged) {
    const struct {
        TableVersion stored;
        const char* upgrade;
    } cases[] = {{{1, 0}, "Major upgrade (recreating) of table: "},
                 {{2, 0}, "Minor upgrade of table (at the moment recreating): "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upgrade);
        std::filesystem::remove_all(CacheDir());
        // The old file is made before LoggerScope is in place, so making it adds nothing to the
        // entries compared below.
        MakeTableWithRecord(CacheDir() + "/DelphiUnit.dat", DelphiUnitTableDef(), c.stored);
        TdmCacheTables tables;
        const IntfPtr<TqsDatasetProviderList> providers = CreateDatasetProviderList(tables);
        TaskLogger logger;
        LoggerScope scope(logger);
        providers->GetDataset("DelphiUnit", "");
        providers->GetDataset("BinaryUnitDoc", "");
        const std::string units = CacheDir() + "/DelphiUnit.dat";
        // For DelphiUnit the creating task runs inside the upgrade task, hence two pairs of
        // "succeeded;end;". BinaryUnitDoc has no file yet, so it logs a plain creation, with a
        // hint naming version (2, 2) before the task succeeds.
        EXPECT_EQ(logger.entries, "begin " + std::string(c.upgrade) + units + ";begin Creating table: " + units +
                                      ";succeeded;end;succeeded;end;begin Creating table: " + CacheDir() +
                                      "/BinaryUnitDoc.dat;hint Upgrading table with databasename: " + CacheDir() +
                                      " TableName: BinaryUnitDoc.dat to version (2, 2);succeeded;end;");
    }
}

// An unknown name gives an empty dataset that tests false; it does not throw.
TEST_F(CacheTableProviders, UnknownProviderNamesGiveNoTable) {
    EXPECT_FALSE(providers_->GetDataset("SummaryAndCategoryInfo", ""));
}

// With no file there, both library providers reach their CreateTable, which throws an internal
// error naming the provider.
TEST_F(CacheTableProviders, LibraryTablesAreOpenedButNeverCreated) {
    EXPECT_EQ(ErrorOf([&] { providers_->GetDataset("MergedLibraries", ""); }),
              "Internal error: Not meant to be called anymore.\r\n\r\nContext: "
              "TqsMergedLibrariesTableProvider.CreateTable\r\n\r\nPlease notice support if this message is "
              "unexpected.");
    EXPECT_EQ(ErrorOf([&] { providers_->GetDataset("ExternalLibrary", "VclExtras"); }),
              "Internal error: Not meant to be called anymore.\r\n\r\nContext: "
              "TqsExternalLibraryDatasetProvider.CreateTable\r\n\r\nPlease notice support if this message is "
              "unexpected.");

    // The file goes where the provider looks for it: the second argument of GetDataset, plus .dat,
    // in the libs directory.
    MakeTableWithRecord(LibrariesDir() + "/libs/VclExtras.dat",
                        CacheTableDef{"VclExtras", "", DelphiUnitTableDef().fields}, {2, 0});
    const ProvidedDataset library = providers_->GetDataset("ExternalLibrary", "VclExtras");
    ASSERT_TRUE(library);
    // Unlike the shared cache tables, an external library's dataset belongs to whoever asked for
    // it.
    EXPECT_TRUE(library.OwnedByCaller());
    EXPECT_EQ(library->FileName(), LibrariesDir() + "/libs/VclExtras.dat");
    EXPECT_EQ(library->ReadAllRecords().size(), 1u);
}

// The library name becomes part of a path, so empty names, dot names and names with either kind of
// slash are refused. "../GlobalCache/DelphiUnit", for one, would lead out of the libs directory.
TEST_F(CacheTableProviders, ExternalLibraryNamesStayInsideTheirDirectory) {
    for (const std::string name : {"", ".", "..", "../GlobalCache/DelphiUnit", "sub/Lib", "sub\\Lib"}) {
        EXPECT_EQ(ErrorOf([&] { providers_->GetDataset("ExternalLibrary", name); }),
                  "Not a valid external library name: '" + name + "'.");
    }
    // The refusal comes before anything touches the disk: not even the libraries directory was
    // made.
    EXPECT_FALSE(std::filesystem::exists(LibrariesDir()));
}

// Registering twice must keep the first property, so pointers to it stay good. It is also found by
// the lower-case spelling of its name.
TEST_F(CacheTableProviders, TheEnvironmentHandsOutTheProgramsProviderList) {
    RegisterDatasetProviderProperty();
    TqsEnvironmentProperty* first = Environment().Find(kDatasetProviderProperty);
    RegisterDatasetProviderProperty();
    ASSERT_EQ(Environment().Find("datasetprovider"), first);
    auto* property = dynamic_cast<TqsEnvironmentProperty_DatasetProvider*>(first);
    // The cast gives null for a property of another type and for one not found, so this check
    // covers both.
    ASSERT_NE(property, nullptr);
    // Addresses are compared because the property must hand out the program's own list, not
    // another one with the same providers.
    EXPECT_EQ(&property->GetDatasetProviderList(), &GetDatasetProviderList());
}

}  // namespace
