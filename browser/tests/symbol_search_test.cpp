// The search window's logic: prepared names, the filter by part of a name,
// the show limit, the result lists and their events.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "browser/list_box_routines.h"
#include "browser/symbol_search.h"
#include "foundation/base/int_conversion.h"

using namespace vessaro;

namespace {

// Runs the search dialog against seven in-memory lists and checks what its model reports. The
// fixture hands the lists' addresses to the dialog, Open executes it, and the tests then steer the
// returned model through its text, page, limit and key methods. Outcomes are read from the result
// lists and count labels of each kind. Sources are set up before Open, except where Refresh is
// tested, which fills a list afterwards.
std::string SearchResultText(const TBrowserList& list) {
    std::string text;
    for (int i = 0; i < list.Items().Count(); ++i) text += (i ? "|" : "") + list.Items()[i];
    return text;
}

// Keeps the order given, which the joined texts expected from SearchResultText rely on.
void FillSource(TBrowserList& list, const std::vector<std::string>& items) {
    for (const std::string& item : items) list.Items().Add(item);
}

}  // namespace

// A dialog over seven source lists, as the main window sets it up.
class SymbolSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog gets pointers, so whatever a test adds to a source later is there for the
        // dialog to read.
        for (int i = 0; i < kSearchKindCount; ++i) dialog.Sources[i] = &sources[i];
        dialog.ShowLimit = 200;
    }
    TBrowserSearchModel& Open() {
        // Window() is dereferenced at once, so Execute has to come first to make it.
        dialog.Execute();
        return *dialog.Window();
    }
    TBrowserList& Source(TSearchKind kind) { return sources[static_cast<int>(kind)]; }

    // Declared before the dialog and so destroyed after it, because the dialog's Sources point
    // into this array.
    std::array<TBrowserList, kSearchKindCount> sources{TBrowserList{"a", 0}, TBrowserList{"b", 0},
                                                       TBrowserList{"c", 0}, TBrowserList{"d", 0},
                                                       TBrowserList{"e", 0}, TBrowserList{"f", 0},
                                                       TBrowserList{"g", 0}};
    Tq4rbSearchDialog dialog;
};


TEST(SymbolSearchNames, OnlyTheTextBeforeTheFirstBlankIsMatchedIgnoringCase) {
    struct Case {
        const char* entry;
        bool matches;
    } const cases[] = {
        {"IntToStr", true}, {"StrToInt (UnitB)", true}, {"Str (UnitA)", true},
        {"Apply (UnitStr)", false}, {"Build", false},
    };
    for (const Case& c : cases) {
        TL0PreProcessedName name(c.entry);
        // An upper-case text is tried on mixed-case entries: "IntToStr" holds it at its end, while
        // "Apply (UnitStr)" has it only behind the blank.
        EXPECT_EQ(name.Test("STR"), c.matches) << c.entry;
        // Name still holds the whole entry, unit included, though only its first part is matched.
        EXPECT_EQ(name.Name, c.entry);
    }
}

TEST_F(SymbolSearch, StrMatchesTheRoutinesByNameNotByUnit) {
    FillSource(Source(TSearchKind::Routine), {"Apply (UnitStr)", "IntToStr", "Str (UnitA)", "StrToInt (UnitB)"});
    TBrowserSearchModel& search = Open();
    search.SearchTextChanged("str");
    EXPECT_EQ(SearchResultText(search.Results(TSearchKind::Routine)), "IntToStr|Str (UnitA)|StrToInt (UnitB)");
    EXPECT_EQ(search.CountLabel(TSearchKind::Routine), "3");
    // A page without a match shows an empty count, not 0.
    EXPECT_EQ(search.CountLabel(TSearchKind::Class), "");
}

TEST_F(SymbolSearch, MoreMatchesThanTheLimitAreCountedButNotListed) {
    // 350 entries, well over the limit of 200 from SetUp.
    for (int i = 0; i < 350; ++i) Source(TSearchKind::Method).Items().Add("Do" + std::to_string(i) + " (TFoo)");
    TBrowserSearchModel& search = Open();
    search.PageChanged(5);
    search.SearchTextChanged("do");
    EXPECT_EQ(search.CountLabel(TSearchKind::Method), "350");
    // The list stays empty; it is not cut to the first 200.
    EXPECT_EQ(search.Results(TSearchKind::Method).Items().Count(), 0);
    // A higher limit lists them at once.
    search.ShowLimitTextChanged("400");
    // No new search text is given: the limit alone fills the list, as 350 is within 400.
    EXPECT_EQ(search.Results(TSearchKind::Method).Items().Count(), 350);
}

TEST_F(SymbolSearch, AnEmptyTextListsACopyOfTheSourceUpToTheLimit) {
    // Just an address to recognise later; the test compares it and does not read through it.
    TObject* const marker = reinterpret_cast<TObject*>(&dialog);
    for (int i = 0; i < 120; ++i) Source(TSearchKind::Class).Items().Add("TClass" + std::to_string(i), marker);
    TBrowserSearchModel& search = Open();
    search.PageChanged(3);
    search.SearchTextChanged("");
    const TBrowserList& classes = search.Results(TSearchKind::Class);
    ASSERT_EQ(classes.Items().Count(), 120);
    // The copy carries each entry's object along with its text.
    EXPECT_EQ(classes.Items().Objects(0), marker);
    // 120 entries fit a limit of 200 but not 100, so the list empties while the count stays.
    search.ShowLimitTextChanged("100");
    EXPECT_EQ(classes.Items().Count(), 0);
    EXPECT_EQ(search.CountLabel(TSearchKind::Class), "120");
}

TEST_F(SymbolSearch, AShowLimitThatIsNoIntegerKeepsTheLimitWithoutAMessage) {
    TBrowserSearchModel& search = Open();
    EXPECT_EQ(search.ShowLimitText(), "200");
    for (const char* text : {"", "-", "20x", " "}) {
        EXPECT_NO_THROW(search.ShowLimitTextChanged(text)) << text;
        EXPECT_EQ(search.ShowLimit(), 200) << text;
        // The text stays as typed, even though the limit in force is still 200.
        EXPECT_EQ(search.ShowLimitText(), text);
    }
    search.ShowLimitTextChanged("30");
    EXPECT_EQ(search.ShowLimit(), 30);
}

TEST_F(SymbolSearch, ADoubleClickOrEnterHandsTheResultListToItsEvent) {
    FillSource(Source(TSearchKind::Class), {"TSmplBox", "TSmplGroup"});
    std::vector<std::string> selected;
    dialog.Events[static_cast<int>(TSearchKind::Class)] = [&](TBrowserList& sender) {
        selected.push_back(GetSelectedListItemText(sender));
    };
    TBrowserSearchModel& search = Open();
    search.PageChanged(3);
    search.SearchTextChanged("group");
    TBrowserList& results = search.Results(TSearchKind::Class);
    // Nothing selected: nothing happens.
    search.ResultDoubleClick(TSearchKind::Class);
    EXPECT_TRUE(selected.empty());
    // Index 0 is "TSmplGroup" in the results but "TSmplBox" in the source, so the expected text
    // shows which list the event received.
    results.SetItemIndex(0);
    search.ResultDoubleClick(TSearchKind::Class);
    EXPECT_TRUE(search.ResultKeyDown(TSearchKind::Class, kEnterKey));
    // Another key is reported as not handled and adds nothing: the two entries below come from the
    // double click and Enter.
    EXPECT_FALSE(search.ResultKeyDown(TSearchKind::Class, 'A'));
    EXPECT_EQ(selected, (std::vector<std::string>{"TSmplGroup", "TSmplGroup"}));
}

TEST_F(SymbolSearch, RefreshRebuildsFromTheSourcesAndSearchesAgain) {
    // There is no window before Execute, and Refresh answers false.
    EXPECT_FALSE(dialog.Refresh());
    TBrowserSearchModel& search = Open();
    search.SearchTextChanged("smpl");
    EXPECT_EQ(search.CountLabel(TSearchKind::Routine), "");
    FillSource(Source(TSearchKind::Routine), {"SmplRound", "Other"});
    // The text "smpl" is kept and searched again, finding one of the two new entries.
    EXPECT_TRUE(dialog.Refresh());
    EXPECT_EQ(search.CountLabel(TSearchKind::Routine), "1");
    EXPECT_EQ(SearchResultText(search.Results(TSearchKind::Routine)), "SmplRound");
    EXPECT_TRUE(dialog.Refresh());
    // A second Refresh replaces the prepared names; appending would give 4.
    EXPECT_EQ(search.Names(TSearchKind::Routine).Items().size(), 2u);
    // The window is made once.
    dialog.Execute();
    EXPECT_EQ(dialog.Window(), &search);
}

TEST_F(SymbolSearch, AKindWithoutSourceShowsNothing) {
    // Cleared before Open, so the model meets a null source even for the empty text, which
    // otherwise lists a whole source.
    dialog.Sources[0] = nullptr;
    TBrowserSearchModel& search = Open();
    search.SearchTextChanged("");
    EXPECT_EQ(search.CountLabel(TSearchKind::Routine), "");
    EXPECT_EQ(search.Results(TSearchKind::Routine).Items().Count(), 0);
}
