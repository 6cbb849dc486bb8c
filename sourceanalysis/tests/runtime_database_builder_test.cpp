/*
 * Builds a library symbol table from named units and checks it as text: filled in memory, written
 * to a run-time database file and read back. The fixture holds a linked structure of two units,
 * one of them hidden, and a scratch folder; Build runs the builder on them and DumpSymbolTable
 * turns the result into lines to compare. ReadBack opens the written file anew, so what it returns
 * comes from the file and not from the table in memory. Questions and messages go to the shared
 * headless host, which outlives a test, so the fixture resets its answer and counts only what was
 * shown since SetUp.
 */
#include "sourceanalysis/symbols/runtime_database_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/program_output.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/status_reporter.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_dump.h"
#include "sourceanalysis/symbols/runtime_database_names.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;
using namespace vessaro::model_testing;
using testing_support::RunProgram;
using testing_support::ScratchDirectory;

namespace {

using T = TJavaDocTagType;
using V = TOPascal_Visibility;

// A unit hidden from the help, with one class.
std::unique_ptr<TOPascal_Unit> HiddenUnit() {
    auto unit = std::make_unique<TOPascal_Unit>();
    unit->Name = "SmplHidden";
    unit->FileName = "C:\\Lib\\SmplHidden.pas";
    // This tag makes the difference between the builds: with onlyIncluded set the unit gets no
    // entry, without it the unit is entered like the other one.
    AddTag(*unit, T::Hide, "");
    auto secret = std::make_unique<TOPascal_Class>();
    secret->Name = "TSecret";
    unit->AddClass("TSecret", std::move(secret));
    return unit;
}

IntfPtr<TQ4RUnitStructure> Structure() {
    IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    structure->AddUnit(SampleUnit());
    structure->AddUnit(HiddenUnit());
    // Linking comes after both units are in; the tests treat the structure as finished and add
    // nothing to it later.
    structure->Link();
    return structure;
}

// A string list that can be written in braces at the call, since BuildRunTimeDatabase takes its
// file names as a TStringList. The names keep the order given, which is the order of the units in
// an unsorted table.
struct UnitNames : TStringList {
    UnitNames(std::initializer_list<const char*> names) {
        for (const char* name : names) Add(name);
    }
};

// The symbol table of the sample unit as a build fills it, in the unit's
// order (its classes are kept sorted, its routines and types are not).
const char* const kSampleUnitTable =
    "unit SmplShapes\n"
    "  class TCircle(TShape)\n"
    "    method Paint 05\n"
    "  class TShape(TComponent)\n"
    "    property Width 1B\n"
    "    method Paint 29\n"
    "    method Draw 02\n"
    "    method WMSize 40\n"
    "    event OnChange 1B\n"
    "  interface IShape(IUnknown)\n"
    "    method Area 02\n"
    "  routine Max\n"
    "  routine Beep\n"
    "  type TSize\n"
    "  type TPoint\n"
    "  variable DefaultShape\n"
    "  constant MaxShapes\n"
    "  resourcestring SShape\n";

// The same as stored: the unit's lists sorted, the members as they came.
const char* const kSampleUnitStored =
    "unit SmplShapes\n"
    "  class TCircle(TShape)\n"
    "    method Paint 05\n"
    "  class TShape(TComponent)\n"
    "    property Width 1B\n"
    "    method Paint 29\n"
    "    method Draw 02\n"
    "    method WMSize 40\n"
    "    event OnChange 1B\n"
    "  interface IShape(IUnknown)\n"
    "    method Area 02\n"
    "  routine Beep\n"
    "  routine Max\n"
    "  type TPoint\n"
    "  type TSize\n"
    "  variable DefaultShape\n"
    "  constant MaxShapes\n"
    "  resourcestring SShape\n";

// TSecret is given no ancestor in HiddenUnit, yet its entry shows TObject.
const char* const kHiddenUnitTable =
    "unit SmplHidden\n"
    "  class TSecret(TObject)\n";

// Puts the start, success and end of tasks and the logged bugs into one list, so a test can
// compare their order as well as their text. The number passed to BeginTask is dropped.
class RecordingLogger : public TqsLogger {
public:
    void BeginTask(const std::string& name, int) override { entries.push_back("begin " + name); }
    void TaskSucceeded() override { entries.push_back("succeeded"); }
    // The recorder keeps no task entries of its own, so it has none to hand back and callers get
    // null.
    TqsLogEntry_Task* EndTask() override {
        entries.push_back("end");
        return nullptr;
    }
    void LogBug(const std::string& text, const std::string& context) override {
        entries.push_back("bug " + text + " | " + context);
    }
    std::vector<std::string> entries;
};

// Joins the reporter's calls into one string, each ended by a semicolon, so the order of progress
// and text changes can be compared at once. StepPosition leaves no trace and the getters give
// fixed values, so only calls that set something show up.
class RecordingReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int position) override { calls += "position " + std::to_string(position) + ";"; }
    int GetPosition() override { return 0; }
    void SetMax(int maximum) override { calls += "max " + std::to_string(maximum) + ";"; }
    int GetMax() override { return 0; }
    void SetStatusText(const std::string& text) override { calls += "text '" + text + "';"; }
    std::string GetStatusText() override { return {}; }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override {}
    std::string calls;
};

// GoogleTest makes a new fixture object for each test, so every test starts with its own scratch
// folder and its own structure; only the headless host is carried from one test to the next.
class RunTimeDatabaseBuilder : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessHost().SetOutput(nullptr);
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
        // The host's list also holds what earlier tests showed. Its present length marks where
        // this test begins.
        shownBefore_ = HeadlessHost().Shown().size();
    }
    // One test answers Cancel; without this the answer would stay set on the shared host after it.
    void TearDown() override { HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative); }

    // Runs the builder with no status reporter and with a member filter that lets everything
    // through, so onlyIncluded alone decides what is left out. The path is passed even when
    // writeFile is false, and then nothing may appear there.
    std::unique_ptr<TL1OPascalSymbolTable> Build(bool writeFile, const TStringList& names, bool onlyIncluded = false,
                                                 const RunTimeDatabaseCallbacks& callbacks = {}) {
        IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
        return BuildRunTimeDatabase(writeFile, File(), names, structure_.get(), nullptr, callbacks,
                                    everything.get(), onlyIncluded);
    }

    // The folder "out" does not exist at the start of a test. Writing the file has to create it,
    // and a build that writes nothing must leave it absent.
    std::string File() const { return dir_.File("out/Library.Q4R"); }

    // A run-time database file holding only its version record.
    void MakeFileOfVersion(std::int32_t version) {
        // The expected name and version are set before Attach, because they are what the newly
        // created file receives as its version record. The name is the real one, so that only the
        // version sets the file apart from a current one.
        TqsStorageDatabase database;
        database.ExpectedInfo().SetName(kRunTimeDatabaseName);
        database.ExpectedInfo().SetVersion(version);
        database.Attach(File(), true, false);
        database.Detach();
    }

    std::vector<std::string> ShownSinceSetUp() const {
        // If the host had shown three messages before SetUp and this test causes one more, the
        // result holds just the fourth.
        const auto& shown = HeadlessHost().Shown();
        return {shown.begin() + static_cast<std::ptrdiff_t>(shownBefore_), shown.end()};
    }

    // The file's table and version record, read as the browser reads them.
    std::string ReadBack() {
        TL1Vessaro_RunTimeDatabase database;
        database.Attach(File(), false, true);
        database.LoadSymbolTable();
        // FoundInfo is the record read from the file, so a current file gives "Vessaro Runtime
        // Database 7 1" as the first line, followed by the dump of the table.
        const TqsDatabaseInfo& found = database.FoundInfo();
        return found.GetName() + " " + std::to_string(found.Version()) + " " +
               std::to_string(found.SecondNumber()) + "\n" + DumpSymbolTable(*database.SymbolTable());
    }

    ScratchDirectory dir_;
    IntfPtr<TQ4RUnitStructure> structure_ = Structure();
    std::size_t shownBefore_ = 0;
};

TEST_F(RunTimeDatabaseBuilder, WithoutAFileFillsTheTableAndWritesNothing) {
    // The first name differs in case from the unit's own FileName, so a dump that contains
    // SmplShapes also shows that units are found without regard to case.
    const auto table = Build(false, UnitNames{"c:\\lib\\SMPLSHAPES.pas", "C:\\Lib\\SmplHidden.pas"});
    EXPECT_EQ(DumpSymbolTable(*table), std::string(kSampleUnitTable) + kHiddenUnitTable);
    // Filling the table does not build the merged lists; the loader tests see them built after
    // LoadSymbolTable.
    EXPECT_FALSE(table->MergedListsBuilt());
    EXPECT_FALSE(std::filesystem::exists(dir_.File("out")));
}

TEST_F(RunTimeDatabaseBuilder, OnlyIncludedLeavesOutWhatIsHidden) {
    const auto table = Build(false, UnitNames{"C:\\Lib\\SmplShapes.pas", "C:\\Lib\\SmplHidden.pas"}, true);
    std::string expected = kSampleUnitTable;
    // The expected text is the full table less one constant. Should that line ever vanish from
    // kSampleUnitTable, find gives npos and erase throws, so the test cannot pass by accident.
    expected.erase(expected.find("  constant MaxShapes\n"), std::string("  constant MaxShapes\n").size());
    EXPECT_EQ(DumpSymbolTable(*table), expected);
}

TEST_F(RunTimeDatabaseBuilder, ClassMembersAreThoseTheMemberFilterIncludes) {
    // Build always passes the filter that includes everything, so this test calls the builder
    // itself. No file is written, hence the empty path.
    IntfPtr<IQ4RIncludeCalculator> publicOnly(new TQ4RTrivialIncludeCalculator(V::Public));
    const auto table = BuildRunTimeDatabase(false, {}, UnitNames{"C:\\Lib\\SmplShapes.pas"}, structure_.get(),
                                            nullptr, {}, publicOnly.get(), false);
    // TCircle loses its only method and still keeps its class line; TShape loses Paint and WMSize.
    // The filter touches class members only: with onlyIncluded false, MaxShapes and the other
    // unit-level entries all stay.
    EXPECT_EQ(DumpSymbolTable(*table),
              "unit SmplShapes\n"
              "  class TCircle(TShape)\n"
              "  class TShape(TComponent)\n"
              "    property Width 1B\n"
              "    method Draw 02\n"
              "    event OnChange 1B\n"
              "  interface IShape(IUnknown)\n"
              "    method Area 02\n"
              "  routine Max\n"
              "  routine Beep\n"
              "  type TSize\n"
              "  type TPoint\n"
              "  variable DefaultShape\n"
              "  constant MaxShapes\n"
              "  resourcestring SShape\n");
}

TEST_F(RunTimeDatabaseBuilder, AMissingUnitIsLoggedAsABugAndTheRestIsBuilt) {
    RecordingLogger logger;
    // Declared after the logger, the scope ends before it, so the logger is still alive for as
    // long as the scope refers to it.
    LoggerScope scope(logger);
    auto reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
    IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
    const auto table = BuildRunTimeDatabase(false, {}, UnitNames{"Gone.pas", "C:\\Lib\\SmplHidden.pas"},
                                            structure_.get(), reporter.get(), {}, everything.get(), false);
    EXPECT_EQ(DumpSymbolTable(*table), kHiddenUnitTable);
    // The task of looking for Gone.pas ends as succeeded although nothing was found; the miss is
    // reported by the bug entry after it. The loop then goes on to the next name, and the outer
    // task, begun first, closes last.
    EXPECT_EQ(logger.entries, (std::vector<std::string>{
                                  "begin Building Library Symbol Table (.Q4R file)",
                                  "begin Finding unit: Gone.pas",
                                  "succeeded",
                                  "end",
                                  "bug Couldn't open unit: Gone.pas from unitdatabase. | "
                                  "TL1Vessaro_RunTimeDatabaseBuilderBuildLibrarySymbolTable",
                                  "begin Finding unit: C:\\Lib\\SmplHidden.pas",
                                  "succeeded",
                                  "end",
                                  "succeeded",
                                  "end",
                              }));
    // The maximum is the number of names, here 2, and the position is the index of the unit in
    // hand, so it runs 0, 1 and does not reach 2. The missing unit counts as a step too, and the
    // text is cleared at the end.
    EXPECT_EQ(reporter->calls, "text 'Building library symbol table...';max 2;position 0;position 1;text '';");
}

TEST_F(RunTimeDatabaseBuilder, CallbacksSeeEveryUnitWithItsEntry) {
    std::string calls;
    RunTimeDatabaseCallbacks callbacks;
    callbacks.OnUnitAdded = [&](TOPascal_Unit* unit, TL1OPascalSymbolTable_Unit* entry) {
        calls += "1:" + unit->Name + "=" + entry->GetName() + ";";
    };
    callbacks.OnUnitAdded2 = [&](TOPascal_Unit* unit, TL1OPascalSymbolTable_Unit* entry) {
        calls += "2:" + unit->Name + "=" + entry->GetName() + ";";
    };
    Build(false, UnitNames{"C:\\Lib\\SmplShapes.pas", "C:\\Lib\\SmplHidden.pas"}, true, callbacks);
    // For one unit OnUnitAdded comes before OnUnitAdded2, both with the same entry. The hidden
    // unit is left out by onlyIncluded and so reaches neither callback.
    EXPECT_EQ(calls, "1:SmplShapes=SmplShapes;2:SmplShapes=SmplShapes;");
}

// The units' entries are made on the work threads: the table, the log and
// the callbacks are those of one thread, in the order of the names.
TEST_F(RunTimeDatabaseBuilder, OnSeveralThreadsTheTableLogAndCallbacksAreThoseOfOne) {
    // UnitNames has no default constructor; the empty braces call the initializer-list one with no
    // names.
    UnitNames names{};
    for (int i = 0; i < 6; ++i) {
        names.Add("C:\\Lib\\SmplShapes.pas");
        // Gone.pas replaces one hidden unit at index 7 of the twelve names (2 * 3 + 1), so the
        // failed lookup falls among successful ones and its log entry must still come out in that
        // place.
        names.Add(i == 3 ? "Gone.pas" : "C:\\Lib\\SmplHidden.pas");
    }
    // Does one build with the given number of threads and returns the table, the callbacks' trace
    // and the log as a single string, so that any difference in content or order makes two runs
    // unequal.
    auto run = [&](int threads) {
        SetWorkThreadCount(threads);
        RecordingLogger logger;
        LoggerScope scope(logger);
        std::string calls;
        RunTimeDatabaseCallbacks callbacks;
        callbacks.OnUnitAdded = [&](TOPascal_Unit* unit, TL1OPascalSymbolTable_Unit* entry) {
            calls += unit->Name + "=" + entry->GetName() + ";";
        };
        const auto table = Build(false, names, false, callbacks);
        // The thread count outlives this call, so it is set back to 0 as soon as the build is
        // done.
        SetWorkThreadCount(0);
        std::string seen = DumpSymbolTable(*table) + calls;
        for (const std::string& entry : logger.entries) seen += "\n" + entry;
        return seen;
    };
    const std::string one = run(1);
    // Makes sure the reference run did log the missing unit; otherwise the comparisons below could
    // agree on logs that lack it.
    EXPECT_NE(one.find("bug Couldn't open unit: Gone.pas"), std::string::npos);
    // Two threads take the twelve names in runs of two, four one by one.
    for (const int threads : {2, 4}) EXPECT_EQ(run(threads), one) << threads;
}

TEST_F(RunTimeDatabaseBuilder, IntoAMissingFileCreatesItAndReadsBackEveryUnitAndSymbol) {
    const auto table = Build(true, UnitNames{"C:\\Lib\\SmplShapes.pas", "C:\\Lib\\SmplHidden.pas"});
    // Writing sorted the table.
    EXPECT_EQ(DumpSymbolTable(*table), std::string(kHiddenUnitTable) + kSampleUnitStored);
    // The names were given with SmplShapes first, but the sorted file has SmplHidden first. The
    // same order in the returned table and in the file shows that the builder sorts the table it
    // hands back, not a copy.
    EXPECT_EQ(ReadBack(), std::string("Vessaro Runtime Database 7 1\n") + kHiddenUnitTable + kSampleUnitStored);
    EXPECT_TRUE(ShownSinceSetUp().empty());
}

// libgsf's command-line reader shares no code with our writer's checks and
// knows nothing of our formats.
TEST_F(RunTimeDatabaseBuilder, AnIndependentReaderListsTheStreamsAndTheVersionRecord) {
    if (::access("/usr/bin/gsf", X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
    Build(true, UnitNames{"C:\\Lib\\SmplShapes.pas"});
    const auto listing = RunProgram({"/usr/bin/gsf", "list", File()});
    ASSERT_TRUE(listing);
    // The 33 bytes of the version record are one length byte, the 24 characters of the name and
    // two numbers of four bytes each: 1 + 24 + 4 + 4.
    EXPECT_EQ(*listing, File() +
                            ":\n"
                            "d                                0 *root*\n"
                            "f                              218 _symboltable\n"
                            "f                               33 _sys__DatabaseInfo\n");
    const auto info = RunProgram({"/usr/bin/gsf", "dump", File(), "_sys__DatabaseInfo"});
    ASSERT_TRUE(info);
    // "Vessaro Runtime Database", 7, 1.
    EXPECT_EQ(*info,
              "_sys__DatabaseInfo:\n"
              "       0 | 18 56 65 73 73 61 72 6f 20 52 75 6e 74 69 6d 65 | .Vessaro.Runtime\n"
              "      10 | 20 44 61 74 61 62 61 73 65 07 00 00 00 01 00 00 | .Database.......\n"
              "      20 | 00 XX XX XX XX XX XX XX XX XX XX XX XX XX XX XX | .***************\n");
}

TEST_F(RunTimeDatabaseBuilder, OtherStreamsOfACurrentFileStayAndTheTableIsReplaced) {
    Build(true, UnitNames{"C:\\Lib\\SmplHidden.pas"});
    {
        TL1Vessaro_RunTimeDatabase database;
        database.Attach(File(), false, false);
        TqsDatabaseInfo extra;
        extra.SetName("kept");
        // Any persistent object would do as the foreign stream; a TqsDatabaseInfo with a name of
        // its own is easy to recognise when it is read back below.
        L1SaveObjectToItsOwnStream(&extra, database.GetRootStorage(), "Extra");
        // The file is released here, before the second build attaches to it.
        database.Detach();
    }
    Build(true, UnitNames{"C:\\Lib\\SmplShapes.pas"});
    EXPECT_EQ(ReadBack(), std::string("Vessaro Runtime Database 7 1\n") + kSampleUnitStored);
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(File(), false, true);
    EXPECT_EQ(L1LoadObjectFromItsOwnStream<TqsDatabaseInfo>(database.GetRootStorage(), "Extra")->GetName(), "kept");
}

const char* const kOldVersionQuestion =
    "The database (Vessaro Runtime Database) you are attaching to is of an old version.\r\n\r\n"
    "Please press 'ok' to recreate it from scratch.\r\n"
    "(No essential data will be lost, it will be completely rebuilt.)";

TEST_F(RunTimeDatabaseBuilder, AnOlderFileIsRecreatedAfterTheQuestion) {
    MakeFileOfVersion(6);
    Build(true, UnitNames{"C:\\Lib\\SmplHidden.pas"});
    // SetUp left the answer affirmative, so the build goes on. The comparison with a one-element
    // list also checks that the question is asked only once.
    EXPECT_EQ(ShownSinceSetUp(), std::vector<std::string>{kOldVersionQuestion});
    EXPECT_EQ(ReadBack(), std::string("Vessaro Runtime Database 7 1\n") + kHiddenUnitTable);
}

TEST_F(RunTimeDatabaseBuilder, CancellingTheQuestionStopsSilentlyAndLeavesTheFile) {
    MakeFileOfVersion(6);
    // The bytes are kept from before the build, so the last check finds any change to the file,
    // not just a lost version record.
    const std::string before = dir_.Read("out/Library.Q4R");
    HeadlessHost().SetAnswer(HeadlessAnswer::Cancel);
    // The cancel surfaces as EAbort and adds no second message: the question remains the only
    // thing shown.
    EXPECT_THROW(Build(true, UnitNames{"C:\\Lib\\SmplHidden.pas"}), EAbort);
    EXPECT_EQ(ShownSinceSetUp(), std::vector<std::string>{kOldVersionQuestion});
    EXPECT_EQ(dir_.Read("out/Library.Q4R"), before);
}

// The browser's database never recreates: an older file is refused.
TEST_F(RunTimeDatabaseBuilder, TheReaderRefusesAnOlderFileWithoutAsking) {
    MakeFileOfVersion(6);
    TL1Vessaro_RunTimeDatabase database;
    // The answer is still affirmative here, so the EAbort comes from the refusal itself and not
    // from a cancelled question.
    EXPECT_THROW(database.Attach(File(), false, true), EAbort);
    EXPECT_EQ(ShownSinceSetUp(),
              std::vector<std::string>{"This program tried to attach to an old version of database (Vessaro Runtime "
                                       "Database). Please rebuild this database with the appropriate "
                                       "tool/application before trying to attach to/open it again."});
}

}  // namespace
