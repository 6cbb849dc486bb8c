// Re-parsing the editor's text: a failed parse keeps the document and tree
// and lists its errors; the next success takes them out of the viewer.

#include <gtest/gtest.h>

#include "editors/xml/tests/xml_fixture.h"
#include "editors/xml/xml_tree_resync.h"

namespace vessaro::xml_test {
namespace {

// Remembers what it was shown and which sources were removed.
class TRecordingViewer : public TInterfacedObject, public IqsMessageViewer {
public:
    void ShowMessages(IntfPtr<IqsProcessingMessages> messages) override { shown = messages; }
    void Clear() override { shown.reset(); }
    // Notes name and number, as in "EditorText 3", and then passes the removal on to the list
    // shown. That makes the list's own count tell whether the right source was named.
    void RemoveMessagesOfSource(IqsSourceInfo* info, bool) override {
        removed.push_back(info->GetName() + " " + std::to_string(info->GetNumber()));
        if (shown) shown->RemoveMessagesOfSource(info, false);
    }
    void DockInto(WindowControl*) override {}
    void Undock() override {}
    void Refresh() override {}
    void HideGrid() override {}
    IntfPtr<IqsMessageViewerHighlighterHelper> GetHighlighterHelper() override { return nullptr; }
    void SetHighlighterHelper(IntfPtr<IqsMessageViewerHighlighterHelper>) override {}

    IntfPtr<IqsProcessingMessages> shown;
    std::vector<std::string> removed;
};

struct TServicesFixture {
    // The 3 is the number under which messages about this text are filed, and it comes back in the
    // "EditorText 3" entries. The instance holds on to the memo, so the memo has to be declared
    // before it.
    TServicesFixture() : instance(memo, 3) {
        instance.DocumentType = kDocType;
        viewer = MakeInterface<TRecordingViewer>();
        IntfPtr<IqsMessageViewer> shown = viewer;
        services.SetMessageViewerLookup([shown] { return shown; });
        // The view borrows the tree, which is declared earlier in the struct and so outlives it.
        // State and Positions are created once here and carried from one resync to the next.
        view.Tree = &tree.tree;
        view.State = MakeInterface<TqsXMLTreeviewExpandedState>();
        view.Positions = MakeInterface<TqsXMLDocumentPositions>();
    }
    // Replaces the whole text and parses it, returning whether the parse succeeded. Repeated calls
    // on one fixture act like successive refreshes of one editor.
    bool Resync(const std::string& text) {
        memo.SetText(text);
        return ResyncTreeFromText(services, instance, view);
    }

    TSchemaScope schemas;
    TqsSyntaxMemo memo;
    TqsXMLEditorInstance instance;
    TqsXMLEditorServices services;
    IntfPtr<TRecordingViewer> viewer;
    TXmlTree tree;
    TqsXMLTreeView view;
};

TEST(XmlEditorServices, FailedResyncKeepsDocumentAndTreeAndTheNextSuccessClearsTheErrors) {
    TServicesFixture f;
    ASSERT_TRUE(f.Resync("<doc>\r\n<a><b/></a>\r\n<c/></doc>"));
    // Kept only to compare addresses: the failed parse must leave this same object in the view.
    IqsQ4RMLDocument* shown = f.view.Document.get();
    f.tree.At({0})->Expand(false);
    // Paths are child indexes from the top, so {0} is doc and {0, 1} is its second child, c. Focus
    // and expansion are set before the failure so that a rebuilt tree would show up as a lost
    // focus or a collapsed node.
    f.tree.tree.SetFocusedNode(f.tree.At({0, 1}));
    EXPECT_FALSE(f.instance.LastParseFailed);

    EXPECT_FALSE(f.Resync("<doc>\r\n<a><b/></x>\r\n<c/></doc>"));
    EXPECT_TRUE(f.instance.LastParseFailed);
    EXPECT_EQ(shown, f.view.Document.get());
    // The number in a node path is the place among all children of the parent, not among those of
    // the same name: c is the first c, but the second child.
    EXPECT_EQ("doc[0]/c[1]", NodePath(f.tree.tree.GetFocusedNode()));
    EXPECT_TRUE(f.tree.At({0})->IsExpanded());
    ASSERT_TRUE(f.viewer->shown);
    ASSERT_GT(f.viewer->shown->ErrorCount(), 0);
    IntfPtr<IqsProcessingMessage> error = f.viewer->shown->FirstError();
    EXPECT_EQ("EditorText", error->GetSourceInfo()->GetName());
    EXPECT_EQ(1, error->GetLine());  // the second line, counted from 0
    EXPECT_EQ(&f.memo, f.services.MessageHighlighter().GetControl());

    ASSERT_TRUE(f.Resync("<doc>\r\n<a><b/></a>\r\n<n/><c/></doc>"));
    EXPECT_FALSE(f.instance.LastParseFailed);
    EXPECT_NE(shown, f.view.Document.get());
    // The record is never emptied between the three resyncs of this test, so it covers them
    // together.
    EXPECT_EQ(std::vector<std::string>({"EditorText 3", "EditorText 3"}), f.viewer->removed);
    // The list is the same one the failed parse filled. It reaches 0 because the recording viewer
    // hands the removal on to it.
    EXPECT_EQ(0, f.viewer->shown->Count());
    // The tree shows the new document, its expansion kept.
    EXPECT_TRUE(f.tree.At({0})->IsExpanded());
    EXPECT_EQ(3, f.tree.At({0})->GetChildCount());
    // The positions describe the new text.
    int row = -1;
    int column = -1;
    // Node {0, 1} is now the new n element, no longer c. It opens the third line, which is row 2
    // counted from 0, and its column is given as 1.
    EXPECT_TRUE(f.view.Positions->GetPosition(ElementOfNode(f.tree.At({0, 1})), row, column));
    EXPECT_EQ(2, row);
    EXPECT_EQ(1, column);
}

TEST(XmlEditorServices, AnUnknownDocumentTypeIsReported) {
    TServicesFixture f;
    f.instance.DocumentType = "Nothing";
    f.memo.SetText("<doc/>");
    try {
        // No tree view is passed. The document type is looked up regardless, and its absence is
        // raised as an exception instead of being listed as a parse error.
        f.services.ParseSyntaxMemoAndResyncTreeview(f.instance, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ("The schema/DTD for : Nothing was not registered/available. This is probably an internal bug or "
                     "an AddIn bug",
                     e.what());
    }
}

TEST(XmlEditorServices, SyncTreeNodeFromTextReplacesTheElementsContent) {
    TServicesFixture f;
    // The type must be set before the first Resync, because the schema for the parse is looked up
    // by this name.
    f.instance.DocumentType = "QSHelpSource";
    ASSERT_TRUE(f.Resync("<QSHelpSource><Topic Title=\"A\"><P>x</P></Topic><Topic Title=\"B\"/></QSHelpSource>"));
    f.tree.At({0})->Expand(false);
    TqsVirtualTreeNode* topic = f.tree.At({0, 0});
    topic->Expand(false);
    ASSERT_EQ(1, topic->GetChildCount());
    // Here the memo holds only what stands inside one element: two P siblings without a common
    // root. The sync replaces the Topic's single child with both and leaves the Topic node itself
    // in place and expanded.
    f.memo.SetText("<P>one</P>\r\n<P>two <B>bold</B></P>");
    ASSERT_TRUE(f.services.SyncTreeNodeFromText(*topic, f.instance));
    // The text and the node now agree, so the memo's modified flag has been cleared by the sync.
    EXPECT_FALSE(f.memo.GetModified());
    ASSERT_EQ(2, topic->GetChildCount());
    EXPECT_EQ("QSHelpSource[0]/Topic[0]/P[1]", NodePath(topic->GetChild(1)));
    EXPECT_TRUE(topic->IsExpanded());
    // The wrong end tag makes the parse fail, and the node has to keep the two children from the
    // sync before, not end up empty or half filled.
    f.memo.SetText("<P>one</Q>");
    EXPECT_FALSE(f.services.SyncTreeNodeFromText(*topic, f.instance));
    EXPECT_TRUE(f.instance.LastParseFailed);
    EXPECT_EQ(2, topic->GetChildCount());
}

}  // namespace
}  // namespace vessaro::xml_test
