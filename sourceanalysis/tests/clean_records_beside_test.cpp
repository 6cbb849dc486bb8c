// The parsed-unit cache's records read beside the cache's own connection.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cache_test_support.h"
#include "foundation/files/build_file_log.h"
#include "model_test_support.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/clean_records_beside.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/units_loaded_ahead.h"

using namespace vessaro;

namespace {

// One fixed time for the sources written here, so their dates do not depend on when the test runs.
constexpr std::int64_t kSourceSeconds = 1700000000;

class NoteRecorder final : public BuildFileLog {
public:
    // The path comes as a view, so its text is copied into the vector, which is read after the
    // call has ended.
    void Note(BuildFileUse, std::string_view path) override { notes.emplace_back(path); }
    std::vector<std::string> notes;
};

class CleanRecordsBeside : public testing_support::CacheTablesFixture {
protected:
    // The database is created on the first call. That call comes from a test body, after SetUp has
    // redirected the cache directories; a database made in a member initializer would be built
    // before that.
    TQ4RDelphiUnitsDatabase& Database() {
        if (!database_) database_ = IntfPtr<TQ4RDelphiUnitsDatabase>(new TQ4RDelphiUnitsDatabase(*providers_));
        return *database_;
    }
    // Stores a sample unit under the given file and unit name, with the text of the fixture's own
    // settings as its inputs. The reads in the tests pass the same 7 as this store does.
    void Store(const std::string& file, const std::string& name) {
        auto unit = model_testing::SampleUnit();
        unit->Name = name;
        UnitParseInputs inputs;
        inputs.settings = ParseSettingsText(*settings_);
        Database().StoreUnit(file, 7, unit.get(), inputs);
    }

    IntfPtr<TQ4RDelphiUnitsDatabase> database_;
    IntfPtr<IqsDelphiParserSettings> settings_{new TqsDelphiParserSettings};
};

TEST_F(CleanRecordsBeside, AThreadReadsTheRecordsTheCacheGivesWithoutNotingTheFileAsAnInput) {
    const std::string shapes = WriteSource("Lib/Shapes.pas", "unit Shapes;", kSourceSeconds);
    const std::string missing = WriteSource("Lib/Missing.pas", "unit Missing;", kSourceSeconds);
    Store(shapes, "Shapes");
    // As the project parse has it: storing begun, the cache read in one
    // transaction.
    Database().BeginStoring();
    const UnitsCacheReading reading(Database());
    std::unique_ptr<CleanRecordsReader> reader = Database().ReaderBeside();
    ASSERT_NE(reader, nullptr);
    std::optional<StoredCleanRecord> beside;
    std::optional<StoredCleanRecord> none;
    NoteRecorder notes;
    // The log scope is opened inside the thread and covers both reads, so that an input noted
    // there would land in notes. The reader is released on this thread too, before join. After
    // join the main thread can read beside, none and notes without a lock.
    std::thread([&] {
        const BuildFileLogScope noting(notes);
        beside = reader->Read(shapes, 7);
        none = reader->Read(missing, 7);
        reader.reset();
    }).join();
    // The cache's own read of the same file is the yardstick: the two records must agree field by
    // field.
    const std::optional<StoredCleanRecord> here = Database().ReadCleanRecord(shapes, 7);
    ASSERT_TRUE(here.has_value());
    ASSERT_TRUE(beside.has_value());
    EXPECT_EQ(beside->fileName, here->fileName);
    EXPECT_EQ(beside->unitName, here->unitName);
    EXPECT_EQ(beside->inputsText, here->inputsText);
    EXPECT_EQ(beside->storedUnit, here->storedUnit);
    EXPECT_EQ(beside->tableFile, here->tableFile);
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(notes.notes, std::vector<std::string>{});
    Database().EndStoring();
}

// BeginStoring alone does not rule out a reader, as the test above shows. It is the store of
// Later.pas inside the open storing that makes ReaderBeside return null, and EndStoring makes a
// reader available again.
TEST_F(CleanRecordsBeside, NoReaderWhileStoresHaveNotReachedTheFile) {
    const std::string shapes = WriteSource("Lib/Shapes.pas", "unit Shapes;", kSourceSeconds);
    Store(shapes, "Shapes");
    Database().BeginStoring();
    Store(WriteSource("Lib/Later.pas", "unit Later;", kSourceSeconds), "Later");
    EXPECT_EQ(Database().ReaderBeside(), nullptr);
    Database().EndStoring();
    EXPECT_NE(Database().ReaderBeside(), nullptr);
}

// A file without a record is looked up again by the parse only when the
// records stopped coming on an error: else the cache had none for it.
TEST_F(CleanRecordsBeside, AFileWithoutARecordIsSaidToHaveNoneOnlyWhenTheReadingDidNotFail) {
    const std::string missing = WriteSource("Lib/Missing.pas", "unit Missing;", kSourceSeconds);
    Store(WriteSource("Lib/Shapes.pas", "unit Shapes;", kSourceSeconds), "Shapes");
    struct Case {
        bool readerFails;
        bool noRecord;
    };
    // The failing reader is pointed at a folder the test does not create; the other reads a cache
    // in which only Shapes.pas was stored. Both give no record for Missing.pas, so the flag is
    // what tells the two apart.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.readerFails ? "reading fails" : "reading ends");
        UnitsLoadedAhead ahead({missing}, {});
        ahead.ReadBeside(c.readerFails
                             ? std::make_unique<CleanRecordsReader>(CacheDir() + "/NoSuchFolder", "DelphiUnit")
                             : Database().ReaderBeside(),
                         7);
        // Starts as the opposite of the expected value, so the check below passes only if Take
        // writes the flag.
        bool noRecord = !c.noRecord;
        EXPECT_FALSE(ahead.Take(missing, *settings_, &noRecord).has_value());
        EXPECT_EQ(noRecord, c.noRecord);
    }
}

}  // namespace
