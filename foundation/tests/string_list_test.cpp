/*
 * Exercises TStringList itself: ordering, duplicates, index checks, conversion from and to text,
 * assignment and iteration. Sorted mode changes the rules, since Add then picks the position and
 * edits at a given position throw. Texts copies the strings out so that a whole list can be
 * compared at once.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"

using namespace vessaro;

namespace {

std::vector<std::string> Texts(const TStringList& list) {
    std::vector<std::string> result;
    for (const auto& item : list.Items()) result.push_back(item.text);
    return result;
}

TEST(StringList, SortedListInsertsInOrderIgnoringCase) {
    TStringList list;
    list.SetSorted(true);
    // "ALPHA" equals "Alpha" when case is ignored, so the default policy drops it silently and the
    // first spelling stays.
    for (const char* s : {"beta", "Alpha", "gamma", "ALPHA"}) list.Add(s);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    int index = -1;
    EXPECT_TRUE(list.Find("GAMMA", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("delta", index));
    // Position 2 is also where "delta" would go, between "beta" and "gamma".
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf("BETA"), 1);
}

TEST(StringList, DuplicatesPolicy) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::Accept);
    list.Add("a");
    list.Add("A");
    EXPECT_EQ(list.Count(), 2);
    // The policy applies to later additions; the pair already in the list is left alone.
    list.SetDuplicates(TDuplicates::Error);
    EXPECT_THROW(list.Add("a"), EListError);
}

TEST(StringList, SortedListRefusesPositionalChanges) {
    TStringList list;
    list.SetSorted(true);
    list.Add("a");
    EXPECT_THROW(list.Insert(0, "b"), EListError);
    EXPECT_THROW(list.SetString(0, "b"), EListError);
}

TEST(StringList, IndexErrors) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list[1], EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Insert(2, "x"), EListError);
}

TEST(StringList, TextSplitsEveryLineEndAndJoinsWithCrLf) {
    TStringList list;
    list.SetText("a\r\nb\rc\nd");
    // CR LF counts as one line end, otherwise an empty string would appear between "a" and "b".
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The last line gets a line end too.
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    list.SetText("x\r\n\r\n");
    // A final line end closes its line and does not open another, so two line ends give two
    // strings.
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"x", ""}));
}

TEST(StringList, AssignCopiesStringsAndObjects) {
    TStringList source, target;
    TObject marker;
    source.Add("b", &marker);
    source.Add("a");
    target.SetSorted(true);
    target.Assign(source);
    EXPECT_EQ(Texts(target), (std::vector<std::string>{"a", "b"}));
    // The sorted target reorders what it receives, and the object moves with "b" from index 0 to
    // 1.
    EXPECT_EQ(target.Objects(1), &marker);
    EXPECT_EQ(target.IndexOfObject(&marker), 1);
}

TEST(StringList, RangeLoopVisitsTheStringsInListOrder) {
    TStringList empty;
    EXPECT_EQ(empty.begin(), empty.end());

    TStringList list;
    list.SetSorted(true);
    for (const char* text : {"beta", "Alpha", "gamma"}) list.Add(text);
    std::vector<std::string> seen;
    for (const std::string& text : list) seen.push_back(text);
    EXPECT_EQ(seen, Texts(list));
    EXPECT_EQ(seen, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
}

}  // namespace
