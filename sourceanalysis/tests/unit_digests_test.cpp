// The two digests of a unit: what changes each and what leaves both.

#include <gtest/gtest.h>

#include <string>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_digests.h"
#include "sourceanalysis/tests/parser_test_support.h"

using namespace vessaro;

namespace {

// The other sources are made from this one by Replaced, so the passages they look for must stay in
// it word for word.
const char* const kBase =
    "unit Shapes;\ninterface\ntype\n"
    "  {: A shape. }\n"
    "  TShape = class\n"
    "  public\n"
    "    {: The width in pixels. }\n"
    "    property Width: Integer read FWidth;\n"
    "  end;\n"
    "implementation\nend.\n";

// The file name is the same for each text, so it cannot cause a difference between digests. A
// failed parse is recorded as a failure and gives empty digests, because EXPECT does not stop the
// function and the null unit must not be dereferenced.
UnitDigests DigestsOf(testing_support::ScratchDirectory& scratch, const std::string& text) {
    const std::string file = scratch.Write("Shapes.pas", text);
    testing_support::ParseResult parsed = testing_support::ParseFile(file);
    EXPECT_NE(parsed.unit, nullptr);
    return parsed.unit ? DigestUnit(*parsed.unit) : UnitDigests{};
}

// Doc tags are digested in two places, once for the unit itself and once per declaration; a change
// in either counts.
bool DocTagsDiffer(const UnitDigests& a, const UnitDigests& b) {
    return a.docTags != b.docTags || a.declarationDocTags != b.declarationDocTags;
}

// Replaces the first occurrence only. old must occur in text: find would otherwise give npos and
// replace would throw std::out_of_range.
std::string Replaced(std::string text, const std::string& old, const std::string& now) {
    text.replace(text.find(old), old.size(), now);
    return text;
}

// The last four rows add tags that act outside their own topic (hiding, category, topic id,
// to-do), so the declarations digest must change although the Pascal declarations stay the same.
TEST(UnitDigests, DocTagsChangeOnlyTheirDigestUnlessOtherPagesSeeThem) {
    testing_support::ScratchDirectory scratch;
    const UnitDigests base = DigestsOf(scratch, kBase);
    // An empty digest would compare equal to another empty one and let the checks below pass
    // without meaning.
    ASSERT_FALSE(base.declarations.empty());
    EXPECT_EQ(DigestsOf(scratch, kBase), base) << "the same source";
    // The comment stands behind "interface" on the same line, so the doc comments keep their
    // lines. The row with a comment on a line of its own moves them down by one, and there the doc
    // tags do change.
    EXPECT_EQ(DigestsOf(scratch, Replaced(kBase, "interface\n", "interface // a plain comment\n")), base);
    const struct {
        const char* what;
        std::string text;
        bool declarations;  // changed
        bool docTags;       // changed (not asked of a declaration)
    } cases[] = {
        {"a doc comment", Replaced(kBase, "The width", "The breadth"), false, true},
        // The doc comments' places are part of their tags.
        {"a line before the doc comments", Replaced(kBase, "interface\n", "interface\n// a plain comment\n"), false,
         true},
        {"a declaration", Replaced(kBase, "  end;\n", "    procedure Paint;\n  end;\n"), true, true},
        {"a hidden property", Replaced(kBase, "The width in pixels.", "The width in pixels.\n@Hide"), true, true},
        {"a category", Replaced(kBase, "A shape.", "A shape.\n@Category Shapes"), true, true},
        {"a custom topic id", Replaced(kBase, "A shape.", "A shape.\n@CustomID ShapeTopic"), true, true},
        {"a to-do", Replaced(kBase, "The width in pixels.", "The width in pixels.\n@Todo Measure."), true, true},
    };
    for (const auto& c : cases) {
        const UnitDigests now = DigestsOf(scratch, c.text);
        EXPECT_EQ(now.declarations != base.declarations, c.declarations) << c.what;
        // Once the declarations differ the docTags column is not looked at, so its value in those
        // rows has no effect.
        if (!c.declarations) EXPECT_EQ(DocTagsDiffer(now, base), c.docTags) << c.what;
    }
}

// Each declaration's doc tags have a digest of their own: a change to one
// leaves the others'.
TEST(UnitDigests, EachDeclarationsDocTagsHaveTheirOwn) {
    testing_support::ScratchDirectory scratch;
    // Add is declared after TShape, which makes index 0 the class and index 1 the function in
    // declarationDocTags.
    const std::string text = Replaced(kBase, "implementation\n", "{: Adds. }\nfunction Add(A, B: Integer): Integer;\nimplementation\n");
    const UnitDigests base = DigestsOf(scratch, text);
    // Two and not three: the property Width has no entry of its own, and its tags count in the
    // entry of TShape.
    ASSERT_EQ(base.declarationDocTags.size(), 2u);
    const UnitDigests member = DigestsOf(scratch, Replaced(text, "The width", "The breadth"));
    // The unit's own tags are kept apart from those of its declarations, so a member's new summary
    // leaves them alone.
    EXPECT_EQ(member.docTags, base.docTags);
    EXPECT_NE(member.declarationDocTags[0], base.declarationDocTags[0]) << "the class, with its property";
    EXPECT_EQ(member.declarationDocTags[1], base.declarationDocTags[1]) << "the function";
    const UnitDigests routine = DigestsOf(scratch, Replaced(text, "Adds.", "Sums."));
    EXPECT_EQ(routine.declarationDocTags[0], base.declarationDocTags[0]);
    EXPECT_NE(routine.declarationDocTags[1], base.declarationDocTags[1]);
    EXPECT_EQ(routine.declarations, base.declarations);
    // The category system lists a categorized declaration with its summary.
    const std::string categorized = Replaced(text, "Adds.", "Adds.\n@Category Sums");
    // Both texts carry the category and differ in the summary alone, "Adds." against "Sums.", so
    // the summary is what changes the declarations digest here.
    EXPECT_NE(DigestsOf(scratch, Replaced(categorized, "Adds.", "Sums.")).declarations,
              DigestsOf(scratch, categorized).declarations);
}

// A group's tags are never stored (they are built, or taken from a unit-doc
// file): the digest takes them as they stand.
TEST(UnitDigests, AGroupsTagsCountAsTheyStand) {
    testing_support::ScratchDirectory scratch;
    const std::string file = scratch.Write(
        "Shapes.pas", Replaced(kBase, "implementation\n",
                               "function Add(A, B: Integer): Integer; overload;\n"
                               "function Add(A, B: Double): Double; overload;\nimplementation\n"));
    testing_support::ParseResult parsed = testing_support::ParseFile(file);
    ASSERT_NE(parsed.unit, nullptr);
    // The two overloads of Add form one group, which is the object that gets the tag below.
    ASSERT_EQ(parsed.unit->RoutineGroupCount(), 1);
    const UnitDigests before = DigestUnit(*parsed.unit);
    // The tag goes into the parsed model and not into the source. The same unit is digested before
    // and after, so this summary is the one difference between the two results.
    parsed.unit->GetRoutineGroup(0)->GetOrCreateDocTags()->AddNewTag(TJavaDocTagType::Summary)->Content = "Sums.";
    const UnitDigests after = DigestUnit(*parsed.unit);
    EXPECT_EQ(after.declarations, before.declarations);
    EXPECT_TRUE(DocTagsDiffer(after, before));
}

}  // namespace
