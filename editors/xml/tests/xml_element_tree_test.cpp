// The element tree: one node per child element, and the expanded nodes and
// focus kept across a re-parse.

#include <gtest/gtest.h>

#include "editors/xml/tests/xml_fixture.h"

namespace vessaro::xml_test {
namespace {

// Lists the expanded nodes parent first, by recursion. A collapsed child is skipped with its whole
// subtree, so a node still expanded under a collapsed parent does not show up.
std::vector<std::string> ExpandedPaths(TqsVirtualTreeNode* node) {
    std::vector<std::string> paths;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        TqsVirtualTreeNode* child = node->GetChild(i);
        if (!child->IsExpanded()) continue;
        paths.push_back(NodePath(child));
        for (const std::string& below : ExpandedPaths(child)) paths.push_back(below);
    }
    return paths;
}

// Comments, text, processing instructions and entities add no node and take up no index: b is
// child 1 of doc although a comment, text and a processing instruction stand before it. An element
// holding just text, like a, counts as childless.
TEST(XmlElementTree, OnlyElementsBecomeNodes) {
    TXmlTree t;
    t.Show(ParseText("<!-- top --><doc><!-- c --> text <a>only text</a><?pi x?><b><c/>&amp;</b></doc>"));
    ASSERT_EQ(1, t.tree.GetRoot()->GetChildCount());
    t.At({0})->Expand(false);
    ASSERT_EQ(2, t.At({0})->GetChildCount());
    EXPECT_EQ("doc[0]/a[0]", NodePath(t.At({0, 0})));
    EXPECT_EQ("doc[0]/b[1]", NodePath(t.At({0, 1})));
    EXPECT_FALSE(t.info->HasChildren(t.At({0, 0})));
    EXPECT_TRUE(t.info->HasChildren(t.At({0, 1})));
    EXPECT_EQ("b", t.info->GetText(t.At({0, 1})));
    // The fixed metrics: 7 a character, the indent of one level, 2.
    EXPECT_EQ(7 + 19 + 2, t.info->GetNodeWidth(t.At({0, 1})));
}

TEST(XmlElementTree, ImagesComeFromTheSchemaImageIndex) {
    TXmlTree t;
    t.Show(ParseText("<doc><a/><bb/></doc>"));
    t.At({0})->Expand(false);
    EXPECT_EQ(-1, t.info->GetImageIndex(t.At({0, 0})));
    // The image index is the length of the element's name, so a gives 1 and bb gives 2, and a
    // mix-up of nodes would show. It takes effect without a reload.
    SetTreeSchemaImageList(t.tree.GetNodeInfoProvider(),
                           [](const TSGML_element& element) { return static_cast<int>(element.GetName().size()); });
    EXPECT_EQ(1, t.info->GetImageIndex(t.At({0, 0})));
    EXPECT_EQ(2, t.info->GetSelectedImageIndex(t.At({0, 1})));
}

// Saves the tree's state, shows the new text's document and restores.
void Reparse(TXmlTree& t, TqsXMLTreeviewExpandedState& state, const std::string& text) {
    // Must come before Show, which replaces the nodes whose state is saved.
    state.SaveState(t.tree);
    // Keeps the former document alive until the restore is over, as Show drops the reference in
    // t.document.
    IntfPtr<IqsQ4RMLDocument> old = t.document;
    t.Show(ParseText(text));
    state.RestoreState(t.tree, true);
}

// A saved node is found again by index and name together. b was child 1; in the new text n stands
// there and b is child 2, so b stays collapsed and the focus from w climbs to doc, the deepest
// node on its path that still matches.
TEST(XmlElementTree, SiblingInsertedBeforeAnExpandedOneLeavesItCollapsed) {
    TXmlTree t;
    t.Show(ParseText("<doc><a><x/><y/></a><b><z/><w/></b><c/></doc>"));
    t.At({0})->Expand(false);
    t.At({0, 1})->Expand(false);
    t.tree.SetFocusedNode(t.At({0, 1, 1}));
    IntfPtr<TqsXMLTreeviewExpandedState> state = MakeInterface<TqsXMLTreeviewExpandedState>();
    Reparse(t, *state, "<doc><a><x/><y/></a><n/><b><z/><w/></b><c/></doc>");
    EXPECT_EQ(std::vector<std::string>({"doc[0]"}), ExpandedPaths(t.tree.GetRoot()));
    EXPECT_EQ("doc[0]", NodePath(t.tree.GetFocusedNode()));
}

// y at index 1 becomes q, so the same index is not enough to take the focus. It goes to a, which
// still matches and keeps its expansion.
TEST(XmlElementTree, RenamedFocusedElementPassesTheFocusToItsParent) {
    TXmlTree t;
    t.Show(ParseText("<doc><a><x/><y/></a><b/></doc>"));
    t.At({0})->Expand(false);
    t.At({0, 0})->Expand(false);
    t.tree.SetFocusedNode(t.At({0, 0, 1}));
    IntfPtr<TqsXMLTreeviewExpandedState> state = MakeInterface<TqsXMLTreeviewExpandedState>();
    Reparse(t, *state, "<doc><a><x/><q/></a><b/></doc>");
    EXPECT_EQ(std::vector<std::string>({"doc[0]", "doc[0]/a[0]"}), ExpandedPaths(t.tree.GetRoot()));
    EXPECT_EQ("doc[0]/a[0]", NodePath(t.tree.GetFocusedNode()));
}

// Here the renamed element is itself expanded: v gets neither the expansion nor the focus of x,
// although both stand at index 0 and hold the same child.
TEST(XmlElementTree, RenamedExpandedFocusedElementPassesTheFocusToItsParent) {
    TXmlTree t;
    t.Show(ParseText("<doc><a><x><k/></x></a></doc>"));
    t.At({0})->Expand(false);
    t.At({0, 0})->Expand(false);
    t.At({0, 0, 0})->Expand(false);
    t.tree.SetFocusedNode(t.At({0, 0, 0}));
    IntfPtr<TqsXMLTreeviewExpandedState> state = MakeInterface<TqsXMLTreeviewExpandedState>();
    Reparse(t, *state, "<doc><a><v><k/></v></a></doc>");
    EXPECT_EQ("doc[0]/a[0]", NodePath(t.tree.GetFocusedNode()));
    EXPECT_FALSE(t.At({0, 0, 0})->IsExpanded());
}

TEST(XmlElementTree, UnchangedDocumentKeepsExpansionFocusAndScrollPosition) {
    std::string text = "<doc>";
    for (int i = 0; i < 50; ++i) text += "<s><t/><u/></s>";
    text += "</doc>";
    TXmlTree t;
    t.Show(ParseText(text));
    t.At({0})->Expand(false);
    t.At({0, 10})->Expand(false);
    t.At({0, 30})->Expand(false);
    t.tree.SetFocusedNode(t.At({0, 30, 1}));
    // Gives the restore a scroll position other than zero to bring back; at zero, a restore that
    // ignored scrolling would pass as well.
    t.tree.ScrollVertically(kScrollLineDown);
    const std::vector<std::string> expanded = ExpandedPaths(t.tree.GetRoot());
    const int scrollTop = t.tree.GetScrollTop();
    ASSERT_GT(scrollTop, 0);
    std::vector<std::string> events;
    // Hooked up after the first focus is set, so the list holds just what the re-parse and the
    // restore report.
    t.tree.AfterChange = [&](TqsVirtualTreeNode*, TqsVirtualTreeNode* to) { events.push_back(NodePath(to)); };
    IntfPtr<TqsXMLTreeviewExpandedState> state = MakeInterface<TqsXMLTreeviewExpandedState>();
    Reparse(t, *state, text);
    EXPECT_EQ(expanded, ExpandedPaths(t.tree.GetRoot()));
    EXPECT_EQ("doc[0]/s[30]/u[1]", NodePath(t.tree.GetFocusedNode()));
    EXPECT_EQ(scrollTop, t.tree.GetScrollTop());
    EXPECT_TRUE(events.empty());  // the focus events were held back
    // Without suppression the editor hears of the new focus.
    state->SaveState(t.tree);
    t.Show(ParseText(text));
    // One event for the final node is expected: neither the reload nor the nodes on the way down
    // to u may report a focus of their own.
    state->RestoreState(t.tree, false);
    EXPECT_EQ(std::vector<std::string>({"doc[0]/s[30]/u[1]"}), events);
}

TEST(XmlElementTree, NothingSavedFocusesTheFirstNode) {
    TXmlTree t;
    t.Show(ParseText("<doc><a/></doc>"));
    IntfPtr<TqsXMLTreeviewExpandedState> state = MakeInterface<TqsXMLTreeviewExpandedState>();
    TqsVirtualTreeNode* node = t.At({0});
    // The node goes in by reference and starts out non-null, so the null afterwards shows that the
    // call itself cleared it.
    state->RestoreExpansion(t.tree, node);
    EXPECT_EQ(nullptr, node);
    state->RestoreState(t.tree, true);
    EXPECT_EQ("doc[0]", NodePath(t.tree.GetFocusedNode()));
}

}  // namespace
}  // namespace vessaro::xml_test
