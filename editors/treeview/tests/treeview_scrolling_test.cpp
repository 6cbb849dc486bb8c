// Scrolling, scroll bars, hit tests, mouse and keys of the virtual tree view.

#include <gtest/gtest.h>

#include "editors/treeview/tests/treeview_fixture.h"

namespace vessaro::treeview_test {
namespace {

// Thirty rows of 16 (480 pixels) in a window 100 high.
struct TVerticalCase {
    const char* name;
    int startRow;  // top row before the request
    int code;
    // Only the two thumb codes depend on this; the other cases leave it at 0.
    int trackPos;
    const char* top;  // top row after it
    int scrollTop;
    // Not the same as having moved: a line up at row 0 repaints although the top row stays, while
    // a page up there does not.
    bool repaints;
};

TEST(TreeviewScrolling, VerticalCodes) {
    // The scroll top lands on a row's top. A page down from 0 aims at 100 and rounds up to 112, a
    // page up from row 20 aims at 220 and rounds down to 208, and thumb position 250 rounds down
    // to 240. The end is 480 - 100 = 380, rounded up to 384 so that the last row is shown whole.
    const TVerticalCase cases[] = {
        {"line up at the top", 0, kScrollLineUp, 0, "0", 0, true},
        {"line up", 5, kScrollLineUp, 0, "4", 64, true},
        {"line down", 0, kScrollLineDown, 0, "1", 16, true},
        {"line down at the end", 24, kScrollLineDown, 0, "24", 384, false},
        {"page up", 7, kScrollPageUp, 0, "0", 0, true},
        {"page up from the middle", 20, kScrollPageUp, 0, "13", 208, true},
        {"page up at the top", 0, kScrollPageUp, 0, "0", 0, false},
        {"page down", 0, kScrollPageDown, 0, "7", 112, true},
        {"page down to the end", 20, kScrollPageDown, 0, "24", 384, true},
        {"thumb track", 0, kScrollThumbTrack, 250, "15", 240, true},
        {"thumb position", 10, kScrollThumbPosition, 170, "10", 160, true},
        {"top", 12, kScrollTop, 0, "0", 0, true},
        {"end", 0, kScrollBottom, 0, "24", 384, true},
        {"end from near the end", 22, kScrollBottom, 0, "24", 384, true},
        {"end scroll", 3, kScrollEndScroll, 0, "3", 48, true},
    };
    for (const TVerticalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own tree and window, so no scroll position, focus or repaint count
        // carries over.
        TTreeFixture f({30});
        f.tree.SetTopNode(f.At({c.startRow}));
        f.tree.SetFocusedNode(f.At({c.startRow}));
        f.window.TrackPos[kBarVertical] = c.trackPos;
        // Taken after the setup, which may repaint too, so that only the scroll request is
        // measured.
        const int invalidations = f.window.Invalidations;
        f.tree.ScrollVertically(c.code);
        EXPECT_EQ(c.top, PathOf(f.tree.GetTopNode()));
        EXPECT_EQ(c.scrollTop, f.tree.GetScrollTop());
        EXPECT_EQ(c.repaints, f.window.Invalidations > invalidations);
        EXPECT_EQ(f.At({c.startRow}), f.tree.GetFocusedNode());  // scrolling never moves the focus
        // The headless window stores what it is given without clamping, so Pos can be 384 here
        // although Max less Page is 380.
        const THeadlessWindow::TBar bar = f.window.Bars[kBarVertical];
        EXPECT_EQ(c.scrollTop, bar.Pos);
        EXPECT_EQ(100, bar.Page);
        EXPECT_EQ(480, bar.Max);
    }
}

// Three rows take 48 of the window's 100, so there is nothing to scroll and the end request must
// not go negative.
TEST(TreeviewScrolling, EndOnAShortTreeStaysAtTheTop) {
    TTreeFixture f({3});
    f.tree.ScrollVertically(kScrollBottom);
    EXPECT_EQ("0", PathOf(f.tree.GetTopNode()));
    EXPECT_EQ(0, f.tree.GetScrollTop());
}

TEST(TreeviewScrolling, EndOverNestedRowsShowsTheLastRowAtTheBottom) {
    TTreeFixture f({40, 50});
    f.At({39})->Expand(false);
    f.At({20})->Expand(false);
    f.tree.ScrollVertically(kScrollBottom);
    const int height = f.tree.GetRoot()->GetHeight();
    // 40 top-level rows and two groups of 50 make 140 rows, 2240 high. The bounds allow 2140 up to
    // but not including 2156, and 2144 is the only row top in that span.
    EXPECT_LE(height - 100, f.tree.GetScrollTop());
    EXPECT_GT(height - 100 + 16, f.tree.GetScrollTop());
    EXPECT_EQ(f.tree.GetTopNode()->GetAbsoluteTop(), f.tree.GetScrollTop());
}

// The tree is 119 wide (a level-1 row) in a window 50 wide: the offset
// stays within 0 .. 69.
struct THorizontalCase {
    const char* name;
    int start;
    int code;
    int trackPos;
    int offset;
};

TEST(TreeviewScrolling, HorizontalCodesStayWithinTheTree) {
    // A line is 5, a tenth of the window's width of 50, and a page is 45, so one line's width
    // stays in view. Page right from 0 gives 45 and page left from 60 gives 15; results outside 0
    // .. 69 are clamped.
    const THorizontalCase cases[] = {
        {"line left at 0 stays at 0", 0, kScrollLineUp, 0, 0},
        {"line left", 30, kScrollLineUp, 0, 25},
        {"line right", 0, kScrollLineDown, 0, 5},
        {"line right at the end", 69, kScrollLineDown, 0, 69},
        {"page left", 60, kScrollPageUp, 0, 15},
        {"page left past 0", 20, kScrollPageUp, 0, 0},
        {"page right", 0, kScrollPageDown, 0, 45},
        {"thumb", 0, kScrollThumbTrack, 33, 33},
        {"thumb beyond the tree", 0, kScrollThumbPosition, 500, 69},
        {"left end", 40, kScrollTop, 0, 0},
        {"right end", 0, kScrollBottom, 0, 69},
        {"end scroll", 12, kScrollEndScroll, 0, 12},
    };
    for (const THorizontalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTreeFixture f({3, 2});
        f.window.Width = 50;
        // Shows the level-1 rows, which widen the tree from 100 to 119; the limit of 69 depends on
        // it.
        f.At({0})->Expand(false);
        // The starting offset is reached through a thumb request, then checked, before the track
        // position is replaced by the case's own.
        f.window.TrackPos[kBarHorizontal] = c.start;
        f.tree.ScrollHorizontally(kScrollThumbTrack);
        ASSERT_EQ(c.start, f.tree.GetHorizontalOffset());
        f.window.TrackPos[kBarHorizontal] = c.trackPos;
        f.tree.ScrollHorizontally(c.code);
        EXPECT_EQ(c.offset, f.tree.GetHorizontalOffset());
        EXPECT_EQ(c.offset, f.tree.HorizontalScrollbar().GetPos());
    }
}

// The tree is 100 wide and the window 200, so the largest offset is 0 for every code tried.
TEST(TreeviewScrolling, HorizontalOffsetStaysAtZeroWhenTheTreeFits) {
    TTreeFixture f({3});
    for (int code : {kScrollLineDown, kScrollPageDown, kScrollBottom, kScrollLineUp}) {
        f.tree.ScrollHorizontally(code);
        EXPECT_EQ(0, f.tree.GetHorizontalOffset());
    }
}

TEST(TreeviewScrolling, WrapperNewPosition) {
    struct TCase {
        int code;
        int pos;
        int expected;
    };
    // With a page of 100 and a line step of 10 percent, a line is 10 and a page moves the full
    // 100. Line and page down are limited by the maximum, 500, but kScrollBottom gives 500 - 100 =
    // 400, so a caller that wants the last page for the others must clamp the result itself.
    const TCase cases[] = {
        {kScrollLineUp, 250, 240},   {kScrollLineUp, 5, 0},         {kScrollLineDown, 250, 260},
        {kScrollLineDown, 495, 500}, {kScrollPageUp, 250, 150},     {kScrollPageUp, 50, 0},
        {kScrollPageDown, 250, 350}, {kScrollPageDown, 450, 500},   {kScrollThumbTrack, 250, 77},
        {kScrollTop, 250, 0},        {kScrollBottom, 250, 400},     {kScrollEndScroll, 250, 250},
    };
    THeadlessWindow window;
    // The thumb code takes its result from the window's track position, not from the position
    // given to SetAll.
    window.TrackPos[kBarVertical] = 77;
    IntfPtr<TqsScrollbarWrapper> bar = MakeInterface<TqsScrollbarWrapper>(&window, kBarVertical);
    for (const TCase& c : cases) {
        bar->SetAll(0, 500, 100, c.pos);
        EXPECT_EQ(c.expected, bar->NewPosition(c.code, 10)) << "code " << c.code << " at " << c.pos;
    }
}

TEST(TreeviewScrolling, WrapperAppliesOnceAfterAnUpdate) {
    THeadlessWindow window;
    IntfPtr<TqsScrollbarWrapper> bar = MakeInterface<TqsScrollbarWrapper>(&window, kBarHorizontal);
    bar->SetMax(300);
    EXPECT_EQ(300, window.Bars[kBarHorizontal].Max);
    bar->BeginUpdate();
    bar->SetPos(20);
    bar->SetPage(50);
    // Still the value applied by SetMax; the two changes made under the lock reach the window only
    // at EndUpdate.
    EXPECT_EQ(0, window.Bars[kBarHorizontal].Pos);
    bar->EndUpdate();
    EXPECT_EQ(20, window.Bars[kBarHorizontal].Pos);
    EXPECT_EQ(50, window.Bars[kBarHorizontal].Page);
    EXPECT_TRUE(bar->IsNeeded());
    // IsNeeded compares strictly, so a page equal to the range of 300 needs no bar.
    bar->SetPage(300);
    EXPECT_FALSE(bar->IsNeeded());
}

TEST(TreeviewScrolling, HitTestCodesFollowTheLevel) {
    TTreeFixture f({2, 2});
    f.At({0})->Expand(false);
    f.tree.SetNodeHitTester(f.painter);
    struct TCase {
        int x, y;
        int code;
        const char* node;
    };
    // Row 1 is the level-1 node "0.0": its level starts at 21.
    const TCase cases[] = {{15, 20, kHitLeftOfButton, "0.0"}, {16, 20, kHitExpandButton, "0.0"},
                           {36, 20, kHitExpandButton, "0.0"}, {37, 20, kHitRow, "0.0"},
                           {1, 2, kHitExpandButton, "0"},     {150, 60, kHitRow, "1"},
                           {5, 70, kHitNothing, "<nil>"}};
    for (const TCase& c : cases) {
        TqsVirtualTreeNode* node = nullptr;
        TRect rect;
        EXPECT_EQ(c.code, f.tree.HitTest(c.x, c.y, node, rect)) << c.x << "," << c.y;
        EXPECT_EQ(c.node, PathOf(node));
    }
}

// Without a hit tester a click finds no button or row, so even the double click neither toggles
// nor focuses.
TEST(TreeviewScrolling, ClicksBeforeAHitTesterAreIgnored) {
    TTreeFixture f({3, 2});
    f.tree.MouseDown(5, 5, false);
    f.tree.MouseDown(60, 5, true);
    EXPECT_FALSE(f.At({0})->IsExpanded());
    EXPECT_EQ(nullptr, f.tree.GetFocusedNode());
}

TEST(TreeviewScrolling, ClicksToggleAndFocus) {
    TTreeFixture f({3, 2});
    f.tree.SetNodeHitTester(f.painter);
    f.tree.MouseDown(5, 20, false);  // the second row's button
    EXPECT_TRUE(f.At({1})->IsExpanded());
    EXPECT_EQ(nullptr, f.tree.GetFocusedNode());
    f.tree.MouseDown(60, 4, false);
    EXPECT_EQ(f.At({0}), f.tree.GetFocusedNode());
    EXPECT_FALSE(f.At({0})->IsExpanded());
    f.tree.MouseDown(60, 4, true);  // a double click also toggles
    EXPECT_TRUE(f.At({0})->IsExpanded());
    // The same point as the first click, but node 0 is now expanded and the second row is 0.0. Its
    // button zone starts at 16, so x = 5 falls to the left of it.
    f.tree.MouseDown(5, 20, false);
    EXPECT_FALSE(f.At({0, 0})->IsExpanded());  // left of the level-1 button: nothing
    EXPECT_TRUE(f.At({1})->IsExpanded());
    // One call for each of the four clicks, including those that leave the focused node alone.
    EXPECT_EQ(4, f.window.Focused);
}

TEST(TreeviewScrolling, KeysMoveFocusExpandAndScroll) {
    TTreeFixture f({30, 3, 2});
    f.tree.SetFocusedNode(f.At({0}));
    f.tree.KeyDown(TqsTreeKey::Right, false);
    EXPECT_TRUE(f.At({0})->IsExpanded());
    f.tree.KeyDown(TqsTreeKey::Down, false);
    EXPECT_EQ(f.At({0, 0}), f.tree.GetFocusedNode());
    f.tree.KeyDown(TqsTreeKey::Multiply, false);
    EXPECT_TRUE(f.At({0, 0})->IsExpanded());
    EXPECT_EQ(2, f.At({0, 0})->GetChildCount());
    f.tree.KeyDown(TqsTreeKey::Up, false);
    EXPECT_EQ(f.At({0}), f.tree.GetFocusedNode());
    f.tree.KeyDown(TqsTreeKey::Left, false);
    EXPECT_FALSE(f.At({0})->IsExpanded());
    // With Ctrl the view moves by one row and the focused row 0 leaves the window; without it,
    // Down moved the focus above.
    f.tree.KeyDown(TqsTreeKey::Down, true);  // Ctrl: scroll, focus stays
    EXPECT_EQ(16, f.tree.GetScrollTop());
    EXPECT_EQ(f.At({0}), f.tree.GetFocusedNode());
    // End, Home and the page keys scroll without moving the focus. Node 0 is collapsed again, so
    // the 30 rows give the same stops as in VerticalCodes: 384 and 112.
    f.tree.KeyDown(TqsTreeKey::End, false);
    EXPECT_EQ(384, f.tree.GetScrollTop());
    EXPECT_EQ(f.At({0}), f.tree.GetFocusedNode());
    f.tree.KeyDown(TqsTreeKey::Home, false);
    EXPECT_EQ(0, f.tree.GetScrollTop());
    f.tree.KeyDown(TqsTreeKey::PageDown, false);
    EXPECT_EQ(112, f.tree.GetScrollTop());
    f.tree.KeyDown(TqsTreeKey::PageUp, false);
    EXPECT_EQ(0, f.tree.GetScrollTop());
}

}  // namespace
}  // namespace vessaro::treeview_test
