// The units of a project parsed as one project and handed back linked: the
// sample library, whose TSmplGroup redeclares Width and OnSizeChanged of
// TSmplShape in another unit.

#include "sourceanalysis/units/project_units.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cache_test_support.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "framework/components/silent_status_reporter.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_builder.h"
#include "sourceanalysis/symbols/runtime_database_dump.h"
#include "sourceanalysis/unitdocs/unit_doc_file_updater.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"

using namespace vessaro;

namespace {

namespace fs = std::filesystem;

std::string SampleUnit(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    const fs::path source = fs::path(data ? data : "data") / "../../../samples/SampleLib/Source" / (name + ".pas");
    return fs::absolute(source).lexically_normal().string();
}

// The user warnings and bugs logged.
class RecordingLogger final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning || kind == LogEntryKind::Bug) entries.push_back(text);
    }
    std::vector<std::string> entries;
};

std::string BrokenUnit() {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return fs::absolute(fs::path(data ? data : "data") / "parser/Broken.pas").lexically_normal().string();
}

// The lines of one class in a symbol-table dump, up to the next class or
// unit.
std::string ClassBlock(const std::string& dump, const std::string& heading) {
    const size_t start = dump.find("  class " + heading + "\n");
    if (start == std::string::npos) return {};
    size_t end = start + 1;
    while ((end = dump.find('\n', end)) != std::string::npos && dump.compare(end + 1, 4, "    ") == 0) ++end;
    return dump.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

// The text between the first start tag and end tag of that name after from.
std::string Section(const std::string& text, const std::string& name, size_t from = 0) {
    const size_t start = text.find("<" + name + ">", from);
    if (start == std::string::npos) return {};
    const size_t end = text.find("</" + name + ">", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class ProjectUnits : public testing_support::CacheTablesFixture {
protected:
    TqsProjectUnits Parse(std::vector<std::string> files) {
        IntfPtr<IVessaroProject> project(new TqsFileListProject(std::move(files), {}, {"VER170"}, 7));
        messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
        return ParseProjectUnits(project.get(), Cache(), messages,
                                 IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    }
    TqsProjectUnits ParseSampleLibrary() {
        // Users before used units: the parse orders them.
        return Parse({SampleUnit("SmplShapes"), SampleUnit("SmplGroups"), SampleUnit("SmplCanvas"),
                      SampleUnit("SmplBase")});
    }

    // The symbol table a help build stores in the run-time database.
    static std::string SymbolTableDump(TQ4RUnitStructure& structure) {
        TStringList names;
        for (int i = 0; i < structure.UnitCount(); ++i) names.Add(structure.GetUnit(i)->FileName);
        IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
        const std::unique_ptr<TL1OPascalSymbolTable> table =
            BuildRunTimeDatabase(false, {}, names, &structure, nullptr, {}, everything.get(), false);
        return DumpSymbolTable(*table);
    }

    TQ4RDelphiUnitsDatabase& Cache() {
        if (!cache_) cache_ = IntfPtr<TQ4RDelphiUnitsDatabase>(new TQ4RDelphiUnitsDatabase(*providers_));
        return *cache_;
    }

    IntfPtr<IqsProcessingMessages> messages;

private:
    IntfPtr<TQ4RDelphiUnitsDatabase> cache_;
};

// Published, redeclared, with the read and write specifiers of the
// declaration in SmplBase: 1F; OnSizeChanged stays an event.
TEST_F(ProjectUnits, RedeclaredMembersOfAnotherUnitKeepWhatTheyInherit) {
    const TqsProjectUnits units = ParseSampleLibrary();
    EXPECT_EQ(units.Counts.Parsed, 4);
    EXPECT_EQ(units.Counts.Failed, 0);
    EXPECT_EQ(messages->Count(), 0);
    ASSERT_EQ(units.Structure->UnitCount(), 4);
    ASSERT_NE(units.EventTypes, nullptr);
    EXPECT_NE(units.EventTypes->FindEventType("TSmplSizeChangedEvent"), nullptr);

    const std::string group = ClassBlock(SymbolTableDump(*units.Structure), "TSmplGroup(TSmplShape)");
    EXPECT_NE(group.find("    property Width 1F\n"), std::string::npos) << group;
    EXPECT_NE(group.find("    event OnSizeChanged 1F\n"), std::string::npos) << group;
    EXPECT_EQ(group.find("property OnSizeChanged"), std::string::npos) << group;
}

// A second parse takes every unit from the cache and hands back the same.
TEST_F(ProjectUnits, UnitsTakenFromTheCacheGiveTheSameStructure) {
    const std::string first = SymbolTableDump(*ParseSampleLibrary().Structure);
    const TqsProjectUnits second = ParseSampleLibrary();
    EXPECT_EQ(second.Counts.Parsed, 0);
    EXPECT_EQ(second.Counts.FromCache, 4);
    EXPECT_EQ(SymbolTableDump(*second.Structure), first);
}

// Its error is the one word about it: the steps after pass it by.
TEST_F(ProjectUnits, AUnitThatFailsIsLeftOut) {
    RecordingLogger logger;
    const LoggerScope logging(logger);
    const TqsProjectUnits units = Parse({BrokenUnit(), SampleUnit("SmplBase")});
    EXPECT_EQ(units.Counts.Failed, 1);
    EXPECT_EQ(units.Counts.FailedFiles, std::vector<std::string>{BrokenUnit()});
    ASSERT_EQ(units.Structure->UnitCount(), 1);
    EXPECT_EQ(units.Structure->GetUnit(0)->FileName, SampleUnit("SmplBase"));
    EXPECT_EQ(units.Structure->FindUnitByFileName(BrokenUnit()), nullptr);
    EXPECT_TRUE(units.Structure->IsLeftOutFile(BrokenUnit()));
    EXPECT_EQ(messages->ErrorCount(), 1);
    TStringList names;
    names.Add(BrokenUnit());
    names.Add(SampleUnit("SmplBase"));
    IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
    BuildRunTimeDatabase(false, {}, names, units.Structure.get(), nullptr, {}, everything.get(), false);
    for (const std::string& entry : logger.entries) EXPECT_EQ(entry.find("Broken"), std::string::npos) << entry;
}

// A copy that declares the unit of another file is left out of the
// structure, which knows it, and the steps after pass it by.
TEST_F(ProjectUnits, AFileWhoseUnitAnotherDeclaresIsLeftOutAndPassedBy) {
    const std::string copy = WriteSource("Parserxx.pas", "unit Parser;\ninterface\ntype TOld = class end;\n"
                                                         "implementation\nend.\n", 1700000000);
    const std::string kept = WriteSource("Parser.pas", "unit Parser;\ninterface\ntype TNew = class end;\n"
                                                       "implementation\nend.\n", 1700000000);
    RecordingLogger logger;
    const LoggerScope logging(logger);
    const TqsProjectUnits units = Parse({copy, kept});
    ASSERT_EQ(units.Counts.LeftOut.size(), 1u);
    EXPECT_EQ(units.Counts.LeftOut[0].FileName, copy);
    ASSERT_EQ(units.Structure->UnitCount(), 1);
    EXPECT_EQ(units.Structure->GetUnit(0)->FileName, kept);
    EXPECT_TRUE(units.Structure->IsLeftOutFile(copy));
    EXPECT_FALSE(units.Structure->IsLeftOutFile(kept));
    TStringList names;
    names.Add(copy);
    names.Add(kept);
    IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
    BuildRunTimeDatabase(false, {}, names, units.Structure.get(), nullptr, {}, everything.get(), false);
    EXPECT_EQ(logger.entries, std::vector<std::string>{units.Counts.LeftOut[0].Warning});
}

// Declared(X) asks the units read before: a type of a used unit counts, a
// name nobody declares does not; a second parse, from the cache, keeps the
// branch.
TEST_F(ProjectUnits, DeclaredAsksTheUnitsReadBefore) {
    const std::string base = WriteSource("Base.pas", "unit Base;\ninterface\ntype\n  TBase = class\n  end;\n"
                                                     "implementation\nend.\n", 1700000000);
    const std::string user = WriteSource(
        "User.pas", "unit User;\ninterface\nuses Base;\nconst\n{$IF Declared(TBase)}\n  HasBase = 1;\n{$IFEND}\n"
                    "{$IF Declared(TNowhere)}\n  HasNowhere = 1;\n{$IFEND}\nimplementation\nend.\n",
        1700000000);
    for (int pass = 0; pass < 2; ++pass) {
        const TqsProjectUnits units = Parse({user, base});
        EXPECT_EQ(units.Counts.Failed, 0) << pass;
        const TOPascal_Unit* parsed = units.Structure->FindUnitByFileName(user);
        ASSERT_NE(parsed, nullptr) << pass;
        ASSERT_EQ(parsed->ConstantCount(), 1) << pass;
        EXPECT_EQ(parsed->GetConstant(0)->Name, "HasBase") << pass;
    }
}

// The unit-doc file of a unit from the structure files the redeclared event
// under Events.
TEST_F(ProjectUnits, UnitDocFileFilesTheRedeclaredEventUnderEvents) {
    RegisterMarkupParser();
    const TqsProjectUnits units = ParseSampleLibrary();
    TOPascal_Unit* groups = units.Structure->FindUnitByFileName(SampleUnit("SmplGroups"));
    ASSERT_NE(groups, nullptr);
    UpdateDocFile(*groups, home_.File("SmplGroups.UnitDoc"));

    const std::string text = home_.Read("SmplGroups.UnitDoc");
    const size_t groupStart = text.find("<Class Name=\"TSmplGroup\">");
    ASSERT_NE(groupStart, std::string::npos) << text;
    const std::string events = Section(text, "Events", groupStart);
    const std::string properties = Section(text, "Properties", groupStart);
    EXPECT_NE(events.find("<Event Name=\"OnSizeChanged\">"), std::string::npos) << text;
    EXPECT_EQ(properties.find("OnSizeChanged"), std::string::npos) << text;
    EXPECT_NE(properties.find("<Property Name=\"Width\">"), std::string::npos) << text;
}

}  // namespace
