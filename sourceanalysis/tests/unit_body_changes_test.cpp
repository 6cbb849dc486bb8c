/*
 * Parses two small units into a cache, rewrites one of them, and asks ChangedOnlyWhereNoPageLooks
 * whether the edit touched nothing that documentation pages show. Reset puts both sources back and
 * parses them, Edit rewrites one with a later time, Judge asks the question with the stamp of the
 * last build, and StoredStamp reads what the cache holds afterwards. The order matters: a true
 * answer replaces the cached record, so a test that edits again needs a Reset first. The last test
 * calls ShowsTheSameBodies directly, without a cache.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cache_test_support.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/status_reporter.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_bodies.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"
#include "sourceanalysis/units/unit_body_changes.h"
#include "sourceanalysis/units/units_in_project_parser.h"

using namespace vessaro;

// Named: the unity build puts this file beside others with names of their own.
namespace unit_body_changes_test {

// Judge multiplies this by 1'000'000'000 to get the time of a source stamp, and Edit adds one
// second to it. The added second tells the two files apart when an edit keeps the length, as
// "Result := B + A;" for "Result := A + B;" does.
constexpr std::int64_t kSourceSeconds = 1700000000;

class QuietReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int) override {}
    int GetPosition() override { return 0; }
    void SetMax(int) override {}
    int GetMax() override { return 0; }
    void SetStatusText(const std::string&) override {}
    std::string GetStatusText() override { return {}; }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override {}
};

// A parent unit with a class and an event, and a unit whose class
// redeclares the event (its parse asks the parent's unit about it), each
// with a routine and a method body.
const std::string kBase =
    "unit Base;\ninterface\ntype\n  TNotify = procedure(Sender: TObject) of object;\n"
    "  {: A base. }\n  TBase = class\n  private\n    FOnChange: TNotify;\n  public\n    function Twice(A: Integer): Integer;\n"
    "    property OnChange: TNotify read FOnChange write FOnChange;\n  end;\n\n"
    "{: Adds. }\nfunction Add(A, B: Integer): Integer;\n\nimplementation\n\n"
    "function TBase.Twice(A: Integer): Integer;\nbegin\n  Result := A * 2;\nend;\n\n"
    "function Add(A, B: Integer): Integer;\nbegin\n  Result := A + B;\nend;\n\nend.\n";
const std::string kDerived =
    "unit Derived;\ninterface\nuses Base;\ntype\n  TDerived = class(TBase)\n  published\n    property OnChange;\n"
    "  end;\n\nfunction Sub(A, B: Integer): Integer;\n\nimplementation\n\n"
    "function Sub(A, B: Integer): Integer;\nbegin\n  Result := A - B;\nend;\n\nend.\n";

class UnitBodyChanges : public testing_support::CacheTablesFixture {
protected:
    void SetUp() override {
        CacheTablesFixture::SetUp();
        Reset();
    }

    // Both units as they were, parsed into the cache.
    void Reset() {
        // Same names, texts and time on each call, so the files again match the stamp that Judge
        // takes for the last build.
        base = WriteSource("Base.pas", kBase, kSourceSeconds);
        derived = WriteSource("Derived.pas", kDerived, kSourceSeconds);
        // The 7 has to agree with the one StoredStamp passes to StoredRecord.
        project = IntfPtr<IVessaroProject>(new TqsFileListProject({base, derived}, {}, {}, 7));
        cache = IntfPtr<TQ4RDelphiUnitsDatabase>(new TQ4RDelphiUnitsDatabase(*providers_));
        const IntfPtr<TQ4R_UnitsInProjectParser> parser(new TQ4R_UnitsInProjectParser(project.get(), cache.get()));
        const UnitsInProjectCounts counts = parser->ParseAllUnits(
            IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages), IntfPtr<IQ4XStatusReporter>(new QuietReporter));
        // The tables may still hold a matching record from an earlier Reset, so a unit counts as
        // ready whether it was parsed or read from the cache.
        ASSERT_EQ(counts.Parsed + counts.FromCache, 2);
        ASSERT_EQ(counts.Failed, 0);
    }

    // The file rewritten with old replaced by new, a second later.
    void Edit(const std::string& file, const std::string& old, const std::string& now) {
        // Starts from the constant and not from the file on disk, so two edits in a row do not add
        // up: the second replaces the first.
        std::string text = file == base ? kBase : kDerived;
        const size_t at = text.find(old);
        // With npos, replace would throw std::out_of_range; this names the passage that was not
        // found instead.
        ASSERT_NE(at, std::string::npos) << old;
        text.replace(at, old.size(), now);
        WriteSource(file == base ? "Base.pas" : "Derived.pas", text, kSourceSeconds + 1);
    }

    // A null shown accepts any unit, and a size of 0 in last stands for the size of the original
    // text. By default last is thus {1700000000000000000, size of kBase} for base, the stamp the
    // file had when Reset parsed it.
    bool Judge(const std::string& file, std::function<bool(const TOPascal_Unit&)> shown = nullptr,
               SourceStamp last = {kSourceSeconds * 1'000'000'000, 0}) {
        if (last.size == 0) last.size = static_cast<std::int64_t>((file == base ? kBase : kDerived).size());
        return ChangedOnlyWhereNoPageLooks(*project, *cache, {{file, last}},
                                           [&](const std::string& name, const TOPascal_Unit& unit) {
                                               EXPECT_EQ(name, file);
                                               return !shown || shown(unit);
                                           });
    }

    // The source stamp of the file's record in the cache.
    std::optional<SourceStamp> StoredStamp(const std::string& file) {
        std::string storedUnit;
        UnitParseInputs inputs;
        // No record gives nullopt, which compares unequal to a stamp.
        if (!cache->StoredRecord(file, 7, storedUnit, inputs)) return std::nullopt;
        return inputs.source;
    }

    // Names as WriteSource returned them; comparing with base decides which text and size Edit and
    // Judge use.
    std::string base;
    std::string derived;
    IntfPtr<IVessaroProject> project;
    IntfPtr<TQ4RDelphiUnitsDatabase> cache;
};

// Each row replaces the first occurrence of old and checks its answer twice: in what Judge
// returns, and in whether the cache now carries the stamp of the edited file. Being inside a body
// is not enough for a true: the include, the symbol test and the unclosed comment all sit in the
// body of Add and still give false.
TEST_F(UnitBodyChanges, OnlyAChangeInsideBodiesCounts) {
    const struct {
        const char* what;
        bool derivedUnit;
        const char* old;
        const char* now;
        bool onlyBodies;
    } cases[] = {
        {"a routine body", false, "Result := A + B;", "Result := B + A;", true},
        {"a method body", false, "Result := A * 2;", "Result := A + A;", true},
        {"a body of a unit that asks its parent unit", true, "Result := A - B;", "Result := -B + A;", true},
        {"a comment inside a body", false, "Result := A + B;", "Result := A + B; { sum }", true},
        {"a doc comment", false, "{: Adds. }", "{: Adds two numbers. }", false},
        {"a doc comment of a class", false, "{: A base. }", "{: A base class. }", false},
        // Neither is kept with the unit.
        {"a plain comment between declarations", false, "{: Adds. }", "{: Adds. }\n{ plain }", true},
        {"the spacing of a declaration", false, "function Add(A, B: Integer): Integer;\n\nimplementation",
         "function  Add(A, B: Integer): Integer;\n\nimplementation", true},
        {"a declaration", false, "function Add(A, B: Integer): Integer;\n\nimplementation",
         "function Add(A, B: Integer): Integer;\nprocedure Extra;\n\nimplementation", false},
        {"an implementation uses clause", false, "implementation\n\n", "implementation\n\nuses Derived;\n\n", false},
        {"an include file looked for", false, "begin\n  Result := A + B;", "begin\n  {$I Missing.inc}\n  Result := A + B;",
         false},
        {"a symbol tested", false, "Result := A + B;", "{$IFDEF EXTRA}Result := 0;{$ENDIF}Result := A + B;", false},
        {"a body the parser cannot read", false, "Result := A + B;", "Result := A + B; { never closed", false},
    };
    for (const auto& c : cases) {
        // A row that answered true left its new parse in the cache; the next row must start from
        // the original record.
        Reset();
        const std::string& file = c.derivedUnit ? derived : base;
        Edit(file, c.old, c.now);
        // Has to come before StoredStamp is asked, since this call is what stores the new parse.
        EXPECT_EQ(Judge(file), c.onlyBodies) << c.what;
        // A new parse that stands for the file is kept for the next build.
        EXPECT_EQ(StoredStamp(file) == SourceFileStamp(file), c.onlyBodies) << c.what;
    }
}

// The callback is handed the newly parsed unit, and its refusal decides: the answer is false and
// the cached record stays as it was, although the edit lies inside a body.
TEST_F(UnitBodyChanges, TheJudgeOfShownBodiesSeesTheNewBodies) {
    Edit(base, "Result := A + B;", "Result := B + A;");
    std::string body;
    EXPECT_FALSE(Judge(base, [&](const TOPascal_Unit& unit) {
        // Copied out because the check comes after the call. Add has no overloads, so index 0 is
        // its one routine.
        body = unit.FindRoutineGroup("Add")->GetRoutineOrMethod(0)->Body;
        return false;
    }));
    EXPECT_NE(body.find("Result := B + A;"), std::string::npos) << body;
    EXPECT_NE(StoredStamp(base), SourceFileStamp(base)) << "nothing stored";
}

TEST_F(UnitBodyChanges, ARecordOfAnotherStampTellsNothing) {
    Edit(base, "Result := A + B;", "Result := B + A;");
    // The 0 lets Judge fill in the right size, so the time alone differs, and a difference of 5 is
    // enough.
    EXPECT_FALSE(Judge(base, nullptr, {kSourceSeconds * 1'000'000'000 + 5, 0})) << "the last build read another file";
    EXPECT_FALSE(Judge(WriteSource("Other.pas", "unit Other;\ninterface\nimplementation\nend.\n", kSourceSeconds)))
        << "a file without a record";
}

// The unit has no routines, so index 0 is already past the end and -1 lies before the start. Both
// must answer false instead of reading out of range, while an empty list has nothing to contradict
// and answers true.
TEST(UnitBodies, APlaceTheUnitDoesNotHaveIsABodyChanged) {
    const TOPascal_Unit unit;
    EXPECT_TRUE(ShowsTheSameBodies(unit, {}));
    EXPECT_FALSE(ShowsTheSameBodies(unit, {{0, "x"}}));
    EXPECT_FALSE(ShowsTheSameBodies(unit, {{-1, "x"}}));
}

}  // namespace unit_body_changes_test
