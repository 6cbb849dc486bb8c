/*
 * Checks the plain name tree beneath the diagrams: sorted insertion, lookup, collecting into
 * lists, copying between trees and release. Most expectations compare a one-line text of the whole
 * tree, with children in parentheses after their parent. Parents own their children through unique
 * pointers, while the tests keep raw pointers to check identity and parent links. Names are
 * matched without regard to case.
 */
#include "sourceanalysis/diagram/tree_node.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/base/errors.h"
#include "sourceanalysis/diagram/tree_diagram_node.h"
#include "sourceanalysis/tests/tree_shape.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

std::string Names(const TStringList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) text += (i ? " " : "") + list[i];
    return text;
}

// The returned pointer is only borrowed, since the parent owns the new node. Returning it lets
// calls be nested to build deeper levels.
TqsTreeNode* Add(TqsTreeNode& parent, const std::string& name) {
    return parent.AddChild(std::make_unique<TqsTreeNode>(name));
}

// TObject(TPersistent(TComponent(TControl TMenu)) Exception)
std::unique_ptr<TqsTreeNode> SampleTree() {
    auto root = std::make_unique<TqsTreeNode>("TObject");
    TqsTreeNode* component = Add(*Add(*root, "TPersistent"), "TComponent");
    // TMenu goes in before TControl, and TPersistent before Exception, so the order seen in the
    // tests comes from sorting and not from insertion.
    Add(*component, "TMenu");
    Add(*component, "TControl");
    Add(*root, "Exception");
    return root;
}

TEST(TreeNode, ChildrenStayInAlphabeticalOrderAndAreFoundIgnoringCase) {
    TqsTreeNode root("root");
    TqsTreeNode* b = Add(root, "b");
    Add(root, "A");
    Add(root, "c");
    EXPECT_EQ(Shape(root), "root(A b c)");
    int index = -1;
    ASSERT_TRUE(root.FindChild("B", index));
    EXPECT_EQ(root.GetChild(index), b);
    EXPECT_EQ(b->Parent(), &root);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_FALSE(root.FindChild("bb", index));
    // A failed search still sets the index, to the place where the name would be inserted: bb
    // belongs after b at 1 and so gets 2, where c is now.
    EXPECT_EQ(index, 2);
}

TEST(TreeNode, EqualNamesAreKeptInTheOrderTheyCame) {
    TqsTreeNode root("root");
    TqsTreeNode* first = Add(root, "X");
    Add(root, "a");
    // A name equal to an existing one is placed after it, so X stays at 1 and x follows at 2.
    TqsTreeNode* second = Add(root, "x");
    EXPECT_EQ(Shape(root), "root(a X x)");
    EXPECT_EQ(root.GetChild(1), first);
    EXPECT_EQ(root.GetChild(2), second);
}

TEST(TreeNode, AddChildIfAbsentLeavesARefusedNodeWithTheCaller) {
    TqsTreeNode root("root");
    Add(root, "Alpha");
    auto same = std::make_unique<TqsTreeNode>("ALPHA");
    EXPECT_FALSE(root.AddChildIfAbsent(same));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->Parent(), nullptr);
    auto other = std::make_unique<TqsTreeNode>("Beta");
    // The raw pointer is taken beforehand because a successful call moves the node out and leaves
    // the caller's pointer null. After a refusal, the caller still owns the node and it has no
    // parent.
    TqsTreeNode* raw = other.get();
    EXPECT_TRUE(root.AddChildIfAbsent(other));
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(raw->Parent(), &root);
    EXPECT_EQ(Shape(root), "root(Alpha Beta)");
}

TEST(TreeNode, CollectingWalksPreOrderInChildOrder) {
    const auto root = SampleTree();
    TStringList all;
    root->CollectAll(&all);
    EXPECT_EQ(Names(all), "TObject Exception TPersistent TComponent TControl TMenu");
    // Each list entry also carries its node as the attached object, so callers can get from a name
    // back to the node.
    EXPECT_EQ(all.Objects(0), root.get());
    TStringList leaves;
    root->CollectLeaves(&leaves);
    EXPECT_EQ(Names(leaves), "Exception TControl TMenu");
    TStringList single;
    // A node without children counts as its own leaf, so the list is not empty.
    TqsTreeNode alone("Alone");
    alone.CollectLeaves(&single);
    EXPECT_EQ(Names(single), "Alone");
    EXPECT_EQ(single.Objects(0), &alone);
}

TEST(TreeNode, FindDescendantSearchesDepthFirstAndSkipsTheNodeItself) {
    TqsTreeNode root("Twin");
    TqsTreeNode* a = Add(root, "A");
    TqsTreeNode* deep = Add(*a, "twin");
    Add(root, "TWIN");
    // The child A is searched to the bottom before its sibling is looked at, so the deeper twin is
    // found ahead of TWIN, which sits directly under the root.
    EXPECT_EQ(root.FindDescendant("Twin"), deep);
    EXPECT_EQ(root.FindDescendant("missing"), nullptr);
    EXPECT_EQ(deep->FindDescendant("twin"), nullptr);
}

TEST(TreeNode, DeepAssignCopiesNamesIntoNodesOfTheTargetsKind) {
    const auto source = SampleTree();
    TqsTreeDiagramNode target("old");
    target.AddChild(std::make_unique<TqsTreeDiagramNode>("Kept"));
    // The target takes over the source's name but keeps its own children: Kept stays and the
    // copies are sorted in around it. New nodes are of the target's class, not the source's, which
    // the casts below verify.
    target.DeepAssign(*source);
    EXPECT_EQ(Shape(target), "TObject(Exception Kept TPersistent(TComponent(TControl TMenu)))");
    TStringList all;
    target.CollectAll(&all);
    for (int i = 0; i < all.Count(); ++i)
        EXPECT_NE(dynamic_cast<TqsTreeDiagramNode*>(all.Objects(i)), nullptr) << all[i];
    EXPECT_EQ(Shape(*source), "TObject(Exception TPersistent(TComponent(TControl TMenu)))");
}

TEST(TreeNode, DeepAssignToItselfRaisesAndChangesNothing) {
    const auto root = SampleTree();
    // Both entry points must refuse with the same text, and the comparison after the loop shows
    // that they raise before touching the tree.
    for (bool childrenOnly : {false, true}) {
        try {
            if (childrenOnly)
                root->DeepAssignChildren(*root);
            else
                root->DeepAssign(*root);
            ADD_FAILURE() << "nothing raised";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      "Unknown error occurred in TqsTreeNode.DeepAssing.\r\n\r\nCan't DeepAssign to itself. "
                      "NodeName=TObject\r\n\r\nContact support if this message is completely unexpected!");
        }
    }
    EXPECT_EQ(Shape(*root), "TObject(Exception TPersistent(TComponent(TControl TMenu)))");
}

// The copies go inside the subtree being copied; what is copied is the
// subtree as it stood before.
TEST(TreeNode, DeepAssignIntoOwnDescendantCopiesTheSubtreeAsItWas) {
    TqsTreeNode root("R");
    TqsTreeNode* a = Add(root, "A");
    Add(*a, "A1");
    // The tree starts as R(A(A1)). The copy of A with its A1 is placed inside A itself, next to
    // the old A1, giving A(A(A1) A1). Walking the live children while adding to them would meet
    // the new copies again.
    a->DeepAssignChildren(root);
    EXPECT_EQ(Shape(root), "R(A(A(A1) A1))");
}

}  // namespace

namespace {

TEST(TqsTreeNode, FreeingAVeryDeepTreeTakesNoStack) {
    auto root = std::make_unique<TqsTreeNode>("T0");
    TqsTreeNode* last = root.get();
    // This makes a single chain of 200000 levels. Releasing it with one nested destructor call per
    // level could exhaust the stack, so the node class has to take the tree apart iteratively.
    for (int i = 1; i < 200000; ++i) last = Add(*last, "T" + std::to_string(i));
    // A second child of the root makes the release deal with a branch as well as the long chain.
    Add(*root, "Side");
    EXPECT_EQ(last->GetName(), "T199999");
    root.reset();
}

}  // namespace
