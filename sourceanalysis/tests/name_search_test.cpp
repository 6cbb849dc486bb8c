/*
 * Tests searching and inserting in name lists that are sorted without regard to case and may hold
 * the same name several times. ListOf adds names in the order given and does not sort, so each
 * test has to pass them sorted already.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sourceanalysis/model/name_search.h"

using namespace vessaro;

namespace {

std::unique_ptr<TStringList> ListOf(const std::vector<std::string>& names) {
    auto list = std::make_unique<TStringList>();
    for (const std::string& name : names) list->Add(name);
    return list;
}

// With four entries, looking for "B" probes index 1 first, finds "b" and returns 1, although index
// 0 matches too. A caller must therefore not take the result for the start of a run. A missing
// name and a null list both give -1.
TEST(NameSearch, BisectionStopsAtTheFirstProbeThatMatches) {
    const auto list = ListOf({"B", "b", "C", "D"});
    EXPECT_EQ(BisectNameList(list.get(), "B"), 1);
    EXPECT_EQ(BisectNameList(list.get(), "d"), 3);
    EXPECT_EQ(BisectNameList(list.get(), "A"), -1);
    EXPECT_EQ(BisectNameList(list.get(), "E"), -1);
    EXPECT_EQ(BisectNameList(nullptr, "B"), -1);
}

TEST(NameSearch, UniqueNameLooksAtBothNeighboursOfTheHit) {
    struct Case {
        std::vector<std::string> list;
        const char* name;
        bool unique;
    };
    const std::vector<Case> cases = {
        {{"B", "b", "C", "D"}, "B", false},  // the hit is the last of its run
        {{"A", "B", "b"}, "b", false},       // the hit is the first of its run
        {{"A", "B", "B", "B", "C"}, "B", false},
        {{"B", "C", "D"}, "b", true},
        {{"A", "B", "C"}, "C", true},
        {{"A"}, "A", true},
        {{"A", "C"}, "B", false},
        {{}, "A", false},
    };
    for (const Case& c : cases) {
        const auto list = ListOf(c.list);
        EXPECT_EQ(IsUniqueNameInSortedList(list.get(), c.name), c.unique) << c.name << " in " << list->Text();
    }
}

// "B" goes to index 1 between a and c; "b" then also gets 1 and pushes "B" to 2.
TEST(NameSearch, InsertSortedGoesBeforeEntriesOfTheSameName) {
    const auto list = ListOf({"a", "c"});
    EXPECT_EQ(InsertSorted(*list, "B", nullptr), 1);
    EXPECT_EQ(InsertSorted(*list, "b", nullptr), 1);
    EXPECT_EQ(InsertSorted(*list, "D", nullptr), 4);
    EXPECT_EQ(list->Text(), "a\r\nb\r\nB\r\nc\r\nD\r\n");
}

TEST(NameSearch, SignaturesCompareWithoutWhiteSpaceAndCase) {
    EXPECT_TRUE(SameSignatureIgnoringWhiteSpace("const A: Integer;\r\n\tB: string", "constA:INTEGER;B:String"));
    EXPECT_FALSE(SameSignatureIgnoringWhiteSpace("A: Integer", "A: Int"));
    EXPECT_EQ(RemoveSignatureWhiteSpace(" a\tb\rc\nd "), "abcd");
}

}  // namespace
