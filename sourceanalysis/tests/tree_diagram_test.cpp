/*
 * Checks a tree diagram in which every node has a rectangle: its stored form, its bounds and the
 * search for a node at a point. The helpers build nodes, turn a tree into text for comparison, and
 * pass diagrams through a memory stream in either direction. Damaged streams are assembled by hand
 * to show which error the reader raises. Some results depend on whether the diagram is horizontal,
 * and the point search also depends on whether the nodes have been told their diagram.
 */
#include "sourceanalysis/diagram/tree_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "foundation/tests/hex_bytes.h"

using namespace vessaro;
using vessaro::test::Bytes;
using vessaro::test::Hex;

namespace {

// The parent takes ownership, so the returned pointer is valid only while the parent keeps the
// node. AddChild returns the base type, and the cast is valid because the node was created here as
// a diagram node.
TqsTreeDiagramNode* Add(TqsTreeDiagramNode& parent, const std::string& name, TRect r) {
    auto node = std::make_unique<TqsTreeDiagramNode>(name);
    node->Left = r.Left;
    node->Top = r.Top;
    node->Right = r.Right;
    node->Bottom = r.Bottom;
    return static_cast<TqsTreeDiagramNode*>(parent.AddChild(std::move(node)));
}

void SetRect(TqsTreeDiagramNode& node, TRect r) {
    node.Left = r.Left;
    node.Top = r.Top;
    node.Right = r.Right;
    node.Bottom = r.Bottom;
}

// Every node as "name[l,t,r,b]" with its children in parentheses.
std::string Dump(const TqsTreeDiagramNode& node) {
    std::string text = node.GetName() + "[" + std::to_string(node.Left) + "," + std::to_string(node.Top) + "," +
                       std::to_string(node.Right) + "," + std::to_string(node.Bottom) + "]";
    if (node.ChildCount() == 0) return text;
    text += "(";
    // Children appear in the order the node holds them, so a wrong sort order shows up as a
    // different text.
    for (int i = 0; i < node.ChildCount(); ++i) text += (i ? " " : "") + Dump(*node.GetChild(i));
    return text + ")";
}

// Writing and reading both go through ReadWrite; the filer passed in decides the direction.
std::string Written(TqsTreeDiagram& diagram) {
    MemoryStream stream;
    IntfPtr<IqsFiler> writer(new TqsDelphiStreamWriter(stream));
    diagram.ReadWrite(*writer);
    return stream.Bytes();
}

std::unique_ptr<TqsTreeDiagram> Read(const std::string& bytes) {
    MemoryStream stream(bytes);
    auto diagram = std::make_unique<TqsTreeDiagram>();
    IntfPtr<IqsFiler> reader(new TqsDelphiStreamReader(stream));
    diagram->ReadWrite(*reader);
    // Reading must use up the whole stream, so surplus bytes fail the test even when the tree
    // looks right. If the filer raises, the exception passes through to the caller, which
    // ReadFailure relies on.
    EXPECT_EQ(stream.BytesLeft(), 0);
    return diagram;
}

std::string ReadFailure(const std::string& bytes) {
    try {
        Read(bytes);
    } catch (const Exception& e) {
        return e.Message();
    }
    // A marker text instead of an empty string makes a missing exception stand out in the failed
    // comparison.
    return "(nothing raised)";
}

std::string RectText(TRect r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

TEST(TreeDiagram, StartsEmptyWithItsDefaults) {
    TqsTreeDiagram diagram;
    EXPECT_EQ(diagram.Tag1, 2);
    EXPECT_EQ(diagram.Tag2, 0);
    EXPECT_FALSE(diagram.Horizontal);
    ASSERT_NE(diagram.Root(), nullptr);
    EXPECT_EQ(diagram.GetRootName(), "");
    EXPECT_EQ(Dump(*diagram.Root()), "[0,0,0,0]");
    diagram.Root()->SetName("TObject");
    EXPECT_EQ(diagram.GetRootName(), "TObject");
}

TEST(TreeDiagram, StoredFormIsByteExact) {
    TqsTreeDiagram diagram;
    diagram.Horizontal = true;
    diagram.Root()->SetName("R");
    SetRect(*diagram.Root(), {1, 2, 3, -1});
    Add(*diagram.Root(), "C", {5, 6, 7, 8});
    // The stored order is both tags, the direction flag, then the root. A node is written as its
    // name, its four edges and its child count, directly followed by the children in the same
    // form. Changing the order or a width would make existing stored data unreadable.
    EXPECT_EQ(Hex(Written(diagram)),
              "02 00 00 00 00 00 00 00 01 "
              "01 52 01 00 00 00 02 00 00 00 03 00 00 00 FF FF FF FF 01 00 00 00 "
              "01 43 05 00 00 00 06 00 00 00 07 00 00 00 08 00 00 00 00 00 00 00");
}

TEST(TreeDiagram, WrittenAndReadBackIsTheSame) {
    TqsTreeDiagram diagram;
    diagram.Tag1 = -7;
    diagram.Tag2 = 123456;
    diagram.Horizontal = true;
    diagram.Root()->SetName("TObject");
    SetRect(*diagram.Root(), {0, 40, 10, 60});
    TqsTreeDiagramNode* persistent = Add(*diagram.Root(), "TPersistent", {20, 80, 70, 100});
    Add(*persistent, "TComponent", {40, 80, 50, 100});
    Add(*diagram.Root(), "Exception", {20, 0, 30, 20});
    // This name equals the one before except for case. Such names keep their order of arrival, so
    // Exception comes first after the round trip too, and TPersistent, added earliest, ends up
    // last.
    Add(*diagram.Root(), "exception", {20, 20, 30, 40});
    const auto read = Read(Written(diagram));
    EXPECT_EQ(read->Tag1, -7);
    EXPECT_EQ(read->Tag2, 123456);
    EXPECT_TRUE(read->Horizontal);
    EXPECT_EQ(Dump(*read->Root()),
              "TObject[0,40,10,60](Exception[20,0,30,20] exception[20,20,30,40] "
              "TPersistent[20,80,70,100](TComponent[40,80,50,100]))");
    const TqsTreeDiagramNode* component = read->Root()->GetChild(2)->GetChild(0);
    // Parent links have to be set up again while reading, and this checks one below the first
    // level.
    EXPECT_EQ(component->Parent(), read->Root()->GetChild(2));
}

TEST(TreeDiagram, ChildrenReadOutOfOrderAreSorted) {
    const std::string rect(16, '\0');
    const std::string none = Bytes("00 00 00 00");
    // The child z is stored before a, and the reader has to sort them. FindChild then reports z at
    // index 1, even when asked for it in upper case.
    const std::string bytes = Bytes("02 00 00 00 00 00 00 00 00") + Bytes("01 52") + rect + Bytes("02 00 00 00") +
                              Bytes("01 7A") + rect + none + Bytes("01 61") + rect + none;
    const auto read = Read(bytes);
    EXPECT_EQ(Dump(*read->Root()), "R[0,0,0,0](a[0,0,0,0] z[0,0,0,0])");
    int index = -1;
    EXPECT_TRUE(read->Root()->FindChild("Z", index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(read->Root()->GetChild(0)->Parent(), read->Root());
}

// A root and its descendants, each the only child of the one before.
std::string Chain(int levels) {
    std::string bytes = Bytes("02 00 00 00 00 00 00 00 00");
    for (int i = 0; i < levels; ++i)
        bytes += Bytes("00") + std::string(16, '\0') + Bytes(i + 1 < levels ? "01 00 00 00" : "00 00 00 00");
    return bytes;
}

TEST(TreeDiagram, DamagedStreamsRaiseTheFilersErrors) {
    const std::string whole = Chain(2);
    // The stream ends with the four-byte child count of the last node. Dropping two bytes leaves
    // half of it, hence 4 needed and 2 left.
    EXPECT_EQ(ReadFailure(whole.substr(0, whole.size() - 2)),
              "The stored data ends too early: 4 bytes needed, 2 left.");
    EXPECT_EQ(ReadFailure(Bytes("02 00 00 00 00 00 00 00 00 00") + std::string(16, '\0') + Bytes("FF FF FF FF")),
              "The stored data is damaged: a list count of -1 was read.");
}

TEST(TreeDiagram, NestingBeyondTheLimitIsRefused) {
    // The root counts as a level: a chain of exactly the limit is accepted, and one more node is
    // refused.
    EXPECT_EQ(Read(Chain(kMaxStoredTreeDepth))->Root()->ChildCount(), 1);
    EXPECT_EQ(ReadFailure(Chain(kMaxStoredTreeDepth + 1)),
              "The stored data is damaged: a tree nested deeper than 1000 levels was read.");
}

TEST(TreeDiagram, BoundsOfARootAloneAddTheMargin) {
    TqsTreeDiagram diagram;
    // The margin of 10 is added on the right and bottom only: 20 becomes 30 and 30 becomes 40,
    // while left and top stay 5 and 6.
    SetRect(*diagram.Root(), {5, 6, 20, 30});
    EXPECT_EQ(RectText(diagram.GetBounds()), "5,6,30,40");
    EXPECT_EQ(RectText(diagram.Bounds()), "5,6,30,40");
}

// The far edge comes from the leaves only; the sides from every node.
TEST(TreeDiagram, BoundsFollowTheDirection) {
    struct Case {
        bool horizontal;
        TRect root, leaf, inner, innerLeaf;
        const char* bounds;
    };
    // In the vertical row the lowest leaf ends at 50, giving 60 with the margin, although Inner
    // reaches down to 55. The right side does count Inner, so 100 becomes 110. The horizontal row
    // swaps the axes: Inner reaches 70, but the leaf edge of 50 decides and gives 60.
    const std::vector<Case> cases = {
        {false, {40, 0, 60, 10}, {0, 20, 20, 30}, {80, 20, 100, 55}, {70, 40, 90, 50}, "0,0,110,60"},
        {true, {0, 40, 10, 60}, {20, 0, 30, 20}, {20, 80, 70, 100}, {40, 70, 50, 90}, "0,0,60,110"},
    };
    for (const Case& c : cases) {
        TqsTreeDiagram diagram;
        diagram.Horizontal = c.horizontal;
        SetRect(*diagram.Root(), c.root);
        Add(*diagram.Root(), "Leaf", c.leaf);
        Add(*Add(*diagram.Root(), "Inner", c.inner), "InnerLeaf", c.innerLeaf);
        EXPECT_EQ(RectText(diagram.GetBounds()), c.bounds) << "horizontal " << c.horizontal;
    }
}

// The rectangle from 10 to 20 covers 10 up to 19 on both axes. Two nodes that share an edge
// therefore never both claim a point on it.
TEST(TreeDiagram, NodeAtCountsLeftAndTopEdgesOnly) {
    TqsTreeDiagram diagram;
    SetRect(*diagram.Root(), {10, 10, 20, 20});
    TqsTreeDiagramNode* root = diagram.Root();
    EXPECT_EQ(root->NodeAt({10, 10}), root);
    EXPECT_EQ(root->NodeAt({19, 19}), root);
    EXPECT_EQ(root->NodeAt({20, 15}), nullptr);
    EXPECT_EQ(root->NodeAt({15, 20}), nullptr);
    EXPECT_EQ(root->NodeAt({9, 15}), nullptr);
}

// Children never lie above (vertical) or left of (horizontal) their parent,
// so once the nodes know their diagram the search stops there.
TEST(TreeDiagram, NodeAtPrunesByDirectionOnceTheNodesKnowTheirDiagram) {
    for (bool horizontal : {false, true}) {
        TqsTreeDiagram diagram;
        diagram.Horizontal = horizontal;
        SetRect(*diagram.Root(), {0, 0, 10, 10});
        // This child lies above and to the left of its parent, so it breaks the layout rule in
        // either direction and reveals whether the search was cut short.
        TqsTreeDiagramNode* odd = Add(*diagram.Root(), "Odd", {-20, -20, -10, -10});
        TqsTreeDiagramNode* below = Add(*diagram.Root(), "Next", {20, 20, 30, 30});
        EXPECT_EQ(diagram.Root()->NodeAt({-15, -15}), odd);
        // Before this call the nodes do not know the direction, so every child is searched and Odd
        // is found. Afterwards the point at -15 lies before the root's edge at 0 and the search
        // gives null, while Next is still found.
        diagram.SetNodesDiagram();
        EXPECT_EQ(odd->Diagram(), &diagram);
        EXPECT_EQ(diagram.Root()->NodeAt({-15, -15}), nullptr);
        EXPECT_EQ(diagram.Root()->NodeAt({25, 25}), below);
    }
}

TEST(TreeDiagram, CentresTruncateTowardZero) {
    TqsTreeDiagramNode node("N");
    SetRect(node, {-3, 1, 0, 4});
    // The middle of -3 and 0 is -1.5, which becomes -1; rounding down would give -2.
    EXPECT_EQ(node.CentreX(), -1);
    EXPECT_EQ(node.CentreY(), 2);
    // Adding two such edges in 32 bits would overflow, so the centre must be worked out without
    // that. The smallest value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    SetRect(node, {2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1});
    EXPECT_EQ(node.CentreX(), 2147483647);
    EXPECT_EQ(node.CentreY(), -2147483647 - 1);
}

}  // namespace
