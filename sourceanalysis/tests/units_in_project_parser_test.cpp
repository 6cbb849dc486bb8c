/*
 * Runs the project parser over small Delphi sources that each test writes under the fixture's
 * source directory, then checks what was read, in what order, what came from the cache and what
 * was reported. A test usually builds a project, calls ParseAll one or more times and compares the
 * counts, the reporter's file list, the messages and the log. ParseAll replaces the reporter,
 * messages, parser and registry, while the logger and the cache database last for the whole test,
 * so warnings must be cleared between runs that are compared. Later tests parse with several work
 * threads and compare the outcome with one thread's. The last ones cover parsing a single unit
 * outside ParseAll and the outline kept of a library unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cache_test_support.h"
#include "model_test_support.h"
#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_names.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"
#include "framework/properties/global_settings.h"
#include "sourceanalysis/cache/checked_unit_records.h"
#include "sourceanalysis/cache/unit_cache_lookup.h"
#include "sourceanalysis/model/external_library_unit.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"
#include "sourceanalysis/units/units_in_project_parser.h"
#include "sourceanalysis/units/units_in_project_settings.h"
#include "sourceanalysis/units/units_info.h"

using namespace vessaro;

namespace {

// Sources written through Source() start with this one file time, so a record grows stale only
// when a test moves a time on purpose, for example to kSourceSeconds + 1. Without a fixed time the
// cache tests would depend on how fast they run.
constexpr std::int64_t kSourceSeconds = 1700000000;

// Stands in for the log during a test. Warnings are kept apart by kind, and the task calls are
// boiled down to one string in which the order of begin, succeeded and end can be compared.
class RecordingLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        // Entries of other kinds are dropped, so a test that expects no warnings says nothing
        // about errors or plain log lines.
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
        if (kind == LogEntryKind::DevWarning) devWarnings.push_back(text);
    }
    // The outer task of a parse: begun, succeeded, ended.
    void BeginTaskEx(const std::string& name, int, LogLevel, int) override {
        // Inner tasks are pushed too, although they leave no trace in tasks. Without them the top
        // of the stack would still be the outer task while an inner one runs, and the inner one's
        // success would be written down as the outer one's.
        open_.push_back(name);
        if (name == kOuterTask) tasks += "begin;";
    }
    void TaskSucceeded() override {
        // Success belongs to the innermost open task. With the outer task and one inner task open,
        // the first call to TaskSucceeded adds nothing; after the inner EndTask the next call adds
        // "succeeded;".
        if (!open_.empty() && open_.back() == kOuterTask) tasks += "succeeded;";
    }
    TqsLogEntry_Task* EndTask() override {
        // The name is looked at before the pop, since afterwards the top is the enclosing task. An
        // end without an open task changes nothing. A task that ends without success gives
        // "begin;end;".
        if (!open_.empty() && open_.back() == kOuterTask) tasks += "end;";
        if (!open_.empty()) open_.pop_back();
        return nullptr;
    }
    // Grows over all runs of a test. ParseAll does not clear it, so a test that compares the
    // warnings of one run clears it first.
    std::vector<std::string> warnings;
    std::vector<std::string> devWarnings;
    std::string tasks;

private:
    // Must equal the name the parser gives its outermost task, or tasks stays empty.
    static constexpr const char* kOuterTask = "Parsing Delphi units";
    std::vector<std::string> open_;
};

// Records the files parsed (the status shows each while it is read) and can
// ask for a break once a file of a given name is being read.
class RecordingReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int position) override { position_ = position; }
    int GetPosition() override { return position_; }
    void SetMax(int maximum) override { max_ = maximum; }
    int GetMax() override { return max_; }
    void SetStatusText(const std::string& text) override {
        // Remembered before the early return, so lastText also shows the empty text with which a
        // finished or broken parse clears the status.
        lastText = text;
        // Texts that are not file names are left out of parsed. Whatever else arrives here is
        // taken for the path of a file being read, so a new general status text has to be added to
        // this test.
        if (text.empty() || text == "Parsing all units...") return;
        parsed += ExtractFileName(text) + ";";
        // Sets the global break flag while the named file is being read, not before it. The
        // fixture's TearDown clears the flag again.
        if (!breakAt.empty() && ExtractFileName(text) == breakAt) BreakRequested = true;
        // The callback gets the full path, unlike parsed, which holds the bare name, so it can
        // tell files of the same name in two directories apart.
        if (onParsing) onParsing(text);
    }
    std::string GetStatusText() override { return lastText; }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override { ++position_; }
    // Names in reading order, each followed by a semicolon, such as "B.pas;A.pas;". One comparison
    // therefore checks the order and that no file was read twice.
    std::string parsed;
    std::string lastText;
    std::string breakAt;
    std::function<void(const std::string&)> onParsing;

private:
    int position_ = 0;
    int max_ = 0;
};

std::string UnitText(const std::string& name, const std::string& uses, const std::string& declarations = {}) {
    return "unit " + name + ";\ninterface\n" + (uses.empty() ? "" : "uses " + uses + ";\n") + declarations +
           "\nimplementation\nend.\n";
}

class UnitsInProjectParser : public testing_support::CacheTablesFixture {
protected:
    void TearDown() override {
        // The flag is global and would otherwise stop the first parse of the next test.
        BreakRequested = false;
        CacheTablesFixture::TearDown();
    }

    std::string Source(const std::string& relativeName, const std::string& text) {
        // The returned path is the one the project lists and the cache is asked with, so tests
        // keep it instead of building it again.
        return WriteSource(relativeName, text, kSourceSeconds);
    }
    std::string SourceDir() const { return home_.Path() + "/src"; }

    // A project for Delphi version 7 without conditional defines. Tests that need another version
    // or defines construct TqsFileListProject themselves. When the result is a temporary, as in
    // ParseAll(Project({a}).get()), it lives until the end of the full expression and so through
    // the whole parse.
    IntfPtr<IVessaroProject> Project(std::vector<std::string> files, std::vector<std::string> directories = {}) {
        return IntfPtr<IVessaroProject>(new TqsFileListProject(std::move(files), std::move(directories), {}, 7));
    }

    // One parse of all units of the project, with a fresh reporter; the
    // parser stays until the next parse, so its registry keeps its lists.
    UnitsInProjectCounts ParseAll(IVessaroProject* project) {
        reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
        // A new list for each parse, so messages->Count() speaks of the latest run alone, unlike
        // logger.warnings.
        messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
        parser = IntfPtr<TQ4R_UnitsInProjectParser>(new TQ4R_UnitsInProjectParser(project, &Cache()));
        // Held by a pointer of its own, so that a test can drop the parser and still use the
        // registry.
        registry = parser->Registry();
        // Makes a second counted reference to the same reporter, so it is still there for the test
        // to read after the parser has let go of its own.
        return parser->ParseAllUnits(messages, IntfPtr<IQ4XStatusReporter>(reporter.get()));
    }

    TQ4RDelphiUnitsDatabase& Cache() {
        // Made on first use and then kept for the test, so a second ParseAll meets the records the
        // first one stored.
        if (!cache_) cache_ = IntfPtr<TQ4RDelphiUnitsDatabase>(new TQ4RDelphiUnitsDatabase(*providers_));
        return *cache_;
    }
    // The cache holds a record of the file for version 7.
    bool Cached(const std::string& fileName) {
        Cache();
        // Besides answering, a hit leaves the table on the record found. Tests rely on that when
        // they read or edit its blob fields straight after the call, so no other lookup may come
        // between. For versions other than 7 they call the locate function themselves.
        return L0Dataset_Q4RLocateUnitAndDelphiVersion(&tables_.tblDelphiUnits, fileName, 7);
    }

    RecordingLogger logger;
    // Declared after logger, which it refers to, and before the parser and cache members. Members
    // are destroyed in reverse, so those still find the recording logger in force while they go,
    // and logger outlives its scope.
    LoggerScope loggerScope{logger};
    IntfPtr<RecordingReporter> reporter;
    IntfPtr<IqsProcessingMessages> messages;
    IntfPtr<TQ4R_UnitsInProjectParser> parser;
    IntfPtr<TL0UnitsInfo> registry;

private:
    IntfPtr<TQ4RDelphiUnitsDatabase> cache_;
};

// The numbers are in the order parsed, taken from the cache, failed. The checks are EXPECTs, so a
// wrong count does not hide the later checks of the test.
void ExpectCounts(const UnitsInProjectCounts& counts, int parsed, int fromCache, int failed) {
    EXPECT_EQ(counts.Parsed, parsed);
    EXPECT_EQ(counts.FromCache, fromCache);
    EXPECT_EQ(counts.Failed, failed);
}

// A is listed first but uses B, so B has to be finished first for A to ask it about its
// declarations. The order read is therefore B, A and not the order of the list.
TEST_F(UnitsInProjectParser, AUsedProjectUnitIsParsedAndStoredFirst) {
    const std::string a = Source("A.pas", UnitText("A", "B"));
    const std::string b = Source("B.pas", UnitText("B", ""));
    ExpectCounts(ParseAll(Project({a, b}).get()), 2, 0, 0);
    EXPECT_EQ(reporter->parsed, "B.pas;A.pas;");
    EXPECT_TRUE(Cached(a));
    EXPECT_TRUE(Cached(b));
    // Two project units make a maximum of 2, and the position must reach it even though B was
    // parsed on behalf of A and not at its own turn.
    EXPECT_EQ(reporter->GetPosition(), 2);
    EXPECT_EQ(reporter->GetMax(), 2);
    EXPECT_EQ(reporter->lastText, "");
    EXPECT_EQ(logger.tasks, "begin;succeeded;end;");
    EXPECT_EQ(messages->Count(), 0);
}

TEST_F(UnitsInProjectParser, UsedUnitsOnTheSearchPathAreReadInNameOrderAndNeverStored) {
    // The clause names the units in neither rising nor falling order, so only sorting gives Alpha,
    // Mid, Zeta.
    const std::string user = Source("Project/User.pas", UnitText("User", "Zeta, Alpha, Mid"));
    std::vector<std::string> library;
    for (const char* name : {"Zeta", "Alpha", "Mid"})
        library.push_back(Source(std::string("Lib/") + name + ".pas", UnitText(name, "")));
    // Four files are read but one is counted: Parsed covers the units the project lists, not those
    // found on its search path.
    ExpectCounts(ParseAll(Project({user}, {SourceDir() + "/Lib"}).get()), 1, 0, 0);
    EXPECT_EQ(reporter->parsed, "Alpha.pas;Mid.pas;Zeta.pas;User.pas;");
    for (const std::string& file : library) EXPECT_FALSE(Cached(file)) << file;
    EXPECT_TRUE(Cached(user));
}

// A leads to B, and B leads back to A, which is still under way. The circle is cut there: B is
// finished without A, then A, and the warning names A by its full path as the unit that was met
// again.
TEST_F(UnitsInProjectParser, ProjectUnitsUsingEachOtherAreParsedOnceWithAWarning) {
    const std::string a = Source("A.pas", UnitText("A", "B"));
    const std::string b = Source("B.pas", UnitText("B", "A"));
    ExpectCounts(ParseAll(Project({a, b}).get()), 2, 0, 0);
    EXPECT_EQ(reporter->parsed, "B.pas;A.pas;");
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Unit: " + a + " seems to recursively use itself"});
}

// The same circle between two units of the search path. Here the warning gives the bare unit name
// and other wording, and neither unit enters the counts.
TEST_F(UnitsInProjectParser, LibraryUnitsIncludingEachOtherAreReadOnceWithAWarning) {
    const std::string user = Source("User.pas", UnitText("User", "Left"));
    Source("Lib/Left.pas", UnitText("Left", "Right"));
    Source("Lib/Right.pas", UnitText("Right", "Left"));
    ExpectCounts(ParseAll(Project({user}, {SourceDir() + "/Lib"}).get()), 1, 0, 0);
    EXPECT_EQ(reporter->parsed, "Right.pas;Left.pas;User.pas;");
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Unit: Left seems to recursively include itself."});
}

TEST_F(UnitsInProjectParser, AUnitFoundNowhereIsReportedOnce) {
    const std::string a = Source("A.pas", UnitText("A", "Nowhere"));
    const std::string b = Source("B.pas", UnitText("B", "Nowhere"));
    ExpectCounts(ParseAll(Project({a, b}).get()), 2, 0, 0);
    // A and B both use the missing unit, yet one entry is expected. It is a developer warning, so
    // it does not show in logger.warnings, and both users still count as parsed.
    EXPECT_EQ(logger.devWarnings, std::vector<std::string>{"Unit not found: Nowhere"});
    // The missing unit has an entry of its own in the registry, found whatever the case of the
    // name. It is marked done, with the unit name in place of a file name and no library unit, so
    // code that walks the registry has to expect a null LibraryUnit.
    const TL0UnitInfo* missing = registry->FindByUnitName("nowhere");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->FileName, "Nowhere");
    EXPECT_EQ(missing->State, kUnitDone);
    EXPECT_EQ(missing->LibraryUnit, nullptr);
}

TEST_F(UnitsInProjectParser, AncestorsInUsedUnitsAreLinkedAndMissingOnesReported) {
    const std::string base = Source("Base.pas", UnitText("Base", "", "type TBase = class end;\n"
                                                                     "  IBase = interface end;"));
    const std::string derived =
        Source("Derived.pas", UnitText("Derived", "Base",
                                       "type TDerived = class(TBase) end;\n  TStray = class(TMissing) end;\n"
                                       "  IDerived = interface(IBase) end;\n  IStray = interface(IMissing) end;"));
    // Derived is listed before Base, so the links must not depend on the order of the list.
    ParseAll(Project({derived, base}).get());
    TL0UnitsInfo& units = *registry;
    ASSERT_NE(units.FindClass("TDerived"), nullptr);
    EXPECT_EQ(units.FindClass("TDerived")->Ancestor, units.FindClass("TBase"));
    EXPECT_EQ(units.FindInterface("IDerived")->Ancestor, units.FindInterface("IBase"));
    EXPECT_EQ(units.FindClass("TStray")->Ancestor, nullptr);
    EXPECT_EQ(logger.warnings,
              (std::vector<std::string>{derived + ":5:3: Unable to find ancestor class: TMissing for class: TStray",
                                        derived + ":7:3: Unable to find ancestor interface: IMissing for interface: IStray"}));
}

// What a project of a real library says once at parse time: a unit two
// files declare, control characters written with a caret, and ancestors
// that no unit of the project declares, each named once with one place.
TEST_F(UnitsInProjectParser, EachProblemOfALibraryIsSaidOnceWithItsPlace) {
    // One small project with what it must report. The expected warnings are compared in order,
    // parsed is the count of the first run, and the same number must come from the cache in the
    // second.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // in the project's order
        std::vector<std::string> warnings;                       // "{}" stands for the case's directory
        int parsed;
        std::vector<std::string> leftOut;
        std::vector<std::string> classes;  // in the registry
    };
    const std::vector<Case> cases = {
        {"a unit two files declare, the copy listed first",
         {{"HtmlParserxx.pas", "{ An older copy. }\nunit HtmlParser;\ninterface\ntype TOldParser = class end;\n"
                               "implementation\nend.\n"},
          {"HtmlParser.pas", UnitText("HtmlParser", "", "type TParser = class end;")},
          {"User.pas", UnitText("User", "HtmlParser")}},
         {"Unit HtmlParser is declared by two files: {}/HtmlParser.pas:1:6 and {}/HtmlParserxx.pas:2:6; "
          "{}/HtmlParserxx.pas is left out."},
         2,
         {"HtmlParserxx.pas"},
         {"TParser"}},
        {"two files, neither named after the unit",
         {{"One.pas", UnitText("Shared", "", "type TOne = class end;")},
          {"Two.pas", UnitText("Shared", "", "type TTwo = class end;")}},
         {"Unit Shared is declared by two files: {}/One.pas:1:6 and {}/Two.pas:1:6; {}/Two.pas is left out."},
         1,
         {"Two.pas"},
         {"TOne"}},
        {"control characters written with a caret",
         {{"Keys.pas", UnitText("Keys", "",
                                "const\n  CtrlC = ^C;\n  Escape = #27^[;\n  Lines = 'a'^M^J;\n  Keys = [^A..^Z];\n"
                                "type\n  PT = ^T;\n  TKeys = class end;")}},
         {},
         1,
         {},
         {"TKeys"}},
        {"a missing ancestor many classes share",
         {{"Base.pas", UnitText("Base", "", "type\n  TFirst = class(TPersistent) end;\n  IFirst = interface(IStream) end;")},
          {"More.pas", UnitText("More", "Base",
                                "type\n  TSecond = class(TPersistent) end;\n  TThird = class(TComponent) end;\n"
                                "  TFourth = class(TPersistent) end;\n  TFifth = class(TFirst) end;\n"
                                "  ISecond = interface(IStream) end;")}},
         {"{}/Base.pas:4:3: Unable to find ancestor class: TPersistent for class: TFirst and 2 other classes",
          "{}/More.pas:6:3: Unable to find ancestor class: TComponent for class: TThird",
          "{}/Base.pas:5:3: Unable to find ancestor interface: IStream for interface: IFirst and 1 other interface"},
         2,
         {},
         {"TFifth", "TFirst", "TFourth", "TSecond", "TThird"}},
        {"missing ancestors of two classes of one file, one named in a comment and declared forward first",
         {{"Pair.pas", UnitText("Pair", "",
                                "type\n  TLate = class;\n  { TLate = class(TGone) }\n  TEarly = class(TAway) end;\n"
                                "  TLate = class(TGone) end;")}},
         {"{}/Pair.pas:6:3: Unable to find ancestor class: TAway for class: TEarly",
          "{}/Pair.pas:7:3: Unable to find ancestor class: TGone for class: TLate"},
         1,
         {},
         {"TEarly", "TLate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps the paths apart, so no case can be served from records stored
        // by an earlier one.
        const std::string directory = SourceDir() + "/" + c.name;
        std::vector<std::string> files;
        for (const auto& [name, text] : c.files) files.push_back(Source(std::string(c.name) + "/" + name, text));
        logger.warnings.clear();
        const UnitsInProjectCounts counts = ParseAll(Project(files).get());
        std::vector<std::string> expected;
        for (std::string warning : c.warnings) {
            // Replaces each "{}" in the copy; a warning can hold three. The search starts from the
            // front again every time, so it ends only as long as the directory's own path holds no
            // "{}".
            for (size_t at = warning.find("{}"); at != std::string::npos; at = warning.find("{}"))
                warning.replace(at, 2, directory);
            expected.push_back(warning);
        }
        EXPECT_EQ(logger.warnings, expected);
        // The streamed part is evaluated only when the check fails, which means there is at least
        // one message; on success GetMessage(0) is never called on an empty list.
        EXPECT_EQ(messages->Count(), 0) << messages->GetMessage(0)->GetText();
        ExpectCounts(counts, c.parsed, 0, 0);
        std::vector<std::string> leftOut;
        for (const LeftOutUnitFile& file : counts.LeftOut) {
            leftOut.push_back(ExtractFileName(file.FileName));
            // The cases with a left out file expect exactly one warning, so the front one is the
            // text that has to travel with the file. A case with more warnings would have to put
            // that one first.
            EXPECT_EQ(file.Warning, expected.front());
        }
        EXPECT_EQ(leftOut, c.leftOut);
        for (const std::string& name : c.classes) EXPECT_NE(registry->FindClass(name), nullptr) << name;
        // The class of the left out file must not reach the registry. The two names belong to
        // different cases, and in the other case the name is absent anyway.
        if (!c.leftOut.empty()) EXPECT_EQ(registry->FindClass("TOldParser"), nullptr);
        if (!c.leftOut.empty()) EXPECT_EQ(registry->FindClass("TTwo"), nullptr);
        // Said again by the next run, which takes the units from the cache.
        logger.warnings.clear();
        // The warnings must not be lost when nothing is parsed. A left out file is in neither
        // count, so FromCache equals the first run's Parsed, and LeftOut is filled again.
        const UnitsInProjectCounts again = ParseAll(Project(files).get());
        EXPECT_EQ(logger.warnings, expected);
        EXPECT_EQ(again.FromCache, c.parsed);
        EXPECT_EQ(again.LeftOut.size(), c.leftOut.size());
    }
}

TEST_F(UnitsInProjectParser, TheRegistryFindsInheritedPropertiesUpTheAncestors) {
    // Color and OnPing are declared in TBase only, so finding them from TDerived takes a step up.
    // TLoopA and TLoopB name each other as ancestor, which a search without a guard would follow
    // forever.
    const std::string base =
        Source("Base.pas", UnitText("Base", "",
                                    "type TPing = procedure(Sender: TObject) of object;\n  TBase = class\n  published\n    property Color: Integer read FColor;\n"
                                    "    property OnPing: TPing read FOnPing;\n  end;\n"
                                    "  TLoopA = class(TLoopB) end;\n  TLoopB = class(TLoopA) end;"));
    const std::string derived = Source("Derived.pas", UnitText("Derived", "Base", "type TDerived = class(TBase) end;"));
    ParseAll(Project({derived, base}).get());

    struct Case {
        std::string property, type;
        bool found, isEvent;
        std::string owner, lastType;
    };
    // The last column tells where the search ended. For a hit it is the class that declares the
    // property. A miss from TDerived runs past TBase to "TObject", the ancestor of a class that
    // names none. An unknown class gives an empty name, and the circle ends at "TLoopA", where it
    // started.
    const std::vector<Case> cases = {
        {"Color", "TDerived", true, false, "TBase", "TBase"},
        {"OnPing", "TDerived", true, true, "TBase", "TBase"},
        {"Width", "TDerived", false, false, "", "TObject"},
        {"Width", "TUnknown", false, false, "", ""},
        {"Width", "TLoopA", false, false, "", "TLoopA"},
    };
    for (const Case& c : cases) {
        // Fresh variables for each case, so that an answer left from the case before cannot pass
        // for this one's.
        bool isEvent = false;
        std::string owner;
        std::string lastType;
        TOPascal_Property* found = registry->FindProperty(true, c.property, c.type, isEvent, owner, lastType);
        EXPECT_EQ(found != nullptr, c.found) << c.property << " of " << c.type;
        EXPECT_EQ(isEvent, c.isEvent) << c.property << " of " << c.type;
        EXPECT_EQ(owner, c.owner) << c.property << " of " << c.type;
        EXPECT_EQ(lastType, c.lastType) << c.property << " of " << c.type;
    }
}

TEST_F(UnitsInProjectParser, EventTypesStayAvailableAfterTheParserIsGone) {
    const std::string a = Source("A.pas", UnitText("A", "", "type TPing = procedure(Sender: TObject) of object;\n"
                                                            "  TThing = class end;"));
    ParseAll(Project({a}).get());
    // A counted reference through another interface of the same object. Once registry and parser
    // are reset below, it is the only one this test still holds, so the event types have to belong
    // to the registry and not to the parser.
    IntfPtr<IqsEventTypeProvider> provider(registry.get());
    registry.reset();
    parser.reset();
    ASSERT_NE(provider->FindEventType("tping"), nullptr);
    // The search ignores case, but the name that comes back keeps the spelling of the declaration.
    // TThing is a class and must not be found as an event type.
    EXPECT_EQ(provider->FindEventType("TPing")->Name, "TPing");
    EXPECT_EQ(provider->FindEventType("TThing"), nullptr);
}

TEST_F(UnitsInProjectParser, ASecondRunOverUnchangedSourcesParsesNothing) {
    const std::string a = Source("A.pas", UnitText("A", "B"));
    const std::string b = Source("B.pas", UnitText("B", "C", "type TB = class end;"));
    const std::string c = Source("C.pas", UnitText("C", "", "type TC = class end;"));
    IntfPtr<IVessaroProject> project = Project({a, b, c});
    ExpectCounts(ParseAll(project.get()), 3, 0, 0);
    // The project object is the same, but the parser, registry and reporter are new, so the units
    // can only have come from the stored records.
    ExpectCounts(ParseAll(project.get()), 0, 3, 0);
    EXPECT_EQ(reporter->parsed, "");
    // Units taken from the cache still link across units.
    EXPECT_EQ(registry->FindClass("TB")->Ancestor, nullptr);
    EXPECT_NE(registry->FindClass("TC"), nullptr);

    // A uses B, yet only B is parsed again: a newer time on a used unit does not by itself make
    // its users stale. The run after that takes all three from the cache, which shows that B's
    // record was replaced with the new time.
    SetFileSeconds(b, kSourceSeconds + 1);
    ExpectCounts(ParseAll(project.get()), 1, 2, 0);
    EXPECT_EQ(reporter->parsed, "B.pas;");
    ExpectCounts(ParseAll(project.get()), 0, 3, 0);
}

// A record whose stored unit does not read (cut short, or a length that
// claims more than the record holds) is a cache miss: the unit is parsed
// again from its source, its record replaced, and one warning names the
// cache file and the unit. The next run takes the new record.
TEST_F(UnitsInProjectParser, ADamagedRecordIsParsedAgainAndReplacedWithOneWarning) {
    // CutShort keeps the first half of the bytes, so reading runs out of data. LyingLengths keeps
    // the size but sets every byte to 0xFF, so a length read from it comes out far larger than the
    // record.
    const struct {
        const char* name;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"CutShort", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"LyingLengths", [](std::string bytes) { return std::string(bytes.size(), '\xff'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = Source(std::string(c.name) + "/A.pas", UnitText("A", "B"));
        const std::string b = Source(std::string(c.name) + "/B.pas", UnitText("B", "", "type TB = class end;"));
        const IntfPtr<IVessaroProject> project = Project({a, b});
        ExpectCounts(ParseAll(project.get()), 2, 0, 0);
        CacheTable& table = tables_.tblDelphiUnits;
        // Needed for more than the check: it puts the table on B's record, which the lines below
        // read and then edit in place.
        ASSERT_TRUE(Cached(b));
        // The undamaged bytes, kept to compare with the record that the repair writes.
        const std::string sound = table.BlobField("Interface")->GetBytes();
        table.Edit();
        table.BlobField("Interface")->SetBytes(c.damage(sound));
        table.Post();
        logger.warnings.clear();

        // Only B is parsed; A's record is untouched and stays good although the unit it uses had
        // to be read again.
        ExpectCounts(ParseAll(project.get()), 1, 1, 0);
        EXPECT_EQ(reporter->parsed, "B.pas;");
        EXPECT_NE(registry->FindClass("TB"), nullptr);
        // An ASSERT, because the next lines index the first warning.
        ASSERT_EQ(logger.warnings.size(), 1u);
        EXPECT_NE(logger.warnings[0].find(table.FileName()), std::string::npos) << logger.warnings[0];
        EXPECT_NE(logger.warnings[0].find("unit B;"), std::string::npos) << logger.warnings[0];
        // The parse in between may have moved the table, so the record is located again before its
        // bytes are read. Parsing the same source must store the same bytes as before the damage.
        ASSERT_TRUE(Cached(b));
        EXPECT_EQ(table.BlobField("Interface")->GetBytes(), sound);
        ExpectCounts(ParseAll(project.get()), 0, 2, 0);
    }
}

// A build's later loads (the unit structure, each topic file) go through
// parser settings of their own over the build's listings: they take each
// record its parse stored or found current without looking at the files
// again (a source changed while the build runs is the build record's to
// see). Settings over other listings, another build's, check in full.
TEST_F(UnitsInProjectParser, TheBuildsLaterLoadsTrustTheRecordsItsParseChecked) {
    const std::string a = Source("A.pas", UnitText("A", "B"));
    const std::string b = Source("B.pas", UnitText("B", "", "type TB = class end;"));
    const IntfPtr<IVessaroProject> project = Project({a, b});
    // The first round parses and stores both units, the second finds them in the same database.
    // Either way the parse must note the records as checked, since later loads rely on that and
    // not on how the unit was obtained.
    for (const bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache ? "taken from the cache" : "parsed and stored");
        // New listings and a new set of checked records in each round play the part of a new
        // build.
        const auto listings = std::make_shared<DirectoryListingCache>();
        const auto checked = std::make_shared<CheckedUnitRecords>();
        reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
        messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
        parser = IntfPtr<TQ4R_UnitsInProjectParser>(new TQ4R_UnitsInProjectParser(project.get(), &Cache(), listings, checked));
        registry = parser->Registry();
        ExpectCounts(parser->ParseAllUnits(messages, IntfPtr<IQ4XStatusReporter>(reporter.get())), fromCache ? 0 : 2,
                     fromCache ? 2 : 0, 0);
        EXPECT_EQ(checked->Count(), 2u);

        // B is now newer than its record. A full check would refuse the record, which is what
        // makes the two sets of settings below answer differently.
        SetFileSeconds(b, kSourceSeconds + 1);
        const IntfPtr<IqsDelphiParserSettings> later =
            MakeProjectParserSettings(*project, messages, registry, listings, checked).Full;
        // Loading succeeds in spite of the newer file, because these settings share both the
        // listings and the checked records with the parse.
        EXPECT_NE(Cache().LoadUnit(b, 7, false, *later), nullptr);
        EXPECT_NE(Cache().LoadUnit(a, 7, true, *later), nullptr);
        // The checked records are the same and only the listings differ, so B's null result shows
        // that the trust is tied to the listings of the build.
        const IntfPtr<IqsDelphiParserSettings> another =
            MakeProjectParserSettings(*project, messages, registry, std::make_shared<DirectoryListingCache>(), checked)
                .Full;
        EXPECT_EQ(Cache().LoadUnit(b, 7, false, *another), nullptr);
        // Sets the old time back, or the second round would parse B again instead of taking it
        // from the cache.
        SetFileSeconds(b, kSourceSeconds);
    }
}

TEST_F(UnitsInProjectParser, AChangeOfWhatAUnitWasReadFromParsesExactlyTheUnitsThatReadIt) {
    // A reads an include file that tests INCSYM, B tests X, C reads nothing
    // but its own file.
    struct Files {
        std::string a, b, c, include;
    };
    // Each row is one change and the units it must make stale. The names in parsed also give the
    // expected count. A null classNowThere means no class is looked up, and "incsym" is in lower
    // case to show that symbols are compared without regard to case.
    const struct {
        const char* name;
        std::vector<std::string> defines;
        int version;
        std::function<void(const Files&)> change;
        const char* parsed;
        const char* classNowThere;
        // The change leaves A reporting an error, so each run reads it.
        bool aReportsAnError = false;
    } cases[] = {
        {"Nothing", {}, 7, {}, "", nullptr},
        {"IncludeNewer", {}, 7, [](const Files& f) { SetFileSeconds(f.include, kSourceSeconds + 1); }, "A.pas;",
         nullptr},
        {"IncludeGone", {}, 7, [](const Files& f) { std::filesystem::remove(f.include); }, "A.pas;", nullptr, true},
        {"SymbolTestedByAUnit", {"X"}, 7, {}, "B.pas;", "TOnlyWithX"},
        {"SymbolTestedByAnInclude", {"incsym"}, 7, {}, "A.pas;", "TIncluded"},
        {"SymbolTestedByNone", {"Y"}, 7, {}, "", nullptr},
        {"DelphiVersion", {}, 6, {}, "A.pas;B.pas;C.pas;", nullptr},
        {"ParserSetting", {}, 7,
         [](const Files&) { VessaroSettings().SetGlobalProperty("HandleDBCSInDelphiComments", "1"); },
         "A.pas;B.pas;C.pas;", nullptr},
    };
    DefineGlobalSettings(System());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is global, so it is put back before every case. It must be in place before
        // the first parse, as the records remember the settings they were made with.
        VessaroSettings().SetGlobalProperty("HandleDBCSInDelphiComments", "0");
        const std::string dir = std::string(c.name) + "/";
        const Files files{
            Source(dir + "A.pas", "unit A;\ninterface\n{$I Shared.inc}\nimplementation\nend.\n"),
            Source(dir + "B.pas", "unit B;\ninterface\n{$IFDEF X}\ntype TOnlyWithX = class end;\n{$ENDIF}\n"
                                  "implementation\nend.\n"),
            Source(dir + "C.pas", UnitText("C", "", "type TC = class end;")),
            Source(dir + "Shared.inc", "{$IFDEF INCSYM}\ntype TIncluded = class end;\n{$ENDIF}\n")};
        const std::vector<std::string> units{files.a, files.b, files.c};
        ExpectCounts(ParseAll(Project(units).get()), 3, 0, 0);
        // Shows that all three records are good before the change, so whatever is parsed
        // afterwards is parsed because of it.
        ExpectCounts(ParseAll(Project(units).get()), 0, 3, 0);

        if (c.change) c.change(files);
        IntfPtr<IVessaroProject> changed(new TqsFileListProject(units, {}, c.defines, c.version));
        // Counts the semicolons, one per file name: "A.pas;B.pas;C.pas;" gives 3, so nothing is
        // left for the cache, and an empty string gives 0.
        const int reparsed = static_cast<int>(std::count(c.parsed, c.parsed + std::strlen(c.parsed), ';'));
        ExpectCounts(ParseAll(changed.get()), reparsed, 3 - reparsed, 0);
        EXPECT_EQ(reporter->parsed, c.parsed);
        if (c.classNowThere) {
            EXPECT_NE(registry->FindClass(c.classNowThere), nullptr);
        }
        const int again = c.aReportsAnError ? 1 : 0;
        // One more run without a change. The new records must fit the new defines, version and
        // settings, so nothing is parsed except a unit that reported an error, which is read on
        // every run.
        ExpectCounts(ParseAll(changed.get()), again, 3 - again, 0);
        EXPECT_EQ(reporter->parsed, c.aReportsAnError ? "A.pas;" : "");
    }
}

TEST_F(UnitsInProjectParser, AUnitIsParsedAgainWhenAUsedUnitAnswersItOtherwise) {
    // Child redeclares an event of Base's class and declares an event of a
    // type Base declares: what it is depends on Base.
    const std::string baseText =
        "type TPing = procedure(Sender: TObject) of object;\n  TDone = procedure of object;\n"
        "  TBase = class\n  published\n    property OnPing: TPing read FOnPing write FOnPing;\n  end;";
    // The first two rows change an answer Child was given, about the inherited OnPing or about the
    // type TDone, so Child is parsed again though its own file is the same. The third adds a class
    // that Child never asked for, and Child stays in the cache.
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* parsed;
        bool pingIsEvent, doneIsEvent;
    } cases[] = {
        {"AnInheritedEventBecomesAProperty", "property OnPing: TPing", "property OnPing: Integer",
         "Base.pas;Child.pas;", false, true},
        {"AnEventTypeBecomesAnotherType", "TDone = procedure of object", "TDone = Integer", "Base.pas;Child.pas;",
         true, false},
        {"SomethingElseOfTheUsedUnit", "TBase = class", "TOther = class end;\n  TBase = class", "Base.pas;", true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = std::string(c.name) + "/";
        const std::string base = Source(dir + "Base.pas", UnitText("Base", "", baseText));
        const std::string child =
            Source(dir + "Child.pas", UnitText("Child", "Base",
                                               "type TChild = class(TBase)\n  published\n    property OnPing;\n"
                                               "    property OnDone: TDone read FOnDone;\n  end;"));
        const IntfPtr<IVessaroProject> project = Project({child, base});
        ExpectCounts(ParseAll(project.get()), 2, 0, 0);
        ExpectCounts(ParseAll(project.get()), 0, 2, 0);

        std::string changed = baseText;
        // Replaces the first match only. The text in from must occur in baseText, because replace
        // throws when find returns npos.
        changed.replace(changed.find(c.from), std::strlen(c.from), c.to);
        WriteSource(dir + "Base.pas", UnitText("Base", "", changed), kSourceSeconds + 1);
        const int reparsed = static_cast<int>(std::count(c.parsed, c.parsed + std::strlen(c.parsed), ';'));
        ExpectCounts(ParseAll(project.get()), reparsed, 2 - reparsed, 0);
        EXPECT_EQ(reporter->parsed, c.parsed);
        const TOPascal_Class* type = registry->FindClass("TChild");
        ASSERT_NE(type, nullptr);
        for (const auto& [property, event] : {std::pair{"OnPing", c.pingIsEvent}, std::pair{"OnDone", c.doneIsEvent}}) {
            // Starts as the opposite of the expected answer, so the check passes only if the call
            // really sets it.
            bool isEvent = !event;
            EXPECT_NE(type->FindPropertyOrEvent(property, true, isEvent), nullptr) << property;
            EXPECT_EQ(isEvent, event) << property;
        }
        ExpectCounts(ParseAll(project.get()), 0, 2, 0);
    }
}

TEST_F(UnitsInProjectParser, ASecondEditWithinTheSameSecondIsSeen) {
    // The second edit keeps the size and the whole second of the first.
    const struct {
        const char* name;
        bool include;
    } cases[] = {{"TheSource", false}, {"AnIncludeFile", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = std::string(c.name) + "/";
        const std::string unitText = "unit A;\ninterface\n{$I Types.inc}\n";
        const std::string a = Source(dir + "A.pas", unitText + "type TFirst = class end;\nimplementation\nend.\n");
        const std::string include = Source(dir + "Types.inc", "type TIncA = class end;\n");
        // The listed unit includes Types.inc, so a change of either file must make this one record
        // stale.
        const IntfPtr<IVessaroProject> project = Project({a});
        ExpectCounts(ParseAll(project.get()), 1, 0, 0);
        // The new text has exactly the length of the old one: TOther for TFirst, TIncB for TIncA.
        // A check of the size would see no difference.
        if (c.include)
            WriteSource(dir + "Types.inc", "type TIncB = class end;\n", kSourceSeconds);
        else
            WriteSource(dir + "A.pas", unitText + "type TOther = class end;\nimplementation\nend.\n", kSourceSeconds);
        // The whole second is the same as before; only the last argument, the part below the
        // second, sets the two versions apart.
        SetFileSeconds(c.include ? include : a, kSourceSeconds, 400000000);
        ExpectCounts(ParseAll(project.get()), 1, 0, 0);
        EXPECT_NE(registry->FindClass(c.include ? "TIncB" : "TOther"), nullptr);
        ExpectCounts(ParseAll(project.get()), 0, 1, 0);
    }
}

TEST_F(UnitsInProjectParser, EachDelphiVersionKeepsRecordsOfItsOwn) {
    const std::string a = Source("A.pas", UnitText("A", ""));
    ExpectCounts(ParseAll(Project({a}).get()), 1, 0, 0);
    IntfPtr<IVessaroProject> older(new TqsFileListProject({a}, {}, {}, 6));
    ExpectCounts(ParseAll(older.get()), 1, 0, 0);
    // Going back to version 7 finds its record still there, so parsing for version 6 added a
    // record and did not overwrite the other.
    ExpectCounts(ParseAll(Project({a}).get()), 0, 1, 0);
    ExpectCounts(ParseAll(older.get()), 0, 1, 0);
}

TEST_F(UnitsInProjectParser, ASourceThatIsGoneIsNotTakenFromTheCache) {
    const std::string a = Source("A.pas", UnitText("A", ""));
    IntfPtr<IVessaroProject> project = Project({a});
    ExpectCounts(ParseAll(project.get()), 1, 0, 0);
    std::filesystem::remove(a);
    // The record of the first run is still stored, but a unit without its source counts as failed
    // and not as taken from the cache.
    ExpectCounts(ParseAll(project.get()), 0, 0, 1);
    ASSERT_EQ(messages->Count(), 1);
    EXPECT_EQ(messages->GetMessage(0)->GetText(),
              "Failed to open or create file " + a + ": No such file or directory");
    EXPECT_EQ(messages->GetMessage(0)->GetKind(), kMessageError);
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(), a);
    // The error is the one word about the unit.
    EXPECT_EQ(logger.warnings, std::vector<std::string>{});
}

TEST_F(UnitsInProjectParser, ASourceChangedWhileItIsParsedIsNotStored) {
    const std::string a = Source("A.pas", UnitText("A", ""));
    IntfPtr<IVessaroProject> project = Project({a});
    // Done by hand instead of through ParseAll, which makes a new reporter and would leave no
    // chance to set the callback first.
    reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
    reporter->onParsing = [&](const std::string& text) {
        // Rewrites the file once its path appears as the status, that is, while the parser is busy
        // with it. The later time and the different size both tell the parser that the text it
        // read may no longer match the file.
        if (text == a) WriteSource("A.pas", UnitText("A", "", "type TLater = class end;"), kSourceSeconds + 60);
    };
    IntfPtr<TQ4R_UnitsInProjectParser> first(new TQ4R_UnitsInProjectParser(project.get(), &Cache()));
    ExpectCounts(first->ParseAllUnits(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
                                      IntfPtr<IQ4XStatusReporter>(reporter.get())),
                 1, 0, 0);
    // The unit counts as parsed for this run but leaves no record. A record here could pair the
    // old declarations with the new file time and be taken as current from then on.
    EXPECT_FALSE(Cached(a));
    ExpectCounts(ParseAll(project.get()), 1, 0, 0);
    EXPECT_NE(registry->FindClass("TLater"), nullptr);
    EXPECT_TRUE(Cached(a));
}

// What a parse reported: each message of the build's list as
// "<kind> <text>", then each user warning of the log.
std::vector<std::string> Reported(IqsProcessingMessages& messages, RecordingLogger& logger) {
    std::vector<std::string> reported;
    for (int i = 0; i < messages.Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages.GetMessage(i);
        // The kind goes in front of the text, so a message that keeps its words but turns from a
        // warning into an error makes the comparison fail.
        reported.push_back(std::to_string(message->GetKind()) + " " + message->GetText());
    }
    for (const std::string& warning : logger.warnings) reported.push_back("log " + warning);
    // Emptied so that the next call reports its own run alone. The message list needs no such
    // step, as ParseAll makes a new one.
    logger.warnings.clear();
    return reported;
}

TEST_F(UnitsInProjectParser, AUnitWhoseParseReportedProblemsReportsThemOnEveryRun) {
    // In each row the parser gets through the unit in spite of the problem, so it counts as
    // parsed. That sets these apart from sources that fail, which get no record at all.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a doc comment's markup error",
         UnitText("Problem", "", "{** Sums a &x and b. }\nprocedure Sum;")},
        {"an include file that is missing",
         UnitText("Problem", "", "{$I Missing.inc}\nprocedure Sum;")},
        {"a conditional left open",
         "unit Problem;\ninterface\n{$IFDEF NEVER}\nprocedure Sum;\nimplementation\nend.\n"},
        {"an ancestor chain that returns to itself",
         UnitText("Problem", "",
                  "type\n  TA = class(TB) end;\n  TB = class(TA) end;\n"
                  "  TC = class(TA)\n  published\n    property P;\n  end;")},
        {"an illegal character the parse reads past",
         "unit Problem;\ninterface\nprocedure Sum;\nimplementation\nprocedure Sum;\nbegin\n  Sum ` ;\nend;\nend.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = Source(std::string(c.name) + "/Problem.pas", c.text);
        const std::string clean = Source(std::string(c.name) + "/Clean.pas", UnitText("Clean", ""));
        IntfPtr<IVessaroProject> project = Project({problem, clean});
        logger.warnings.clear();
        ExpectCounts(ParseAll(project.get()), 2, 0, 0);
        const std::vector<std::string> first = Reported(*messages, logger);
        // Guards the comparisons below: if the first run reported nothing, later silent runs would
        // be equal to it.
        EXPECT_FALSE(first.empty());
        // The unit is stored for the build's later steps all the same.
        EXPECT_TRUE(Cached(problem));
        // Two further runs, because the second one stores the unit again; the third shows that
        // this new record is not mistaken for one without problems.
        for (int run = 2; run <= 3; ++run) {
            // The clean unit comes from the cache; the other is read again
            // and says what it said the first time.
            ExpectCounts(ParseAll(project.get()), 1, 1, 0);
            EXPECT_EQ(reporter->parsed, "Problem.pas;") << "run " << run;
            EXPECT_EQ(Reported(*messages, logger), first) << "run " << run;
        }
    }
}

// Units parsed ahead on work threads give what one thread gives: the files
// read in the same order, the same warnings, messages, records and answers
// across units, also for units listed before those they ask of (a parse
// made ahead may have asked too early) and units whose parse reports.
TEST_F(UnitsInProjectParser, OneThreadAndManyParseAlike) {
    std::vector<std::string> files;
    const std::string eventsOfBase =
        "type TPing = procedure(Sender: TObject) of object;\n  TDone = procedure of object;\n"
        "  TBase = class(TLibBase)\n  published\n    property OnPing: TPing read FOnPing write FOnPing;\n  end;";
    // Child comes first and needs Base, which is listed near the end, and through it TLibBase from
    // the search path. Its bare redeclarations of OnPing and OnLib have no type of their own, so
    // whether they are events can only be answered by those units.
    files.push_back(Source("Child.pas", UnitText("Child", "Base",
                                                 "type TChild = class(TBase)\n  published\n    property OnPing;\n"
                                                 "    property OnDone: TDone read FOnDone;\n"
                                                 "    property OnLib;\n  end;")));
    // U0, U3, U6 and U9 have no uses clause although they name TChild as ancestor; the other eight
    // use Child. Both kinds of unit must come out the same whatever the number of threads.
    for (int i = 0; i < 12; ++i)
        files.push_back(Source("U" + std::to_string(i) + ".pas",
                               UnitText("U" + std::to_string(i), i % 3 ? "Child" : "",
                                        "type TU" + std::to_string(i) +
                                            " = class(TChild)\n  published\n    property OnPing;\n"
                                            "    property OnEnd: TDone read FOnEnd;\n  end;")));
    files.push_back(Source("Problem.pas", UnitText("Problem", "", "{** Sums a &x and b. }\nprocedure Sum;")));
    files.push_back(Source("Base.pas", UnitText("Base", "Lib", eventsOfBase)));
    // Bad breaks off in its uses clause and Cut ends inside a procedure body, so both fail, and
    // their messages must keep their place in the list too.
    files.push_back(Source("Bad.pas", "unit Bad;\ninterface\nuses A B;\nimplementation\nend.\n"));
    files.push_back(Source("Cut.pas", "unit Cut;\ninterface\nimplementation\nprocedure P;\nbegin\n"));
    Source("lib/Lib.pas", UnitText("Lib", "",
                                   "type TLibEvent = procedure of object;\n  TLibBase = class\n  published\n"
                                   "    property OnLib: TLibEvent read FOnLib;\n  end;"));
    // Everything that must not depend on the number of threads. The defaulted comparison takes in
    // each field, so a new field is compared without further code.
    struct Outcome {
        std::vector<int> counts;
        std::string parsed;
        std::vector<std::string> reported;
        std::vector<std::string> records;
        std::vector<bool> events;
        bool operator==(const Outcome&) const = default;
    };
    // Each thread count parses for a Delphi version of its own: a cold cache.
    auto parse = [&](int threads, int version) {
        SetWorkThreadCount(threads);
        logger.warnings.clear();
        const IntfPtr<IVessaroProject> project(new TqsFileListProject(files, {SourceDir() + "/lib"}, {}, version));
        Outcome outcome;
        // Two runs, the first on an empty cache and the second on what the first stored. A record
        // that was stored wrongly would show in the second.
        for (int run = 0; run < 2; ++run) {
            const UnitsInProjectCounts counts = ParseAll(project.get());
            outcome.counts.insert(outcome.counts.end(), {counts.Parsed, counts.FromCache, counts.Failed});
            outcome.parsed += reporter->parsed + "|";
        }
        // Holds the messages of the second run, whose list replaced the first one's, but the
        // warnings of both runs, as the log is cleared only before the loop.
        outcome.reported = Reported(*messages, logger);
        // Compares the stored bytes and not just whether a record exists. A file without a record,
        // such as one that failed, contributes "none".
        for (const std::string& file : files)
            outcome.records.push_back(L0Dataset_Q4RLocateUnitAndDelphiVersion(&tables_.tblDelphiUnits, file, version)
                                          ? tables_.tblDelphiUnits.AsString("ParseInputs") + "|" +
                                                tables_.tblDelphiUnits.BlobField("Interface")->GetBytes() + "|" +
                                                tables_.tblDelphiUnits.BlobField("Implementation")->GetBytes()
                                          : "none");
        for (const char* type : {"TChild", "TU1", "TU5"}) {
            const TOPascal_Class* found = registry->FindClass(type);
            for (const char* property : {"OnPing", "OnDone", "OnEnd", "OnLib"}) {
                bool isEvent = false;
                // One answer per class and property. It is false alike for a missing class, a
                // missing property and a property that is no event.
                outcome.events.push_back(found && found->FindPropertyOrEvent(property, true, isEvent) && isEvent);
            }
        }
        // The count is not tied to this parser or project, so it is set back here before anything
        // else runs.
        SetWorkThreadCount(0);
        return outcome;
    };
    const Outcome oneThread = parse(1, 7);
    // There are 17 files: Child, twelve U units, Problem, Base, Bad and Cut. The first run parses
    // 15 and two fail. In the second, Problem is parsed again because it reported something, 14
    // come from the cache and the same two fail.
    EXPECT_EQ(oneThread.counts, (std::vector<int>{15, 0, 2, 1, 14, 2}));
    // Makes sure that some property was recognised as an event; otherwise the outcomes could agree
    // simply by all being false.
    EXPECT_NE(std::find(oneThread.events.begin(), oneThread.events.end(), true), oneThread.events.end());
    // Three rounds with eight threads, since a slip in the order of the threads need not show in a
    // single one.
    for (int version = 8; version < 11; ++version) {
        SCOPED_TRACE(version);
        EXPECT_EQ(parse(8, version), oneThread);
    }
}

// The units the cache gives are checked and read on work threads ahead of
// the parse: what the parse takes and reports, the files it tells the
// build's file log and the records it leaves checked are those of one
// thread, with a changed source (the one the last build's record names), a
// changed include file and a damaged record among them.
TEST_F(UnitsInProjectParser, UnitsTheCacheGivesReadAheadAreTakenAsOnOneThread) {
    // Plays the build's file log: it collects the paths it is told and, when asked what changed
    // since the last build, always names the one file it was made with.
    class NoteList final : public BuildFileLog {
    public:
        explicit NoteList(std::string changed) : changed_(std::move(changed)) {}
        void Note(BuildFileUse, std::string_view path) override { paths.emplace_back(path); }
        std::optional<std::vector<std::string>> UnitInputsChangedSinceLastRecord() const override {
            return std::vector<std::string>{changed_};
        }
        std::vector<std::string> paths;

    private:
        std::string changed_;
    };
    // D uses C and C uses B, so damage to C's record lies between two good ones. E includes a file
    // that stays as it is, and F one that will change.
    const std::string a = Source("A.pas", UnitText("A", "", "type TA = class end;"));
    const std::string b = Source("B.pas", UnitText("B", "", "type TB = class end;"));
    const std::string c = Source("C.pas", UnitText("C", "B", "type TC = class(TB) end;"));
    const std::string d = Source("D.pas", UnitText("D", "C", "type TD = class end;"));
    const std::string e = Source("E.pas", "unit E;\ninterface\n{$I Kept.inc}\nimplementation\nend.\n");
    const std::string f = Source("F.pas", "unit F;\ninterface\n{$I Shared.inc}\nimplementation\nend.\n");
    const std::string kept = Source("Kept.inc", "type TKept = class end;\n");
    const std::string shared = Source("Shared.inc", "type TShared = class end;\n");
    const std::vector<std::string> files{a, b, c, d, e, f};
    struct Outcome {
        std::vector<int> counts;
        std::string parsed;
        std::vector<std::string> warnings;
        std::vector<std::string> notes;
        std::vector<bool> storedUnitKept;
        std::vector<std::string> loadedLater;
        bool operator==(const Outcome&) const = default;
    };
    // Each run parses for a Delphi version of its own: a cold cache, then a
    // parse after A and Shared.inc changed and C's record was damaged.
    int version = 0;
    auto run = [&](int threads, bool withChecked, bool loadLater) {
        // The version also serves as a clock: run n moves the changed files to kSourceSeconds + n,
        // one second past the time they had when its first parse stored them. Two runs with the
        // same number would share records and find nothing changed.
        ++version;
        const IntfPtr<IVessaroProject> project(new TqsFileListProject(files, {}, {}, version));
        const auto listings = std::make_shared<DirectoryListingCache>();
        auto parse = [&](const std::shared_ptr<CheckedUnitRecords>& checked) {
            reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
            messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
            parser = IntfPtr<TQ4R_UnitsInProjectParser>(
                new TQ4R_UnitsInProjectParser(project.get(), &Cache(), listings, checked));
            registry = parser->Registry();
            return parser->ParseAllUnits(messages, IntfPtr<IQ4XStatusReporter>(reporter.get()));
        };
        SetWorkThreadCount(threads);
        // Fills the cache for this version with all six units; no checked records are handed in
        // for this parse.
        ExpectCounts(parse(nullptr), 6, 0, 0);
        Cache();
        // Cached() looks for version 7 only, so the locate function is called directly. It also
        // puts the table on C's record for the edit below.
        EXPECT_TRUE(L0Dataset_Q4RLocateUnitAndDelphiVersion(&tables_.tblDelphiUnits, c, version));
        const std::string stored = tables_.tblDelphiUnits.BlobField("Interface")->GetBytes();
        tables_.tblDelphiUnits.Edit();
        tables_.tblDelphiUnits.BlobField("Interface")->SetBytes(stored.substr(0, stored.size() / 2));
        tables_.tblDelphiUnits.Post();
        SetFileSeconds(a, kSourceSeconds + version);
        SetFileSeconds(shared, kSourceSeconds + version);
        logger.warnings.clear();
        const auto checked = withChecked ? std::make_shared<CheckedUnitRecords>() : nullptr;
        NoteList notes(a);
        Outcome outcome;
        {
            // The log is in force just for this block, so the notes hold nothing of the first
            // parse or of the loads further down.
            const BuildFileLogScope noting(notes);
            const UnitsInProjectCounts counts = parse(checked);
            outcome.counts = {counts.Parsed, counts.FromCache, counts.Failed};
        }
        SetWorkThreadCount(0);
        outcome.parsed = reporter->parsed;
        outcome.warnings = logger.warnings;
        // Work threads may note files in another order or note one twice, so the list is sorted
        // and freed of duplicates before it is compared. The binary searches in the caller need it
        // sorted as well.
        std::sort(notes.paths.begin(), notes.paths.end());
        notes.paths.erase(std::unique(notes.paths.begin(), notes.paths.end()), notes.paths.end());
        outcome.notes = notes.paths;
        if (checked) {
            // Built over the same listings and checked records as the parse. With others, the
            // loads below would not meet what the parse left behind.
            const IntfPtr<IqsDelphiParserSettings> settings =
                MakeProjectParserSettings(*project, messages, registry, listings, checked).Full;
            const std::string fingerprint = ParseSettingsFingerprint(*settings);
            // The build's next load of each unit, or what the parse kept for
            // it: the one takes what the other looks at.
            for (const std::string& file : files)
                if (loadLater) {
                    const std::unique_ptr<TOPascal_Unit> unit = Cache().LoadUnit(file, version, false, *settings);
                    outcome.loadedLater.push_back(unit ? model_testing::Stored(*unit) : "none");
                } else {
                    // What is kept is the record's own form, whether the
                    // parse took the unit from the cache or stored it.
                    const std::optional<std::string> form = checked->TakeStoredUnit(file, version, fingerprint);
                    Cache();
                    // The form is tested before it is read, and the locate call puts the table on
                    // the record whose bytes it is compared with. A missing form or record gives
                    // false.
                    outcome.storedUnitKept.push_back(
                        form && L0Dataset_Q4RLocateUnitAndDelphiVersion(&tables_.tblDelphiUnits, file, version) &&
                        *form == tables_.tblDelphiUnits.BlobField("Interface")->GetBytes());
                }
        }
        return outcome;
    };
    for (const auto& [withChecked, loadLater] : {std::pair{false, false}, {true, false}, {true, true}}) {
        SCOPED_TRACE(withChecked ? (loadLater ? "checked records, loaded later" : "checked records") : "without");
        const Outcome oneThread = run(1, withChecked, loadLater);
        // A has a newer source, F a newer include file and C a damaged record, so three are
        // parsed. B, D and E come from the cache; D stays good because C, parsed again from the
        // same source, still answers it alike.
        EXPECT_EQ(oneThread.counts, (std::vector<int>{3, 3, 0}));
        EXPECT_EQ(oneThread.parsed, "A.pas;C.pas;F.pas;");
        ASSERT_EQ(oneThread.warnings.size(), 1u);
        EXPECT_NE(oneThread.warnings[0].find("damaged record of the unit C"), std::string::npos);
        // These files were not parsed, yet the log has to hear of them, Kept.inc included.
        // Otherwise the build's record would miss files its output depends on.
        for (const std::string& file : {b, d, e, kept})
            EXPECT_TRUE(std::binary_search(oneThread.notes.begin(), oneThread.notes.end(), file)) << file;
        if (withChecked && !loadLater)
            EXPECT_EQ(oneThread.storedUnitKept, std::vector<bool>(files.size(), true));
        // No load may fail, not even for A, C and F, whose records were replaced during the parse.
        if (loadLater) EXPECT_EQ(std::count(oneThread.loadedLater.begin(), oneThread.loadedLater.end(), "none"), 0);
        EXPECT_EQ(run(8, withChecked, loadLater), oneThread);
    }
}

// With work threads a cold parse reads each unit's record once, ahead: a
// unit none was found of is parsed without a second look, which would wait
// for the units stored beside.
TEST_F(UnitsInProjectParser, ACachedRecordIsLookedForOnceWithWorkThreads) {
    // Counts the look-ups by noting the file name and then passing the call on, so the parser
    // still gets real answers.
    class LookUps final : public TQ4RDelphiUnitsDatabase {
    public:
        using TQ4RDelphiUnitsDatabase::TQ4RDelphiUnitsDatabase;
        std::optional<StoredCleanRecord> ReadCleanRecord(const std::string& fileName, int delphiVersion) override {
            files.push_back(ExtractFileName(fileName));
            return TQ4RDelphiUnitsDatabase::ReadCleanRecord(fileName, delphiVersion);
        }
        std::vector<std::string> files;
    };
    std::vector<std::string> files;
    // B, C and D all use A, so A is wanted several times during the parse, which is where a second
    // look at its record could slip in.
    for (const char* name : {"A", "B", "C", "D"})
        files.push_back(Source(std::string(name) + ".pas", UnitText(name, name[0] == 'A' ? "" : "A")));
    // A database of its own, but over the same providers as the fixture's, so Cached() below sees
    // the records stored through this one.
    const IntfPtr<LookUps> cache(new LookUps(*providers_));
    const IntfPtr<IVessaroProject> project = Project(files);
    SetWorkThreadCount(4);
    reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
    messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
    parser = IntfPtr<TQ4R_UnitsInProjectParser>(new TQ4R_UnitsInProjectParser(project.get(), cache.get()));
    const UnitsInProjectCounts counts = parser->ParseAllUnits(messages, IntfPtr<IQ4XStatusReporter>(reporter.get()));
    SetWorkThreadCount(0);
    ExpectCounts(counts, 4, 0, 0);
    // The order of the look-ups is left open. What counts is that the sorted list has each name
    // exactly once.
    std::sort(cache->files.begin(), cache->files.end());
    EXPECT_EQ(cache->files, (std::vector<std::string>{"A.pas", "B.pas", "C.pas", "D.pas"}));
    for (const std::string& file : files) EXPECT_TRUE(Cached(file)) << file;
}

// Two projects, so the units never meet in one registry; what they share is the cache. A record
// found by unit name alone would give one project the other's class, so the full file name has to
// be part of what identifies it.
TEST_F(UnitsInProjectParser, SameNamedUnitsOfTwoDirectoriesStayApart) {
    const std::string first = Source("One/Utils.pas", UnitText("Utils", "", "type TFromOne = class end;"));
    const std::string second = Source("Two/Utils.pas", UnitText("Utils", "", "type TFromTwo = class end;"));
    ExpectCounts(ParseAll(Project({first}).get()), 1, 0, 0);
    ExpectCounts(ParseAll(Project({second}).get()), 1, 0, 0);
    ExpectCounts(ParseAll(Project({first}).get()), 0, 1, 0);
    EXPECT_NE(registry->FindClass("TFromOne"), nullptr);
    EXPECT_EQ(registry->FindClass("TFromTwo"), nullptr);
    ExpectCounts(ParseAll(Project({second}).get()), 0, 1, 0);
    EXPECT_NE(registry->FindClass("TFromTwo"), nullptr);
    EXPECT_EQ(registry->FindClass("TFromOne"), nullptr);
}

TEST_F(UnitsInProjectParser, AUsersBreakStopsBetweenUnits) {
    const std::string a = Source("A.pas", UnitText("A", "", "type TPing = procedure of object;"));
    const std::string b = Source("B.pas", UnitText("B", ""));
    IntfPtr<IVessaroProject> project = Project({a, b});
    reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
    // The break is asked for while A is being read. A is still finished and stored, and the
    // exception comes before B is begun.
    reporter->breakAt = "A.pas";
    IntfPtr<TQ4R_UnitsInProjectParser> breaking(new TQ4R_UnitsInProjectParser(project.get(), &Cache()));
    EXPECT_THROW(breaking->ParseAllUnits(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
                                         IntfPtr<IQ4XStatusReporter>(reporter.get())),
                 EQSBreak);
    EXPECT_EQ(reporter->parsed, "A.pas;");
    EXPECT_TRUE(Cached(a));
    EXPECT_FALSE(Cached(b));
    EXPECT_EQ(reporter->lastText, "");
    // The outer task is ended but not marked as succeeded, and the status text is cleared even
    // though the parse leaves by an exception.
    EXPECT_EQ(logger.tasks, "begin;end;");
    // The registry outlives the broken parse with what was parsed before.
    IntfPtr<IqsEventTypeProvider> provider(breaking->Registry().get());
    // Drops the parser; the provider keeps the registry alive, and the event type of A, finished
    // before the break, is still found.
    breaking.reset();
    EXPECT_NE(provider->FindEventType("TPing"), nullptr);
}

TEST_F(UnitsInProjectParser, SourceErrorsGoToTheBuildsMessagesOnce) {
    // The comma between A and B is missing, so the parser meets B where a semicolon should end the
    // clause. The unit fails, gets no record and is named in the messages but not in the log as
    // well.
    const std::string bad = Source("Bad.pas", "unit Bad;\ninterface\nuses A B;\nimplementation\nend.\n");
    const std::string good = Source("Good.pas", UnitText("Good", ""));
    ExpectCounts(ParseAll(Project({bad, good}).get()), 1, 0, 1);
    ASSERT_EQ(messages->Count(), 1);
    EXPECT_EQ(messages->GetMessage(0)->GetText(), "';' expected, 'B' found.");
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(), bad);
    EXPECT_FALSE(Cached(bad));
    EXPECT_EQ(logger.warnings, std::vector<std::string>{});
}

TEST_F(UnitsInProjectParser, AUnitTheParserGivesUpOnFailsAndTheProjectGoesOn) {
    const std::string cut = Source("Cut.pas", "unit Cut;\ninterface\nimplementation\nprocedure P;\nbegin\n");
    const std::string good = Source("Good.pas", UnitText("Good", "", "type TGood = class end;"));
    ExpectCounts(ParseAll(Project({cut, good}).get()), 1, 0, 1);
    ASSERT_GE(messages->Count(), 1);
    // Looks at the last message, as other messages may come before the one that ends the parse of
    // the unit.
    EXPECT_EQ(messages->GetMessage(messages->Count() - 1)->GetKind(), kMessageError);
    EXPECT_EQ(messages->GetMessage(messages->Count() - 1)->GetSourceInfo()->GetName(), cut);
    EXPECT_FALSE(Cached(cut));
    EXPECT_NE(registry->FindClass("TGood"), nullptr);
}

// Lists whose stored form counts in 16 bits: a unit beyond one fails whole
// with an error naming it and the limit; one at the limit is kept whole.
TEST_F(UnitsInProjectParser, AUnitTooLargeForItsStoredFormFailsNamingTheLimit) {
    // Builds that many constants, named from C0 upwards: 65535 of them end with C65534.
    const auto constants = [](int count) {
        std::string text = "const\n";
        for (int i = 0; i < count; ++i) text += "  C" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
        return text;
    };
    // 65535 is the largest number 16 bits can hold. Full sits exactly on it and must survive,
    // while 70000 would come back as 4464 if the count were merely cut to 16 bits.
    const std::string big = Source("Big.pas", UnitText("Big", "", constants(70000)));
    const std::string full = Source("Full.pas", UnitText("Full", "", constants(65535)));
    ExpectCounts(ParseAll(Project({big, full}).get()), 1, 0, 1);
    ASSERT_EQ(messages->Count(), 1);
    EXPECT_EQ(messages->GetMessage(0)->GetText(),
              "The unit Big declares 70000 constants; a unit can hold at most 65535 of each kind, so it is not "
              "documented.");
    EXPECT_EQ(messages->GetMessage(0)->GetKind(), kMessageError);
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(), big);
    EXPECT_FALSE(Cached(big));
    EXPECT_TRUE(Cached(full));
    // The full unit reads back from the cache; the other fails again.
    ExpectCounts(ParseAll(Project({big, full}).get()), 0, 1, 1);
    EXPECT_EQ(messages->Count(), 1);
}

// An application whose services hold a message viewer that prints to a
// stream.
struct ViewerApplication : TInterfacedObject, IqsApplication {
    // The one part of the application that does anything here; the remaining methods are stubs
    // that register nothing and return null.
    IntfPtr<IqsServices> services{new TqsServices};
    IntfPtr<IqsServices> GetServices() override { return services; }
    void RegisterAddIn(IqsAddInContainer*, const TGUID&, IntfPtr<IInterface>, bool) override {}
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return nullptr; }
};

class ParseOneUnitOfProjectTest : public UnitsInProjectParser {
protected:
    // The viewer is registered before the application is made the global one, so no code can find
    // an application that lacks it. The reporter is made here because these tests do not go
    // through ParseAll.
    void SetUp() override {
        UnitsInProjectParser::SetUp();
        app_ = IntfPtr<ViewerApplication>(new ViewerApplication);
        viewer_ = IntfPtr<IqsMessageViewer>(new HeadlessMessageViewer(&shown));
        app_->services->Register(kMessageViewerServiceID, IntfPtr<IInterface>(viewer_.get()));
        TheApp() = IntfPtr<IqsApplication>(app_.get());
        reporter = IntfPtr<RecordingReporter>(new RecordingReporter);
    }
    void TearDown() override {
        // The application is global, so it is let go before the rest of the fixture is taken down
        // and does not reach the next test.
        TheApp().reset();
        UnitsInProjectParser::TearDown();
    }
    // The caller owns the unit. Null means that the source had an error, which then went to the
    // message viewer.
    std::unique_ptr<TOPascal_Unit> ParseOne(IVessaroProject* project, const std::string& fileName) {
        return ParseOneUnitOfProject(project, fileName, IntfPtr<IQ4XStatusReporter>(reporter.get()));
    }

    // The viewer writes to this stream through a plain pointer. It is declared before app_ and
    // viewer_, so it is destroyed after both.
    std::ostringstream shown;

private:
    IntfPtr<ViewerApplication> app_;
    IntfPtr<IqsMessageViewer> viewer_;
};

TEST_F(ParseOneUnitOfProjectTest, ReadsTheUnitAfterItsDependenciesWithoutBodiesOrStoring) {
    Source("Base.pas", UnitText("Base", "", "type TBase = class end;"));
    const std::string derived = Source(
        "Derived.pas", "unit Derived;\ninterface\nuses Base;\ntype\n  {** The thing. }\n  TDerived = class(TBase)\n"
                       "    procedure Run;\n  end;\nimplementation\nprocedure TDerived.Run;\nbegin\nend;\nend.\n");
    // Base is not listed; it is found through the search path, and it has to be read first for
    // TDerived to have its ancestor.
    IntfPtr<IVessaroProject> project = Project({derived}, {SourceDir()});
    std::unique_ptr<TOPascal_Unit> unit = ParseOne(project.get(), derived);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Name, "Derived");
    // The source has a method body and a doc comment, so the null results show that both were left
    // out and not that there was nothing to read.
    EXPECT_EQ(unit->Implementation(), nullptr);
    ASSERT_NE(unit->FindClass("TDerived"), nullptr);
    EXPECT_EQ(unit->FindClass("TDerived")->DocTags(), nullptr);
    EXPECT_EQ(reporter->parsed, "Base.pas;Derived.pas;");
    EXPECT_FALSE(Cached(derived));
    EXPECT_EQ(shown.str(), "");
}

TEST_F(ParseOneUnitOfProjectTest, ErrorsAreShownInTheMessageViewer) {
    const std::string bad = Source("Bad.pas", "unit Bad;\ninterface\ntype TBad = class(\nimplementation\nend.\n");
    // An error in the source gives null and a line in the viewer. A missing project, in the next
    // test, throws instead.
    EXPECT_EQ(ParseOne(Project({bad}).get(), bad), nullptr);
    EXPECT_EQ(shown.str(), "2 3:0 Factor in Expression expected\n");
}

TEST_F(ParseOneUnitOfProjectTest, AProjectMustBeGiven) {
    EXPECT_THROW(ParseOne(nullptr, "A.pas"), Exception);
}

// A unit Shapes declaring the class TShape and the event type TPaintEvent.
std::unique_ptr<TOPascal_Unit> ShapesUnit() {
    auto unit = std::make_unique<TOPascal_Unit>();
    unit->Name = "Shapes";
    // The class gets its name from AddClass, while the event type has to be given its own before
    // it is handed over. After the move eventType is empty and the unit owns the object.
    unit->AddClass("TShape", std::make_unique<TOPascal_Class>());
    auto eventType = std::make_unique<TOPascal_EventType>();
    eventType->Name = "TPaintEvent";
    unit->AddEventType(std::move(eventType));
    return unit;
}

TEST(ExternalLibraryUnit, KeepsTheOutlineAndReleasesAllButTheEventTypes) {
    std::unique_ptr<TOPascal_Unit> unit = ShapesUnit();
    unit->AddInterfaceUse("Graphics");
    // Takes the parsed unit over, so unit is null from here on and the declarations are reached
    // through the outline.
    TqsExternalLibraryUnit outline(std::move(unit));
    EXPECT_EQ(outline.GetName(), "Shapes");
    EXPECT_EQ(outline.ClassCount(), 1);
    EXPECT_EQ(outline.EventTypeCount(), 1);
    ASSERT_NE(outline.InterfaceUseNames(), nullptr);
    ASSERT_EQ(outline.InterfaceUseNames()->Count(), 1);
    EXPECT_EQ(outline.InterfaceUseNames()->Strings(0), "Graphics");
    // Classes and uses go, the event types stay. Afterwards InterfaceUseNames() is null and not an
    // empty list, so callers have to test it before counting.
    outline.ReleaseOutline();
    EXPECT_EQ(outline.ClassCount(), 0);
    EXPECT_EQ(outline.InterfaceUseNames(), nullptr);
    EXPECT_EQ(outline.EventTypeCount(), 1);
}

// What a build frees beside its thread: the taken outline holds the lists
// and the method groups the classes dropped, and the unit is as released.
TEST(ExternalLibraryUnit, ATakenOutlineHoldsTheListsAndTheClassesDroppedMethodGroups) {
    std::unique_ptr<TOPascal_Unit> unit = ShapesUnit();
    unit->AddInterfaceUse("Graphics");
    // A plain pointer into the unit, used only until the unit is moved into the outline below.
    TOPascal_Class* shape = unit->GetClass(0);
    shape->AddMethod("Draw", std::make_unique<TOPascal_Method>());
    shape->AddMethod("Move", std::make_unique<TOPascal_Method>());
    TqsExternalLibraryUnit outline(std::move(unit));
    // The method groups are dropped when the outline is made, not when it is taken. They are set
    // aside at that point, which is why the taken outline can still hand them over.
    EXPECT_EQ(outline.GetClass(0)->MethodGroupCount(), 0);
    TqsExternalLibraryUnit::Outline taken = outline.TakeOutline();
    EXPECT_EQ(outline.ClassCount(), 0);
    EXPECT_EQ(outline.InterfaceUseNames(), nullptr);
    EXPECT_EQ(outline.EventTypeCount(), 1);
    EXPECT_EQ(ListCount(taken.classes.get()), 1);
    ASSERT_NE(taken.interfaceUseNames, nullptr);
    EXPECT_EQ(taken.interfaceUseNames->Strings(0), "Graphics");
    // One entry for the single class, holding its two groups, Draw and Move. Freeing taken is what
    // frees them, wherever the caller does so.
    ASSERT_EQ(taken.droppedMethodGroups.size(), 1u);
    EXPECT_EQ(ListCount(taken.droppedMethodGroups[0].get()), 2);
    // Taking moves the contents out, so a second call finds nothing left and does no harm.
    EXPECT_TRUE(outline.TakeOutline().droppedMethodGroups.empty());
}

// The parsed unit is freed; the declarations the outline keeps (an event type
// lives to the end of a build, and pages name its unit) name a unit that
// still stands.
TEST(ExternalLibraryUnit, WhatItKeepsNamesAUnitThatOutlivesTheParsedOne) {
    TqsExternalLibraryUnit outline(ShapesUnit());
    // A plain pointer to an item that the outline owns. It stays valid across ReleaseOutline
    // because event types are not released.
    TOPascal_EventType* kept = ItemAt<TOPascal_EventType>(*outline.EventTypes(), 0);
    // Compares addresses: the class must point at the small unit inside the outline, not at the
    // parsed one, which would leave a dangling pointer once that is freed.
    ASSERT_EQ(outline.GetClass(0)->GetUnit(), &outline.NameOnlyUnit());
    EXPECT_EQ(outline.GetClass(0)->GetOwner(), &outline.NameOnlyUnit());
    EXPECT_EQ(kept->GetUnit()->Name, "Shapes");
    outline.ReleaseOutline();
    // Checked again after the release, since the unit that carries the name has to stay as long as
    // the event types that refer to it.
    EXPECT_EQ(kept->GetOwner(), &outline.NameOnlyUnit());
    EXPECT_EQ(kept->GetUnit()->Name, "Shapes");
}

}  // namespace
