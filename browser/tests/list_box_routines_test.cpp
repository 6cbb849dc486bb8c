/*
 * Runs the list box routines against small lists and a stub combo box, checking both the value
 * returned and the selection left behind. Text, points and keys each take their own route into a
 * routine. A list keeps its selection when nothing matches, while a combo box loses it.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/list_box_routines.h"
#include "browser/list_controls.h"

using namespace vessaro;

namespace {

// Alpha, Beta, Gamma in a list 300 wide and two rows of 16 high.
class ThreeItems : public TBrowserList {
public:
    explicit ThreeItems(int columns) : TBrowserList("lstTest", columns) {
        for (const char* text : {"Alpha", "Beta", "Gamma"}) Items().Add(text);
        Width = 300;
        Height = 32;
    }
};

// The routines reach this stub through the interface, while the tests read its public fields
// directly.
class Combo : public IBrowserComboBox {
public:
    TStringList& Items() override { return items; }
    int ItemIndex() const override { return index; }
    void SetItemIndex(int value) override { index = value; }
    TStringList items;
    int index = 0;
};

}  // namespace

TEST(ListBoxRoutines, ItemsAreSelectedByTextIgnoringCase) {
    ThreeItems list(0);
    EXPECT_TRUE(SelectListItemByText(list, "gamma"));
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_FALSE(SelectListItemByText(list, "Delta"));
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(GetSelectedListItemText(list), "Gamma");

    Combo combo;
    combo.items.Add("25 %");
    combo.items.Add("100 %");
    EXPECT_TRUE(SelectComboItemByText(combo, "100 %"));
    EXPECT_EQ(combo.index, 1);
    EXPECT_FALSE(SelectComboItemByText(combo, "300 %"));
    EXPECT_EQ(combo.index, -1);
}

TEST(ListBoxRoutines, TheSelectedTextIsEmptyWithoutAnExistingSelection) {
    ThreeItems list(0);
    EXPECT_EQ(GetSelectedListItemText(list), "");
    // Index 3 is one past Gamma, so the routine must check the upper bound as well as -1.
    list.SetItemIndex(3);
    EXPECT_EQ(GetSelectedListItemText(list), "");
    list.SetItemIndex(1);
    EXPECT_EQ(GetSelectedListItemText(list), "Beta");
}

TEST(ListBoxRoutines, APointSelectsOnlyAnItemThatLiesThere) {
    struct Case {
        int columns;
        int x;
        int y;
        int index;
    };
    // Two columns of 150 with two rows each: Alpha, Beta | Gamma.
    for (const Case& c : {Case{0, 5, 20, 1}, Case{0, 5, 0, 0}, Case{0, 5, 40, -1}, Case{2, 160, 5, 2},
                          Case{2, 160, 20, -1}, Case{2, 5, 20, 1}, Case{2, -1, 5, -1}, Case{2, 300, 5, -1}}) {
        ThreeItems list(c.columns);
        // Starting on Alpha shows that a miss leaves the selection alone. For example, 160,20 is
        // column 1, row 1, which gives index 3, and there is no fourth item.
        list.SetItemIndex(0);
        EXPECT_EQ(SelectListItemAtPoint(list, c.x, c.y), c.index) << c.columns << " " << c.x << "," << c.y;
        EXPECT_EQ(list.ItemIndex(), c.index < 0 ? 0 : c.index);
    }
}

TEST(ListBoxRoutines, EnterAndSpaceDoubleClickAListThatHasTheEvent) {
    ThreeItems list(0);
    // Without a handler the key is not taken, so the caller can still use it.
    EXPECT_FALSE(L0InvokeListBoxDblClickOnEnterOrSpace(list, kEnterKey));
    std::string sender;
    list.OnDoubleClick = [&](TBrowserList& clicked) { sender += clicked.Name() + ";"; };
    EXPECT_TRUE(L0InvokeListBoxDblClickOnEnterOrSpace(list, kEnterKey));
    EXPECT_TRUE(L0InvokeListBoxDblClickOnEnterOrSpace(list, kSpaceKey));
    EXPECT_FALSE(L0InvokeListBoxDblClickOnEnterOrSpace(list, 'A'));
    EXPECT_EQ(sender, "lstTest;lstTest;");
    Combo combo;
    // A combo box is refused even for Enter, whatever it holds.
    EXPECT_FALSE(L0InvokeListBoxDblClickOnEnterOrSpace(combo, kEnterKey));
}
