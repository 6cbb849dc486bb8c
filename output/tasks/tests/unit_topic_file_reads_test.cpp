// The reads memo of the unit topic files: its text form, and which files
// may stand after a change.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "output/tasks/unit_topic_file_reads.h"

using namespace vessaro;

namespace {

using Read = UnitTopicFileReads::Read;

UnitTopicFileReads::Unit Unit(const std::string& file, const std::string& declarations,
                              std::vector<std::string> declarationTags) {
    return {file, {declarations, "own-" + file, std::move(declarationTags)}};
}

TEST(UnitTopicFileReads, TextReadsBackAsTheMemo) {
    UnitTopicFileReads reads;
    reads.units = {Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {}),
                   Unit("/p/C.pas", "dc", {"c0", "c1"}), Unit("/p/D.pas", "dd", {"d0", "d1"})};
    // Runs: units 0, 2 and 3 in declarations 0 and 1 (2-3 one run), unit 1
    // whole.
    reads.files["/p/out/A.topics"].read = {{0, 0}, {0, 1}, {1, UnitTopicFileReads::kAllTags}, {2, 0}, {2, 1}, {3, 0},
                                           {3, 1}};
    reads.files["/p/out/B.topics"].read = {{1, UnitTopicFileReads::kOwnTags}};
    reads.files["/p/out/C.topics"].unknown = true;
    reads.files["/p/out/D.topics"] = {};
    const std::string text = UnitTopicFileReadsText(reads);
    EXPECT_NE(text.find("\t0:0/1,1:-2,2-3:0/1\t/p/out/A.topics\n"), std::string::npos) << text;
    const std::optional<UnitTopicFileReads> back = ParseUnitTopicFileReads(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->units.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(back->units[i], reads.units[i]);
    ASSERT_EQ(back->files.size(), 4u);
    for (const auto& [file, read] : reads.files) {
        EXPECT_EQ(back->files.at(file).unknown, read.unknown) << file;
        EXPECT_EQ(back->files.at(file).read, read.read) << file;
    }
}

TEST(UnitTopicFileReads, ATextThatIsNoMemoReadsAsNone) {
    const std::string head = "VessaroUnitTopicFileReads 3\n";
    for (const std::string text :
         {std::string(), std::string("VessaroUnitTopicFileReads 2\n"), head + "unit\td\to\t\n",
          head + "reads\t0:0\t/p/A.topics",  // cut short
          head + "reads\t3-1:0\t/p/A.topics\n", head + "reads\t0:\t/p/A.topics\n", head + "reads\t0:-3\t/p/A.topics\n",
          head + "reads\tx:0\t/p/A.topics\n", head + "reads\t0:0\t/p/A.topics\nreads\t1:0\t/p/A.topics\n",
          head + "other\t1\n"})
        EXPECT_FALSE(ParseUnitTopicFileReads(text)) << text;
    EXPECT_TRUE(ParseUnitTopicFileReads(head));
}

// A file stands after a change when every unit's declarations stand, its
// own unit's source did not change and none of the doc tags it read did.
TEST(UnitTopicFileReads, WhatMayStandAfterAChange) {
    UnitTopicFileReads last;
    last.units = {Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {"b0"})};
    const std::vector<std::string> sources = {"/p/A.pas", "/p/B.pas"};
    const auto changes = [&](std::vector<UnitTopicFileReads::Unit> now, std::vector<std::string> changed) {
        return UnitsChangedInDocTagsOnly(last, now, sources, changed);
    };
    // A's source changed, and with it its second declaration's tags.
    const std::optional<UnitChanges> a1 =
        changes({Unit("/p/A.pas", "da", {"a0", "A1"}), Unit("/p/B.pas", "db", {"b0"})}, {"/p/A.pas"});
    ASSERT_TRUE(a1);
    const struct {
        const char* what;
        std::vector<Read> read;
        int ownUnit;
        bool stands;
    } cases[] = {
        {"the changed unit's own file", {{0, 0}}, 0, false},
        {"a file that read another declaration of it", {{0, 0}, {1, 0}}, 1, true},
        {"a file that read the changed declaration", {{0, 1}, {1, 0}}, 1, false},
        {"a file that read all of the changed unit's tags", {{0, UnitTopicFileReads::kAllTags}}, 1, false},
        {"a file that read the changed unit's own tags", {{0, UnitTopicFileReads::kOwnTags}}, 1, true},
        {"a file whose unit is not known", {{1, 0}}, -1, false},
        {"a read beyond the units", {{2, 0}}, 1, false},
    };
    for (const auto& c : cases) {
        UnitTopicFileReads::Reads reads;
        reads.read = c.read;
        EXPECT_EQ(ReadsStand(reads, c.ownUnit, *a1), c.stands) << c.what;
    }
    UnitTopicFileReads::Reads unknown;
    unknown.unknown = true;
    EXPECT_FALSE(ReadsStand(unknown, 1, *a1));
    // A unit-doc file's change is in the tags' digests.
    const std::optional<UnitChanges> unitDoc =
        changes({Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {"B0"})}, {"/p/doc/B.UnitDoc"});
    ASSERT_TRUE(unitDoc);
    EXPECT_FALSE(unitDoc->source[1]);
    EXPECT_TRUE(unitDoc->declarations[1][0]);
    // What the reads cannot tell: every file is written.
    EXPECT_FALSE(changes({Unit("/p/A.pas", "DA", {"a0", "a1"}), Unit("/p/B.pas", "db", {"b0"})}, {"/p/A.pas"}))
        << "a declaration changed";
    EXPECT_FALSE(changes({Unit("/p/A.pas", "da", {"a0", "a1"}), Unit("/p/B.pas", "db", {"b0"})}, {"/p/A.inc"}))
        << "an include file changed";
    EXPECT_FALSE(changes({Unit("/p/A.pas", "da", {"a0", "a1"})}, {"/p/A.pas"})) << "a unit went";
    EXPECT_FALSE(changes({Unit("/p/A.pas", "", {}), Unit("/p/B.pas", "db", {"b0"})}, {"/p/A.pas"}))
        << "a unit that could not be digested";
}

}  // namespace
