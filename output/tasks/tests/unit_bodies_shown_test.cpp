// The memo of the bodies the unit topic files showed: its text form, and
// the files kept from one build to the next.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "output/tasks/unit_bodies_shown.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

TEST(UnitBodiesShown, TextReadsBackAsTheMemo) {
    const BodiesShownByUnit shown = {{"/p/A.pas", {{0, "d0"}, {3, "d3"}}}, {"/p/B c.pas", {{1, "d1"}}}};
    const std::optional<std::string> text = UnitBodiesShownText(shown);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "VessaroUnitBodiesShown 1\n/p/A.pas\t0:d0 3:d3\n/p/B c.pas\t1:d1\n");
    EXPECT_EQ(ParseUnitBodiesShown(*text), shown);
    // A unit that showed nothing needs no line.
    EXPECT_EQ(UnitBodiesShownText({{"/p/C.pas", {}}}), "VessaroUnitBodiesShown 1\n");
    EXPECT_FALSE(UnitBodiesShownText({{"/p/line\nbreak.pas", {{0, "d"}}}})) << "a name the memo cannot hold";
}

TEST(UnitBodiesShown, AnythingElseIsNoMemo) {
    for (const char* text : {"", "VessaroUnitBodiesShown 2\n", "VessaroUnitBodiesShown 1",
                             "VessaroUnitBodiesShown 1\n/p/A.pas\t0:d0",  // cut short
                             "VessaroUnitBodiesShown 1\n/p/A.pas\n", "VessaroUnitBodiesShown 1\n\t0:d0\n",
                             "VessaroUnitBodiesShown 1\n/p/A.pas\t\n", "VessaroUnitBodiesShown 1\n/p/A.pas\tx:d0\n",
                             "VessaroUnitBodiesShown 1\n/p/A.pas\t-1:d0\n", "VessaroUnitBodiesShown 1\n/p/A.pas\t0:\n",
                             "VessaroUnitBodiesShown 1\n/p/A.pas\t0:d0  1:d1\n",
                             "VessaroUnitBodiesShown 1\n/p/A.pas\t0:d0\n/p/A.pas\t1:d1\n"})
        EXPECT_FALSE(ParseUnitBodiesShown(text)) << text;
}

// A file the build kept takes what the last memo said of it; without a
// last memo to say it there is no memo.
TEST(UnitBodiesShown, AKeptFileKeepsWhatTheLastMemoSaid) {
    ScratchDirectory scratch;
    const std::string folder = scratch.Path();
    {
        UnitBodiesShownMemo memo(folder, {"/p/A.pas", "/p/B.pas"});
        memo.Written(1, {{2, "b2"}});
        memo.Save();
        EXPECT_FALSE(ReadUnitBodiesShown(folder)) << "A was not written and there was no memo before";
    }
    {
        UnitBodiesShownMemo memo(folder, {"/p/A.pas", "/p/B.pas"});
        memo.Written(0, {{0, "a0"}});
        memo.Written(1, {{2, "b2"}});
        memo.Save();
    }
    UnitBodiesShownMemo memo(folder, {"/p/A.pas", "/p/B.pas"});
    memo.Written(1, {});
    memo.Save();
    const BodiesShownByUnit expected = {{"/p/A.pas", {{0, "a0"}}}};
    EXPECT_EQ(ReadUnitBodiesShown(folder), expected);
}

}  // namespace
