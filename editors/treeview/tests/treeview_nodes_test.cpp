// Subtree sizes, visible order, offsets and focus of the virtual tree view.

#include <gtest/gtest.h>

#include "editors/treeview/tests/treeview_fixture.h"

namespace vessaro::treeview_test {
namespace {

// Checks how expanding, collapsing, scrolling and refocusing change a tree built by TTreeFixture,
// whose rows are 16 high and 100 wide plus 19 for each level below the first. The fixture has
// already reloaded the tree, so a test starts with the first level present and gets deeper levels
// by expanding. This helper walks from the root's first child with Next and returns the paths in
// display order. The early return keeps a tree without rows from yielding one "<nil>" entry, since
// the do loop adds a path before it tests anything.
std::vector<std::string> VisiblePaths(TqsCustomVirtualTreeview& tree) {
    std::vector<std::string> paths;
    TqsVisibleNodeIterator it;
    it.SetCurrent(tree.GetRoot()->GetFirstChild());
    if (!it.GetCurrent()) return paths;
    do paths.push_back(PathOf(it.GetCurrent()));
    while (it.Next());
    return paths;
}

// Three rows make 48; expanding 1 adds four rows (64) and expanding 1.2 adds two (32), 144 in all.
// The width follows the deepest visible row: 100, then 119, then 138.
TEST(TreeviewNodes, ExpandAndCollapseKeepSubtreeSizes) {
    TTreeFixture f({3, 4, 2});
    TqsVirtualTreeNode* root = f.tree.GetRoot();
    EXPECT_EQ(48, root->GetHeight());
    EXPECT_EQ(100, root->GetWidth());
    f.At({1})->Expand(false);
    EXPECT_EQ(48 + 64, root->GetHeight());
    EXPECT_EQ(119, root->GetWidth());
    f.At({1, 2})->Expand(false);
    EXPECT_EQ(48 + 64 + 32, root->GetHeight());
    EXPECT_EQ(138, root->GetWidth());
    EXPECT_EQ(16 + 64 + 32, f.At({1})->GetHeight());
    // Collapsing the widest row's parent recomputes the width from scratch.
    f.At({1, 2})->Collapse(false);
    EXPECT_EQ(119, root->GetWidth());
    f.At({1})->Collapse(false);
    EXPECT_EQ(48, root->GetHeight());
    EXPECT_EQ(100, root->GetWidth());
    // Collapsing keeps the children: a second expand asks the creator nothing.
    const int calls = f.creator->Calls;
    // Node 1.2 was collapsed before its parent, so only the four direct children come back: 48 +
    // 64 = 112.
    f.At({1})->Expand(false);
    EXPECT_EQ(calls, f.creator->Calls);
    EXPECT_EQ(112, root->GetHeight());
    EXPECT_EQ(4, f.At({1})->GetChildCount());
}

TEST(TreeviewNodes, ChangesBelowACollapsedNodeLeaveTheSizesAbove) {
    TTreeFixture f({2, 3, 4});
    f.At({0})->Expand(false);
    f.At({0})->Collapse(false);
    const int height = f.tree.GetRoot()->GetHeight();
    f.At({0, 1})->Expand(false);  // hidden under its collapsed parent
    EXPECT_EQ(height, f.tree.GetRoot()->GetHeight());
    EXPECT_EQ(16, f.At({0})->GetHeight());
    f.At({0})->Expand(false);
    // The three children and the four nodes already expanded under 0.1 appear together: 32 + 112 =
    // 144.
    EXPECT_EQ(height + 16 * (3 + 4), f.tree.GetRoot()->GetHeight());
}

TEST(TreeviewNodes, RecursiveExpandCreatesEveryLevel) {
    TTreeFixture f({2, 3, 2});
    f.At({0})->Expand(true);
    EXPECT_EQ(16 * (2 + 3 + 6), f.tree.GetRoot()->GetHeight());
    EXPECT_EQ(std::vector<std::string>({"0", "0.0", "0.0.0", "0.0.1", "0.1", "0.1.0", "0.1.1", "0.2", "0.2.0",
                                        "0.2.1", "1"}),
              VisiblePaths(f.tree));
    // Prev walks the same rows backwards.
    std::vector<std::string> backwards;
    TqsVisibleNodeIterator it;
    it.SetCurrent(f.At({1}));
    do backwards.push_back(PathOf(it.GetCurrent()));
    while (it.Prev());
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(VisiblePaths(f.tree), backwards);
    // Seven rows come before 0.2: node 0, then 0.0 and 0.1 with two children each, so its top is
    // at 112.
    EXPECT_EQ(16 * 7, f.At({0, 2})->GetAbsoluteTop());
}

// Level 1 lies past the end of the fan-out, so the creator returns without adding anything and the
// height stays at two rows.
TEST(TreeviewNodes, ExpandingWithoutChildrenSetsTheFlagOnly) {
    TTreeFixture f({2});
    f.At({0})->Expand(false);
    EXPECT_TRUE(f.At({0})->IsExpanded());
    EXPECT_EQ(0, f.At({0})->GetChildCount());
    EXPECT_EQ(32, f.tree.GetRoot()->GetHeight());
}

TEST(TreeviewNodes, NodeNearAgreesWithTheRowsFromAnyScrollTop) {
    TTreeFixture f({5, 3, 2});
    f.At({1})->Expand(true);
    f.At({3})->Expand(false);
    const std::vector<std::string> rows = VisiblePaths(f.tree);
    const int height = f.tree.GetRoot()->GetHeight();
    ASSERT_EQ(16 * static_cast<int>(rows.size()), height);
    // The tree has 17 rows: five at the top level, nine under 1 and three under 3. The answers
    // must not depend on the scroll position, hence the different top rows.
    for (int topRow : {0, 4, 9}) {
        f.tree.SetTopNode(f.At({0}));
        for (int i = 0; i < topRow; ++i) f.tree.ScrollVertically(kScrollLineDown);
        ASSERT_EQ(topRow * 16, f.tree.GetScrollTop());
        // Offsets count from the top of the tree, not of the window, and run past its end. Offset
        // 290 would be row 18, so the last row, 16, is expected with its top at 256.
        for (int offset = 0; offset < height + 40; offset += 5) {
            int rowTop = -1;
            TqsVirtualTreeNode* node = f.tree.NodeNear(offset, rowTop);
            const int row = std::min(offset / 16, static_cast<int>(rows.size()) - 1);
            SCOPED_TRACE("top row " + std::to_string(topRow) + ", offset " + std::to_string(offset));
            EXPECT_EQ(rows[static_cast<std::size_t>(row)], PathOf(node));
            EXPECT_EQ(row * 16, rowTop);
        }
    }
}

TEST(TreeviewNodes, NodeNearWithoutTopNodeGivesNothing) {
    THeadlessWindow window;
    TqsVirtualTreeview tree(&window);
    int rowTop = -1;
    EXPECT_EQ(nullptr, tree.NodeNear(30, rowTop));
}

TEST(TreeviewNodes, MakeVisibleScrollsTheRowIntoTheWindow) {
    TTreeFixture f({30});
    // Row 20 ends at 336, so the scroll top must be at least 236; the next row boundary is 240,
    // the top of row 15.
    f.At({20})->MakeVisible();  // below: the row ends at the window's bottom
    EXPECT_EQ("15", PathOf(f.tree.GetTopNode()));
    EXPECT_EQ(240, f.tree.GetScrollTop());
    EXPECT_TRUE(f.At({20})->IsFullyVisible());
    f.At({16})->MakeVisible();  // inside: nothing moves
    EXPECT_EQ(240, f.tree.GetScrollTop());
    f.At({3})->MakeVisible();  // above: becomes the top row
    EXPECT_EQ("3", PathOf(f.tree.GetTopNode()));
    EXPECT_EQ(48, f.tree.GetScrollTop());
}

TEST(TreeviewNodes, CollapsingAnAncestorTakesFocusAndTopNode) {
    TTreeFixture f({3, 10});
    f.At({0})->Expand(false);
    f.tree.SetFocusedNode(f.At({0, 7}));
    f.tree.SetTopNode(f.At({0, 5}));
    // The collapse hides both nodes, so focus and top node must move to node 0, which still has a
    // row.
    f.At({0})->Collapse(false);
    EXPECT_EQ(f.At({0}), f.tree.GetFocusedNode());
    EXPECT_EQ(f.At({0}), f.tree.GetTopNode());
    EXPECT_EQ(0, f.tree.GetScrollTop());
}

TEST(TreeviewNodes, FocusChangeFiresEventsAndShowsTheNode) {
    TTreeFixture f({30});
    std::vector<std::string> events;
    f.tree.BeforeChange = [&](TqsVirtualTreeNode* from, TqsVirtualTreeNode* to, bool&) {
        events.push_back("before " + PathOf(from) + " " + PathOf(to));
    };
    f.tree.AfterChange = [&](TqsVirtualTreeNode* from, TqsVirtualTreeNode* to) {
        events.push_back("after " + PathOf(from) + " " + PathOf(to));
    };
    f.tree.SetFocusedNode(f.At({25}));
    f.tree.SetFocusedNode(f.At({25}));  // the same node: no events
    EXPECT_EQ(std::vector<std::string>({"before <nil> 25", "after <nil> 25"}), events);
    EXPECT_TRUE(f.At({25})->IsFullyVisible());
    EXPECT_TRUE(f.At({25})->IsFocused());
}

TEST(TreeviewNodes, RefusedFocusChangeKeepsFocusAndRepaintsNothing) {
    TTreeFixture f({30});
    f.tree.SetFocusedNode(f.At({2}));
    // Set after the first focus change, so that one goes through and only the later ones are
    // refused.
    f.tree.BeforeChange = [](TqsVirtualTreeNode*, TqsVirtualTreeNode*, bool& allow) { allow = false; };
    const int invalidations = f.window.Invalidations;
    // InternalSetFocusedNode reports a refusal by its result, SetFocusedNode by an exception. Node
    // 25 lies below the window, so the unchanged scroll top also shows that it was not brought
    // into view.
    EXPECT_FALSE(f.tree.InternalSetFocusedNode(f.At({25})));
    try {
        f.tree.SetFocusedNode(f.At({25}));
        ADD_FAILURE() << "no exception";
    } catch (const EqsFocusChangeAbort& e) {
        EXPECT_STREQ("TqsVirtualTreeview.SetFocusedNode Abort", e.what());
    }
    EXPECT_EQ(f.At({2}), f.tree.GetFocusedNode());
    EXPECT_EQ(0, f.tree.GetScrollTop());
    EXPECT_EQ(invalidations, f.window.Invalidations);
}

TEST(TreeviewNodes, RepopulateMakesTheChildrenAgainAndKeepsExpansion) {
    TTreeFixture f({2, 3});
    f.At({0})->Expand(false);
    f.tree.SetFocusedNode(f.At({0, 2}));
    const int calls = f.creator->Calls;
    // The focused child goes away with the old children, so the focus moves up to node 0.
    f.At({0})->Repopulate();
    EXPECT_EQ(calls + 1, f.creator->Calls);
    EXPECT_TRUE(f.At({0})->IsExpanded());
    EXPECT_EQ(3, f.At({0})->GetChildCount());
    EXPECT_EQ(f.At({0}), f.tree.GetFocusedNode());
    EXPECT_EQ(16 * 5, f.tree.GetRoot()->GetHeight());
    EXPECT_THROW(f.tree.GetRoot()->Repopulate(), EAbort);
}

TEST(TreeviewNodes, ReloadStartsOverAtTheFirstLevel) {
    TTreeFixture f({4, 3});
    f.At({2})->Expand(false);
    f.tree.SetFocusedNode(f.At({2, 1}));
    // Nodes are looked up by path again after this call, because a pointer taken before it would
    // belong to the old tree contents.
    f.tree.Reload();
    EXPECT_EQ(nullptr, f.tree.GetFocusedNode());
    EXPECT_EQ(f.At({0}), f.tree.GetTopNode());
    EXPECT_EQ(64, f.tree.GetRoot()->GetHeight());
    EXPECT_FALSE(f.At({2})->IsExpanded());
}

}  // namespace
}  // namespace vessaro::treeview_test
