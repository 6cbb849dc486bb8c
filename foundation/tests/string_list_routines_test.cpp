/*
 * Exercises helper routines that split, join, build, edit, search and merge TStringList objects.
 * Strings flattens a list into a vector so that content and order are compared in one step, and
 * Tracked shows whether a routine freed an attached object. The routines work on raw pointers
 * while the tests keep ownership, mostly through the smart pointers that the Make functions
 * return. The searching and removing routines are given sorted lists, and matching ignores case.
 */
#include "foundation/files/string_list_routines.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"

namespace vessaro {
namespace {

std::vector<std::string> Strings(const TStringList& list) {
    std::vector<std::string> result;
    for (const TStringList::Item& item : list.Items()) result.push_back(item.text);
    return result;
}

using Vec = std::vector<std::string>;

// Sets the caller's flag on destruction. It holds a reference, so the flag must outlive the
// object.
class Tracked : public TObject {
public:
    explicit Tracked(bool& freed) : freed_(freed) {}
    ~Tracked() override { freed_ = true; }

private:
    bool& freed_;
};

TEST(StringListRoutines, SplitString) {
    // Empty pieces are dropped before trimming takes place: "a,,b," gives two strings, but the
    // blank in "a, ,b" is a piece of its own and stays as an empty string once trimmed. Without
    // trimming, blanks around a piece are kept.
    const std::tuple<std::string, bool, Vec> cases[] = {
        {"a,,b,", true, {"a", "b"}},
        {"a, ,b", true, {"a", "", "b"}},
        {" a , b", false, {" a ", " b"}},
        {",,", true, {}},
        {"", true, {}},
        {"abc", false, {"abc"}},
    };
    for (const auto& [text, trim, expected] : cases) {
        TStringList list;
        // The earlier entry must be gone afterwards, since splitting replaces the content of the
        // list instead of appending to it.
        list.Add("old");
        EXPECT_EQ(SplitString(text, ',', trim, &list), static_cast<int>(expected.size())) << text;
        EXPECT_EQ(Strings(list), expected) << text;
    }
}

TEST(StringListRoutines, ListsMustBeGiven) {
    EXPECT_THROW(SplitString("a", ',', false, nullptr), EAssertionFailed);
    EXPECT_THROW(JoinStrings(nullptr, ","), EAssertionFailed);
    EXPECT_THROW(AddTrailingBackslashToAll(nullptr), EAssertionFailed);
    TStringList list;
    EXPECT_THROW(CollectMissingFiles(&list, nullptr), EAssertionFailed);
    EXPECT_THROW(CollectMissingFiles(nullptr, &list), EAssertionFailed);
}

TEST(StringListRoutines, JoinStrings) {
    // The temporary list lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    EXPECT_EQ(JoinStrings(MakeStringList({"a", "b", "c"}).get(), ", "), "a, b, c");
    EXPECT_EQ(JoinStrings(MakeStringList({"a"}).get(), ", "), "a");
    EXPECT_EQ(JoinStrings(MakeStringList({}).get(), ", "), "");
}

TEST(StringListRoutines, MakeStringLists) {
    EXPECT_EQ(Strings(*MakeStringList({"b", "a"})), (Vec{"b", "a"}));
    const auto sorted = MakeSortedStringList({"b", "C", "a"});
    EXPECT_TRUE(sorted->Sorted());
    // "C" comes last because the order ignores case; by byte value it would come first.
    EXPECT_EQ(Strings(*sorted), (Vec{"a", "b", "C"}));
}

TEST(StringListRoutines, ChangeFileExtsAndTrailingSeparators) {
    auto list = MakeStringList({"a.txt", "b", "c.d/e"});
    ChangeFileExts(list.get(), ".htm");
    // The dot in "c.d/e" belongs to the directory, so the new extension is appended. A name
    // without an extension gains one as well.
    EXPECT_EQ(Strings(*list), (Vec{"a.htm", "b.htm", "c.d/e.htm"}));

    list = MakeStringList({"a", "b\\", "c/"});
    AddTrailingBackslashToAll(list.get());
    // Either kind of separator at the end counts as present; where both are missing, "/" is added.
    EXPECT_EQ(Strings(*list), (Vec{"a/", "b\\", "c/"}));
}

TEST(StringListRoutines, RemoveStringsFromSortedList) {
    bool freedB = false, freedC = false;
    auto list = MakeSortedStringList({"a", "b", "c"});
    list->SetObject(1, new Tracked(freedB));
    Tracked* c = new Tracked(freedC);
    list->SetObject(2, c);

    // "B" removes "b" regardless of case, while "x" has no match and is not counted, giving 1. The
    // last argument asks for the attached object to be freed too.
    EXPECT_EQ(RemoveStringsFromSortedList(list.get(), MakeStringList({"B", "x"}).get(), true), 1);
    EXPECT_EQ(Strings(*list), (Vec{"a", "c"}));
    EXPECT_TRUE(freedB);

    EXPECT_TRUE(RemoveStringFromSortedList(list.get(), "c", false));
    EXPECT_FALSE(freedC);
    // With false as the last argument the object survives the removal of its string, so the test
    // has to delete it.
    delete c;
    EXPECT_FALSE(RemoveStringFromSortedList(list.get(), "c", false));
    EXPECT_EQ(Strings(*list), (Vec{"a"}));
}

TEST(StringListRoutines, MakeUniqueName) {
    const auto list = MakeSortedStringList({"x", "x1", "Y"});
    // "x" and "x1" are taken, so the search goes on to "x2". Below, "y" clashes with "Y" but the
    // result keeps the requested spelling.
    EXPECT_EQ(MakeUniqueName(list.get(), "x"), "x2");
    EXPECT_EQ(MakeUniqueName(list.get(), "y"), "y1");
    EXPECT_EQ(MakeUniqueName(list.get(), "z"), "z");
}

TEST(StringListRoutines, MakeUniqueNameGivesUp) {
    TStringList list;
    list.Add("o'k");
    // Occupies the suffixes 1 to 9999 in addition to the bare name, which makes the search end in
    // an exception.
    for (int i = 1; i <= 9999; ++i) list.Add("o'k" + std::to_string(i));
    list.SetSorted(true);
    try {
        MakeUniqueName(&list, "o'k");
        FAIL();
    } catch (const Exception& e) {
        // The quote inside the name appears doubled because the message shows the name as a quoted
        // literal.
        EXPECT_EQ(e.Message(), "Gave up trying to find a unique name based upon 'o''k' in the list");
    }
}

TEST(StringListRoutines, MergeStringLists) {
    TObject object;
    auto target = MakeSortedStringList({"a", "c"});
    auto source = MakeStringList({"d", "C", "b"});
    source->SetObject(2, &object);
    // "C" is already there as "c" and is skipped, so two of the three strings are added. The
    // object travels with "b" from index 2 to index 1; it lives on the stack, so neither list may
    // delete it.
    EXPECT_EQ(MergeStringLists(target.get(), source.get()), 2);
    EXPECT_EQ(Strings(*target), (Vec{"a", "b", "c", "d"}));
    EXPECT_EQ(target->Objects(1), &object);
}

TEST(StringListRoutines, EnsureStringListCount) {
    auto list = MakeStringList({"a"});
    EXPECT_TRUE(EnsureStringListCount(list.get(), 3));
    EXPECT_EQ(Strings(*list), (Vec{"a", "", ""}));
    // Asking for fewer strings than the list holds changes nothing and returns false; the list is
    // not shortened.
    EXPECT_FALSE(EnsureStringListCount(list.get(), 2));
    EXPECT_EQ(list->Count(), 3);

    auto sorted = MakeSortedStringList({"a"});
    EXPECT_TRUE(EnsureStringListCount(sorted.get(), 3));
    // The empty strings sort ahead of "a", so filling up a sorted list moves its existing entries:
    // "a" goes from index 0 to 2.
    EXPECT_EQ(Strings(*sorted), (Vec{"", "", "a"}));
}

TEST(StringListRoutines, LookupsInASortedList) {
    TObject object;
    auto list = MakeSortedStringList({"alpha", "beta"});
    list->SetObject(1, &object);
    EXPECT_TRUE(StringListContains(list.get(), "BETA"));
    EXPECT_FALSE(StringListContains(list.get(), "gamma"));
    EXPECT_EQ(FindObjectByName(list.get(), "beta"), &object);
    EXPECT_EQ(FindObjectByName(list.get(), "gamma"), nullptr);
}

TEST(StringListRoutines, AssignOrCreateStringList) {
    const auto source = MakeStringList({"a", "b"});
    // Without a target a new list is returned, and the caller owns it.
    std::unique_ptr<TStringList> created(AssignOrCreateStringList(nullptr, source.get()));
    EXPECT_EQ(Strings(*created), (Vec{"a", "b"}));

    TStringList existing;
    existing.Add("x");
    // A given target is filled and returned itself, so this result must not be deleted as if it
    // were new.
    EXPECT_EQ(AssignOrCreateStringList(&existing, source.get()), &existing);
    EXPECT_EQ(Strings(existing), (Vec{"a", "b"}));
    // A null source empties the target.
    AssignOrCreateStringList(&existing, nullptr);
    EXPECT_EQ(existing.Count(), 0);
}

}  // namespace
}  // namespace vessaro
