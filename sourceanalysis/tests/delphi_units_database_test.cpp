/*
 * Tests the cache of parsed Delphi units: what is stored under a source file and Delphi version
 * comes back unchanged, and only while everything its parse depended on still holds. Most tests
 * write a source with a fixed time, store a unit made by UnitNamed or by a real parse, change one
 * thing, and look whether the load still succeeds. The database and the fixture's Table() work on
 * the same table, so tests can inspect or damage a record behind the database's back. Further
 * tests cover the records noted as checked during a build, the repair of unreadable bodies, and
 * stores written in batches or on a writer's thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cache_test_support.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "model_test_support.h"
#include "parser_test_support.h"
#include "platform/sqlite_table.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/cache/checked_unit_records.h"
#include "sourceanalysis/cache/unit_cache_lookup.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/parsing/simple_filename_resolver.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/unit_parsed_again.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

// The time given to the source files. Tests move a file away from it by seconds, or by a fraction
// of one, to make its stamp differ from the stored one.
constexpr std::int64_t kSourceSeconds = 1700000000;

// Keeps user warnings and drops other kinds of entry, so a test can count exactly what the user
// would be told.
class RecordingLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

class DelphiUnitsDatabase : public testing_support::CacheTablesFixture {
protected:
    // A unit named after the text, as read back from its stored form, with
    // one body of its own.
    static std::unique_ptr<TOPascal_Unit> UnitNamed(const std::string& name, bool withImplementation = true) {
        // The sample goes through its stored form before use, so that a later comparison with a
        // unit from the cache is between two units that were both read back.
        auto sample = SampleUnit();
        sample->Name = name;
        auto unit = Reloaded<TOPascal_Unit>(model_testing::Stored(*sample));
        if (withImplementation) {
            auto implementation = std::make_unique<TOPascal_UnitImplementation>();
            // The name is part of the body text, so the implementations of two differently named
            // units differ in their stored bytes as well.
            implementation->AddRoutineImplementation("Beep", "", "begin Write(#7 + '" + name + "') end;");
            implementation->AddMethodImplementation("TShape", "Paint", "", "begin end;");
            unit->AttachImplementation(std::move(implementation));
        }
        return unit;
    }

    CacheTable& Table() { return tables_.tblDelphiUnits; }

    // The settings a project's units are parsed with, and what a parse with
    // them that tested no symbol and read no include file gives.
    IqsDelphiParserSettings& Settings() { return *settings_; }
    // Leaves source unset: StoreUnit then fills in the stamp of the file on disk. A caller that
    // sets source itself has that stamp stored instead, which a later test uses to make a record
    // that cannot match.
    UnitParseInputs Inputs() {
        UnitParseInputs inputs;
        inputs.settings = ParseSettingsText(*settings_);
        return inputs;
    }

    // Made on first use and then kept, so that all calls of a test share one instance and with it
    // the state between BeginStoring and EndStoring.
    TQ4RDelphiUnitsDatabase& Database() {
        if (!database_) database_ = IntfPtr<TQ4RDelphiUnitsDatabase>(new TQ4RDelphiUnitsDatabase(*providers_));
        return *database_;
    }

    IntfPtr<TQ4RDelphiUnitsDatabase> database_;
    IntfPtr<IqsDelphiParserSettings> settings_{new TqsDelphiParserSettings};
};

TEST_F(DelphiUnitsDatabase, AStoredUnitComesBackInItsStoredForm) {
    const std::string file = WriteSource("Lib/SmplShapes.pas", "unit SmplShapes;", kSourceSeconds);
    auto unit = UnitNamed("SmplShapes");
    // The 7 is the Delphi version, which is part of the record's key along with the file.
    Database().StoreUnit(file, 7, unit.get(), Inputs());

    // The flag asks for the implementation as well. With false the unit still loads, but its
    // Implementation() is null, as checked below.
    auto loaded = Database().LoadUnit(file, 7, true, Settings());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Hex(model_testing::Stored(*loaded)), Hex(model_testing::Stored(*unit)));
    ASSERT_NE(loaded->Implementation(), nullptr);
    auto* original = const_cast<TOPascal_UnitImplementation*>(unit->Implementation());
    EXPECT_EQ(Hex(model_testing::Stored(*const_cast<TOPascal_UnitImplementation*>(loaded->Implementation()))), Hex(model_testing::Stored(*original)));
    EXPECT_EQ(Database().LoadUnit(file, 7, false, Settings())->Implementation(), nullptr);
    EXPECT_EQ(Hex(model_testing::Stored(*Database().LoadImplementation(file, 7, Settings()))), Hex(model_testing::Stored(*original)));
    // Taken in its stored form (under the build's lock) and read after.
    const auto fromStored = ImplementationOfStoredForm(Database().StoredImplementation(file, 7, Settings()));
    ASSERT_NE(fromStored, nullptr);
    EXPECT_EQ(Hex(model_testing::Stored(*fromStored)), Hex(model_testing::Stored(*original)));

    // The look-ups above read only the blobs they needed: the whole record.
    ASSERT_TRUE(Table().LocateUnit("SmplShapes", file, 7));
    EXPECT_EQ(Table().AsString("Unitname"), "SmplShapes");
    EXPECT_EQ(Table().AsString("Filename"), file);
    EXPECT_EQ(Table().AsInteger("DelphiVersion"), 7);
    EXPECT_EQ(Table().AsInteger("SourceDateAtParse"), kSourceSeconds);
    EXPECT_TRUE(Table().IsNull("DocComments"));
    // Stored with the stamp of the file as it was when stored.
    UnitParseInputs stored = Inputs();
    stored.source = SourceFileStamp(file);
    EXPECT_EQ(Table().AsString("ParseInputs"), EncodeParseInputs(stored));
    bool found = false;
    // The table holds the parse date in seconds, and the database hands it out converted to a
    // TDateTime.
    const TDateTime parsed = Database().GetParseDate(file, 7, Settings(), found);
    EXPECT_TRUE(found);
    EXPECT_EQ(parsed, CacheSecondsToDateTime(Table().AsInteger("ParseDate")));
}

// Texts past the 65535 bytes a 16-bit length can say: a constant array of
// 12,000 values and a doc comment of 70 KB come back whole from the cache.
TEST_F(DelphiUnitsDatabase, AParsedUnitsLongTextsComeBackWhole) {
    // The list runs from 0 to 11999: 48,890 digits and 11,999 separators of two characters make
    // 72,888 bytes, which is past the limit.
    std::string values;
    for (int i = 0; i < 12000; ++i) values += (i ? ", " : "") + std::to_string(i);
    std::string comment = "A summary.\n";
    while (comment.size() < 70000) comment += "A long description, line " + std::to_string(comment.size()) + ".\n";
    // An end marker of eight characters. A text cut anywhere would lose it, which the substr below
    // looks for.
    comment += "The end.";
    const std::string file = WriteSource("Long.pas",
                                         "unit Long;\ninterface\nconst\n  {: " + comment +
                                             " }\n  Values: array[0..11999] of Integer = (" + values +
                                             ");\nimplementation\nend.\n",
                                         kSourceSeconds);
    // The lengths and endings are asserted on the parse result first, so that a difference found
    // after the load can only come from storing or reading.
    testing_support::ParseResult parsed = testing_support::ParseFile(file);
    ASSERT_NE(parsed.unit, nullptr);
    ASSERT_EQ(parsed.unit->ConstantCount(), 1);
    const TOPascal_Constant& constant = *parsed.unit->GetConstant(0);
    ASSERT_GT(constant.Declaration.size(), 65535u);
    ASSERT_NE(constant.Declaration.find("11998, 11999"), std::string::npos);
    ASSERT_NE(constant.DocTags(), nullptr);
    const TJavaDocTag* desc = constant.DocTags()->GetFirstTag(TJavaDocTagType::Desc);
    ASSERT_NE(desc, nullptr);
    ASSERT_GT(desc->Content.size(), 65535u);
    ASSERT_EQ(desc->Content.substr(desc->Content.size() - 8), "The end.");

    Database().StoreUnit(file, 7, parsed.unit.get(), Inputs());
    auto loaded = Database().LoadUnit(file, 7, false, Settings());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->ConstantCount(), 1);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts of some 70 KB on a
    // failure.
    EXPECT_TRUE(loaded->GetConstant(0)->Declaration == constant.Declaration);
    ASSERT_NE(loaded->GetConstant(0)->DocTags(), nullptr);
    const TJavaDocTag* loadedDesc = loaded->GetConstant(0)->DocTags()->GetFirstTag(TJavaDocTagType::Desc);
    ASSERT_NE(loadedDesc, nullptr);
    EXPECT_TRUE(loadedDesc->Content == desc->Content);
    EXPECT_TRUE(model_testing::Stored(*loaded) == model_testing::Stored(*parsed.unit));
}

// Bodies that do not read, as a build's topic file takes them from a record
// the project parse found current: none, one warning naming the cache file
// and the unit, and the unit parsed again gives them and replaces the record.
TEST_F(DelphiUnitsDatabase, DamagedBodiesAreParsedAgainAndTheirRecordReplaced) {
    // A real source is needed here, because the repair at the end parses this file again and must
    // arrive at the same bodies.
    const std::string file = WriteSource("Beeps.pas",
                                         "unit Beeps;\ninterface\nprocedure Beep;\nimplementation\n"
                                         "procedure Beep;\nbegin\n  Write(#7);\nend;\nend.\n",
                                         kSourceSeconds);
    testing_support::ParseResult parsed = testing_support::ParseFile(file);
    ASSERT_NE(parsed.unit, nullptr);
    ASSERT_NE(parsed.unit->Implementation(), nullptr);
    const std::string bodies =
        model_testing::Stored(*const_cast<TOPascal_UnitImplementation*>(parsed.unit->Implementation()));
    Database().StoreUnit(file, 7, parsed.unit.get(), Inputs());
    ASSERT_TRUE(Table().LocateUnit("Beeps", file, 7));
    // Cuts three bytes off the stored bodies and leaves the other fields as they were. The
    // ParseInputs still match the file, so the record counts as current and the damage shows only
    // when the bodies are read.
    Table().Edit();
    Table().BlobField("Implementation")->SetBytes(bodies.substr(0, bodies.size() - 3));
    Table().Post();

    RecordingLogger logger;
    // Sends log entries to the recorder for the rest of the test, so the count of warnings below
    // covers both the failed read and the repair.
    const LoggerScope scope(logger);
    bool damaged = false;
    // StoredImplementation hands out the damaged bytes as they are. It is the reading of them that
    // fails, returns null, sets damaged and logs the warning.
    EXPECT_EQ(ImplementationOfStoredForm(Database().StoredImplementation(file, 7, Settings()), Database(), "Beeps",
                                         damaged),
              nullptr);
    EXPECT_TRUE(damaged);
    ASSERT_EQ(logger.warnings.size(), 1u);
    EXPECT_NE(logger.warnings[0].find(Table().FileName()), std::string::npos) << logger.warnings[0];
    EXPECT_NE(logger.warnings[0].find("unit Beeps;"), std::string::npos) << logger.warnings[0];

    // Parses the source anew and also writes the result to the cache: the next line but one reads
    // the mended bytes from the record. The repair adds no warning of its own.
    const auto again = ImplementationParsedAgain(Database(), file, 7, settings_);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Hex(model_testing::Stored(*again)), Hex(bodies));
    EXPECT_EQ(Hex(Database().StoredImplementation(file, 7, Settings())), Hex(bodies));
    EXPECT_EQ(logger.warnings.size(), 1u);
    // A sound stored form is read as before, with nothing said.
    damaged = true;
    // damaged was set to true just before, so the false expected next must have been written by
    // this call.
    EXPECT_NE(ImplementationOfStoredForm(bodies, Database(), "Beeps", damaged), nullptr);
    EXPECT_FALSE(damaged);
}

// A missing implementation is stored as null and is not an error. The unit itself still loads when
// its implementation is asked for, while the calls for the bodies alone give null or an empty
// form.
TEST_F(DelphiUnitsDatabase, AUnitWithoutBodiesHasNoImplementation) {
    const std::string file = WriteSource("Plain.pas", "unit Plain;", kSourceSeconds);
    Database().StoreUnit(file, 7, UnitNamed("Plain", false).get(), Inputs());
    EXPECT_TRUE(Table().IsNull("Implementation"));
    EXPECT_EQ(Database().LoadImplementation(file, 7, Settings()), nullptr);
    EXPECT_TRUE(Database().StoredImplementation(file, 7, Settings()).empty());
    EXPECT_EQ(ImplementationOfStoredForm(""), nullptr);
    EXPECT_EQ(Database().LoadUnit(file, 7, true, Settings())->Implementation(), nullptr);
}

// Each store uses a different unit name, so the name that comes back tells which store a record
// stems from.
TEST_F(DelphiUnitsDatabase, SameNamedUnitsOfTwoLibrariesAndTwoVersionsStayApart) {
    const std::string first = WriteSource("LibA/Utils.pas", "unit Utils;", kSourceSeconds);
    const std::string second = WriteSource("LibB/utils.pas", "unit Utils;", kSourceSeconds);
    Database().StoreUnit(first, 7, UnitNamed("UtilsOfA").get(), Inputs());
    Database().StoreUnit(second, 7, UnitNamed("UtilsOfB").get(), Inputs());
    Database().StoreUnit(first, 6, UnitNamed("UtilsOfAForD6").get(), Inputs());
    // Same file and version as the first store, so it replaces that record. Four stores therefore
    // leave three records.
    Database().StoreUnit(first, 7, UnitNamed("UtilsOfAAgain").get(), Inputs());

    EXPECT_EQ(Database().LoadUnit(first, 7, false, Settings())->Name, "UtilsOfAAgain");
    EXPECT_EQ(Database().LoadUnit(second, 7, false, Settings())->Name, "UtilsOfB");
    EXPECT_EQ(Database().LoadUnit(first, 6, false, Settings())->Name, "UtilsOfAForD6");
    // The second file was stored for version 7 only, and a record of another version does not
    // stand in for it.
    EXPECT_EQ(Database().LoadUnit(second, 6, false, Settings()), nullptr);
    EXPECT_EQ(Table().ReadAllRecords().size(), 3u);
}

TEST_F(DelphiUnitsDatabase, ASourceWhoseStampChangedOrThatIsGoneIsNotTakenFromTheCache) {
    // Each change is applied after the unit was stored, and cached says whether the record may
    // still be used. An older time counts as a change just like a newer one, since the stamp is
    // compared for equality and not for age.
    const struct {
        const char* name;
        std::function<void(const std::string&)> change;
        bool cached;
    } cases[] = {
        {"Unchanged", [](const std::string&) {}, true},
        {"Touched", [](const std::string& f) { SetFileSeconds(f, kSourceSeconds); }, true},
        {"Older", [](const std::string& f) { SetFileSeconds(f, kSourceSeconds - 60); }, false},
        {"Newer", [](const std::string& f) { SetFileSeconds(f, kSourceSeconds + 1); }, false},
        // A second edit within the second of the first.
        {"LaterInTheSameSecond", [](const std::string& f) { SetFileSeconds(f, kSourceSeconds, 500000000); },
         false},
        {"OtherSizeAtTheSameTime",
         [](const std::string& f) {
             // Adds one byte and then sets the old time again, so the size is the only part of the
             // stamp that differs.
             std::ofstream(f, std::ios::app) << " ";
             SetFileSeconds(f, kSourceSeconds);
         },
         false},
        {"Deleted", [](const std::string& f) { std::filesystem::remove(f); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has a file of its own, so no record of an earlier case can answer for it.
        const std::string file = WriteSource(std::string(c.name) + ".pas", "unit X;", kSourceSeconds);
        Database().StoreUnit(file, 7, UnitNamed(c.name).get(), Inputs());
        c.change(file);
        EXPECT_EQ(Database().LoadUnit(file, 7, true, Settings()) != nullptr, c.cached);
        EXPECT_EQ(Database().LoadImplementation(file, 7, Settings()) != nullptr, c.cached);
        // Starts as the opposite of what is expected, so the test fails if GetParseDate leaves it
        // untouched.
        bool found = !c.cached;
        const TDateTime parsed = Database().GetParseDate(file, 7, Settings(), found);
        EXPECT_EQ(found, c.cached);
        // A record that is refused gives the date 0.
        EXPECT_EQ(parsed != 0, c.cached);
    }
}

// Within one build a record found current is not checked again: a later
// load with the build's settings takes it as it is (the build record sees a
// source changed while the build ran). A record stored anew, other settings
// or a load without the build's records check in full.
TEST_F(DelphiUnitsDatabase, ARecordCheckedOnceInABuildIsTrustedByItsLaterLoadsOnly) {
    // The settings and the test share this object: loads with the settings note records in it,
    // while the test reads its count and makes it forget.
    const auto checked = std::make_shared<CheckedUnitRecords>();
    Settings().SetCheckedUnitRecords(checked);
    const std::string file = WriteSource("Trusted.pas", "unit Trusted;", kSourceSeconds);
    Database().StoreUnit(file, 7, UnitNamed("Trusted").get(), Inputs());
    // The first load compares the record with the file, finds it current and notes it, which
    // brings the count to 1.
    ASSERT_NE(Database().LoadUnit(file, 7, false, Settings()), nullptr);
    EXPECT_EQ(checked->Count(), 1u);

    // The file no longer matches the stored stamp, so a full check would refuse the record. The
    // two loads that follow succeed only because the record is noted.
    SetFileSeconds(file, kSourceSeconds + 1);
    EXPECT_NE(Database().LoadUnit(file, 7, true, Settings()), nullptr);
    EXPECT_NE(Database().LoadImplementation(file, 7, Settings()), nullptr);

    // Other settings, and settings without the build's records, look at the
    // file.
    IntfPtr<IqsDelphiParserSettings> others(new TqsDelphiParserSettings);
    others->SetCheckedUnitRecords(checked);
    TStringList defines;
    defines.Add("EXTRA");
    // The extra symbol gives these settings another fingerprint, so the note made under the first
    // settings does not apply to them. The record's parse tested no symbol, so the symbol alone
    // would not rule it out: the load is refused because the full check sees the newer file.
    others->SetDefines(&defines);
    EXPECT_EQ(Database().LoadUnit(file, 7, false, *others), nullptr);
    IntfPtr<IqsDelphiParserSettings> plain(new TqsDelphiParserSettings);
    EXPECT_EQ(Database().LoadUnit(file, 7, false, *plain), nullptr);

    // A record stored anew is checked against the file again.
    UnitParseInputs older = Inputs();
    // A stamp the file does not have. The record was noted before, but the note belongs to the
    // former ParseInputs, so the load checks again and refuses.
    older.source = SourceStamp{1, 999};
    Database().StoreUnit(file, 7, UnitNamed("Trusted").get(), older);
    EXPECT_EQ(Database().LoadUnit(file, 7, false, Settings()), nullptr);

    // Forgotten: checked in full.
    Database().StoreUnit(file, 7, UnitNamed("Trusted").get(), Inputs());
    // Stored with the file's present stamp, so this load passes the full check and notes the
    // record again.
    ASSERT_NE(Database().LoadUnit(file, 7, false, Settings()), nullptr);
    SetFileSeconds(file, kSourceSeconds + 2);
    // Without this the next load would accept the record despite the new file time, as the loads
    // after the first change of time did.
    checked->Forget(file, 7);
    EXPECT_EQ(Database().LoadUnit(file, 7, false, Settings()), nullptr);
}

// The unit the parse took from a checked record is the build's next load of
// it without implementation, from the form read then: once, under the same
// settings, and only while the record stays noted as it was.
TEST_F(DelphiUnitsDatabase, TheParsesCleanUnitIsTheNextLoadOfItWithoutALookUp) {
    // The kept form lives with these notes, so it is shared by the loads that use the same object.
    const auto checked = std::make_shared<CheckedUnitRecords>();
    Settings().SetCheckedUnitRecords(checked);
    const std::string file = WriteSource("Kept.pas", "unit Kept;", kSourceSeconds);
    // A record whose stored unit says which store it came from, with the
    // same ParseInputs as the one checked: only a look-up tells them apart.
    const auto storeNamed = [&](const std::string& name) { Database().StoreUnit(file, 7, UnitNamed(name).get(), Inputs()); };
    const auto loadedName = [&](bool withImplementation, IqsDelphiParserSettings& settings) {
        const std::unique_ptr<TOPascal_Unit> unit = Database().LoadUnit(file, 7, withImplementation, settings);
        return unit ? unit->Name : std::string("none");
    };
    storeNamed("First");
    // Checks and notes the record, and keeps the form it read for the next plain load.
    ASSERT_NE(Database().LoadCleanUnit(file, 7, Settings(), nullptr), nullptr);
    // Replaces the record while its ParseInputs stay the same, so the note still fits. The table
    // now says "Second" and the kept form "First", and the name returned shows which of them a
    // load used.
    storeNamed("Second");
    IntfPtr<IqsDelphiParserSettings> others(new TqsDelphiParserSettings);
    others->SetCheckedUnitRecords(checked);
    // This setting is part of what the record was parsed with, so the changed value rules the
    // record out, and the kept form is not handed out either.
    others->SetDoubleByteAware(!Settings().GetDoubleByteAware());
    EXPECT_EQ(loadedName(false, *others), "none");
    // A load with implementation goes to the table and leaves the kept form where it is.
    EXPECT_EQ(loadedName(true, Settings()), "Second");
    // Takes the kept form and uses it up. The same call on the next line has to look in the table
    // and finds "Second".
    EXPECT_EQ(loadedName(false, Settings()), "First");
    EXPECT_EQ(loadedName(false, Settings()), "Second");

    // A record forgotten or noted anew since has no form kept.
    ASSERT_NE(Database().LoadCleanUnit(file, 7, Settings(), nullptr), nullptr);
    storeNamed("Third");
    // Forgetting the record also drops the form read for "Second", so the next load reads the
    // table.
    checked->Forget(file, 7);
    EXPECT_EQ(loadedName(false, Settings()), "Third");
    ASSERT_NE(Database().LoadCleanUnit(file, 7, Settings(), nullptr), nullptr);
    storeNamed("Fourth");
    // Notes the record again with the same text and fingerprint. Even an identical note drops the
    // kept form, which would have answered "Third". The stamp has to be filled in by hand, as
    // Inputs() leaves it unset and the text would otherwise differ from the stored one.
    checked->Note(file, 7, EncodeParseInputs([&] {
                      UnitParseInputs inputs = Inputs();
                      inputs.source = SourceFileStamp(file);
                      return inputs;
                  }()),
                  ParseSettingsFingerprint(Settings()), 0);
    EXPECT_EQ(loadedName(false, Settings()), "Fourth");
}

TEST_F(DelphiUnitsDatabase, ARecordIsTakenOnlyWhileWhatItsParseReadStillHolds) {
    // Paths that the cases alter: include exists at the time of the parse, missing does not, and
    // beside is where a Lib.inc next to the unit would lie.
    struct Files {
        std::string unit, include, missing, beside;
    };
    // The stored parse found WIN32 defined and Extra undefined. A case is refused when it changes
    // one of these answers, another setting, or the file an include name leads to. Symbols the
    // parse never asked about make no difference.
    const struct {
        const char* name;
        std::function<void(IqsDelphiParserSettings&, const Files&)> change;
        bool cached;
    } cases[] = {
        {"Unchanged", [](IqsDelphiParserSettings&, const Files&) {}, true},
        {"AnUntestedSymbolDefined",
         [](IqsDelphiParserSettings& s, const Files&) {
             // WIN32 stays defined, in other letters than the "Win32" of the original settings:
             // symbol names match without regard to case.
             TStringList defines;
             defines.Add("Other");
             defines.Add("WIN32");
             s.SetDefines(&defines);
         },
         true},
        {"ATestedSymbolDefined",
         [](IqsDelphiParserSettings& s, const Files&) {
             // "extra" answers to the tested symbol Extra, which the record has as undefined.
             TStringList defines;
             defines.Add("Win32");
             defines.Add("extra");
             s.SetDefines(&defines);
         },
         false},
        {"ADefinedSymbolGone", [](IqsDelphiParserSettings& s, const Files&) { s.SetDefines(nullptr); }, false},
        {"AnotherSetting",
         [](IqsDelphiParserSettings& s, const Files&) { s.SetDoubleByteAware(!s.GetDoubleByteAware()); }, false},
        {"IncludeNewer", [](IqsDelphiParserSettings&, const Files& f) { SetFileSeconds(f.include, kSourceSeconds + 1); },
         false},
        {"IncludeOlder", [](IqsDelphiParserSettings&, const Files& f) { SetFileSeconds(f.include, kSourceSeconds - 60); },
         false},
        {"IncludeLaterInTheSameSecond",
         [](IqsDelphiParserSettings&, const Files& f) { SetFileSeconds(f.include, kSourceSeconds, 1); }, false},
        {"IncludeGone", [](IqsDelphiParserSettings&, const Files& f) { std::filesystem::remove(f.include); }, false},
        {"MissingIncludeAppears",
         [](IqsDelphiParserSettings&, const Files& f) { std::ofstream(f.missing) << "{ now here }"; }, false},
        {"IncludeShadowedBesideTheUnit",
         [](IqsDelphiParserSettings&, const Files& f) { std::ofstream(f.beside) << "{ found first }"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string directory = std::string(c.name) + "/";
        const Files files{WriteSource(directory + "Unit.pas", "unit Unit;", kSourceSeconds),
                          WriteSource(directory + "Shared.inc", "{ shared }", kSourceSeconds),
                          home_.File("src/" + directory + "Missing.inc"), home_.File("src/" + directory + "Lib.inc")};
        // Lib.inc exists only on the search path at first. The last case puts another one next to
        // the unit, which is found earlier, so the name leads to a different file although the one
        // on the path is unchanged.
        const std::string onPath = WriteSource(directory + "Path/Lib.inc", "{ on the path }", kSourceSeconds);
        TStringList searchDirectories;
        searchDirectories.Add(home_.File("src/" + directory + "Path"));
        // New settings for each case, since the case before may have altered its defines or
        // options. They must be in place before Inputs() takes their text.
        settings_ = IntfPtr<IqsDelphiParserSettings>(new TqsDelphiParserSettings);
        settings_->SetFilenameResolver(
            IntfPtr<IqsFilenameResolver>(new TqsSimpleFilenameResolver(&searchDirectories, "pas")));
        TStringList defines;
        defines.Add("Win32");
        settings_->SetDefines(&defines);
        const std::string unitDirectory = home_.File("src/" + directory);
        UnitParseInputs inputs = Inputs();
        // Each symbol is recorded with the answer the parse got, so a later check can ask the same
        // question of the current settings.
        inputs.symbols = {{"WIN32", true}, {"Extra", false}};
        // Each entry has the directory the search started from, the name as written, the file it
        // led to and that file's stamp. Missing.inc has no stamp: its entry holds as long as the
        // name still leads nowhere.
        inputs.includes = {{unitDirectory, "Shared.inc", files.include, SourceFileStamp(files.include)},
                           {unitDirectory, "Missing.inc", "", std::nullopt},
                           {unitDirectory, "Lib.inc", onPath, SourceFileStamp(onPath)}};
        // Makes sure the inputs hold before the change, so that a refusal below is the work of the
        // change alone.
        ASSERT_TRUE(ParseInputsStillHold(inputs, Settings()));
        Database().StoreUnit(files.unit, 7, UnitNamed(c.name).get(), inputs);

        c.change(Settings(), files);
        EXPECT_EQ(Database().LoadUnit(files.unit, 7, true, Settings()) != nullptr, c.cached);
        EXPECT_EQ(Database().LoadImplementation(files.unit, 7, Settings()) != nullptr, c.cached);
        bool found = !c.cached;
        Database().GetParseDate(files.unit, 7, Settings(), found);
        EXPECT_EQ(found, c.cached);
    }
}

TEST_F(DelphiUnitsDatabase, ARecordWithoutWhatItsParseReadIsNotTaken) {
    const std::string file = WriteSource("Older.pas", "unit Older;", kSourceSeconds);
    Database().StoreUnit(file, 7, UnitNamed("Older").get(), Inputs());
    // Neither a null value nor a text with nothing but a setting describes a full parse, so both
    // are refused even though the source file is unchanged.
    for (const TqsSqliteValue& stored : {TqsSqliteValue(), TqsSqliteValue::Text("Settings\tDoubleByteAware=1")}) {
        // Edit and Post work on the record this look-up makes current, so it is repeated for each
        // value.
        ASSERT_TRUE(L0Dataset_Q4RLocateUnitAndDelphiVersion(&Table(), file, 7));
        Table().Edit();
        Table().SetValue("ParseInputs", stored);
        Table().Post();
        EXPECT_EQ(Database().LoadUnit(file, 7, false, Settings()), nullptr);
    }
}

TEST_F(DelphiUnitsDatabase, StoringAMissingFileFailsAndLeavesNoRecord) {
    const std::string file = home_.File("src/Gone.pas");
    // Caught by hand because the message is compared too. ADD_FAILURE is reached only if the store
    // went through.
    try {
        Database().StoreUnit(file, 7, UnitNamed("Gone").get(), Inputs());
        ADD_FAILURE() << "stored";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Couldn't read the date of the file " + file + ": No such file or directory.");
    }
    // The failed store must not leave the table in the middle of an edit or insert, as the table
    // is shared with the calls that come after.
    EXPECT_EQ(Table().State(), CacheTableState::Browse);
    EXPECT_TRUE(Table().ReadAllRecords().empty());
}

// The constructor asks for its dataset at once, so a missing one is reported when the database is
// made and not at the first load.
TEST_F(DelphiUnitsDatabase, NeedsItsTable) {
    IntfPtr<TqsDatasetProviderList> empty(new TqsDatasetProviderList);
    try {
        TQ4RDelphiUnitsDatabase database(*empty);
        ADD_FAILURE() << "made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to get dataset: DelphiUnit");
    }
}

}  // namespace

namespace {

// Stores made while storing reach other connections a batch at a time, the
// last part when storing ends.
TEST_F(DelphiUnitsDatabase, StoresReachTheFileInBatches) {
    // Opens a connection of its own on every call. It sees only what has been committed to the
    // file, not what the database still holds in an open batch.
    auto recordsSeenElsewhere = [this] {
        CacheTable other;
        other.SetDirectory(Table().Directory());
        other.SetTableName(Table().TableName());
        other.OpenReadOnly();
        return static_cast<int>(other.ReadAllRecords().size());
    };
    // The units carry no implementation, as only the number of records matters here.
    auto store = [this](int n) {
        const std::string name = "Unit" + std::to_string(n);
        Database().StoreUnit(WriteSource(name + ".pas", "unit " + name + ";", kSourceSeconds), 7,
                             UnitNamed(name, false).get(), Inputs());
    };
    constexpr int batch = TQ4RDelphiUnitsDatabase::kUnitsPerBatch;
    Database().BeginStoring();
    // One store short of a full batch, so nothing may be visible yet. The next one completes the
    // batch and makes all of it visible together.
    for (int n = 1; n < batch; ++n) store(n);
    EXPECT_EQ(recordsSeenElsewhere(), 0);
    store(batch);
    EXPECT_EQ(recordsSeenElsewhere(), batch);
    store(batch + 1);
    EXPECT_EQ(recordsSeenElsewhere(), batch);
    // Writes out the batch begun by the single store before it. Without this call that record
    // would stay unseen by others.
    Database().EndStoring();
    EXPECT_EQ(recordsSeenElsewhere(), batch + 1);
    // Storing has ended, so this store belongs to no batch and is visible right away.
    store(batch + 2);
    EXPECT_EQ(recordsSeenElsewhere(), batch + 2);
}

}  // namespace

namespace {

// Stores written beside: a later call of the cache finds them, other
// connections see them once storing ends, and a store that fails on the
// writer's thread is raised by the next call rather than lost.
TEST_F(DelphiUnitsDatabase, StoresWrittenBesideAreFoundAtOnceAndTheirFailureIsRaised) {
    // Returns the path, since the look-up straight after the store needs it as the key.
    auto store = [this](int n) {
        const std::string name = "Unit" + std::to_string(n);
        const std::string file = WriteSource(name + ".pas", "unit " + name + ";", kSourceSeconds);
        Database().StoreUnit(file, 7, UnitNamed(name, false).get(), Inputs());
        return file;
    };
    constexpr int batch = TQ4RDelphiUnitsDatabase::kUnitsPerBatch;
    Database().BeginStoringBeside();
    // One more than a batch, so the loop covers units waiting for the writer, the handover of a
    // full batch, and the start of the next one.
    for (int n = 1; n <= batch + 1; ++n) {
        const std::string file = store(n);
        std::string storedUnit;
        UnitParseInputs inputs;
        // Asked right after each store, when the record may not have been written yet: the call
        // must find it all the same.
        ASSERT_TRUE(Database().StoredRecord(file, 7, storedUnit, inputs)) << n;
    }
    Database().EndStoring();
    CacheTable other;
    other.SetDirectory(Table().Directory());
    other.SetTableName(Table().TableName());
    other.OpenReadOnly();
    // Opened after EndStoring, this connection must see the full batch and the one unit beyond it.
    EXPECT_EQ(other.ReadAllRecords().size(), static_cast<size_t>(batch + 1));
    // Closed before the table is dropped, as a reader that is still open could hold a lock in
    // SQLite and block the DROP.
    other.Close();

    // The table gone under the writer: the batch it writes fails there.
    Database().BeginStoringBeside();
    {
        // A separate connection, confined to this block so that it is closed again before the
        // stores begin.
        SqliteDatabase elsewhere(Table().FileName(), SqliteOpenMode::ReadWrite);
        elsewhere.Execute("DROP TABLE " + QuoteSqlName(Table().StoredTableName()));
    }
    // Numbers from 101 on give new files and names. Exactly one batch is stored, so the writer
    // gets its work with the last store and no further store follows that could raise the failure
    // early: EndStoring is the next call and has to throw.
    for (int n = 1; n <= batch; ++n) store(100 + n);
    EXPECT_THROW(Database().EndStoring(), std::exception);
}

}  // namespace
