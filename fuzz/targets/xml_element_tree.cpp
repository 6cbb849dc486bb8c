// The XML editor's view of a text (any element anywhere): the start tags'
// rows and columns must lie inside the text, and a text that does not parse
// leaves none (its tree is gone); the element tree over a
// document that parses is expanded whole, focused on its last row, saved,
// rebuilt over a second parse, restored and paged to its end.

#include "editors/xml/xml_document_positions.h"
#include "editors/xml/xml_element_tree.h"
#include "editors/xml/xml_tree_state.h"
#include "foundation/markup/markup_parser.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"

namespace vessaro::fuzz {

namespace {

// A window without a screen: a fixed client area of 200 by 100 and no reaction to painting,
// scrollbar or focus calls. The paging loop below counts on the height of 100.
class TWindow : public IqsTreeviewWindow {
public:
    int ClientWidth() override { return 200; }
    int ClientHeight() override { return 100; }
    void InvalidateWindow() override {}
    void ApplyScrollbar(int, int, int, int, int) override {}
    int ScrollbarTrackPos(int) override { return 0; }
    void FocusWindow() override {}
};

// Parses the text with `positions` as the builder that collects the start tags' places. The result
// is null when the text does not parse.
IntfPtr<IqsQ4RMLDocument> Parse(std::string_view text, IntfPtr<TqsXMLDocumentPositions> positions) {
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    parser->GetSettings()->SetPositionInfoBuilder(positions);
    // The source is given a bare address, so this copy has to live until ParseMemory returns. The
    // length passed leaves out the string's closing NUL.
    const std::string copy(text);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("fuzz", false, "", true));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(copy.data() ? copy.data() : ""));
    return parser->ParseMemory(source, static_cast<std::int32_t>(copy.size()), false, AnyElementSchema(), nullptr);
}

// Rows count from 0, so the highest one allowed equals the number of line ends. A column cannot
// exceed the tag's offset, since a line starts at or after the start of the text.
void CheckPositions(std::string_view text, const TqsXMLDocumentPositions& positions) {
    int lineEnds = 0;
    // CR LF counts once, at its LF, and a lone CR counts too: "a\r\nb\rc" has two line ends, which
    // allows rows 0 to 2.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lineEnds;
    const IntfPtr<TqsPositionEnumerator> entries = positions.CreateEnumerator();
    while (const TqsXMLDocumentPosition* entry = entries->Next())
        if (entry->Row < 0 || entry->Row > lineEnds || entry->Column < 0 || entry->Column > entry->Offset)
            Finding("start tag at " + std::to_string(entry->Offset) + " placed at " + std::to_string(entry->Row) +
                    ":" + std::to_string(entry->Column));
}

}  // namespace

int XmlElementTree(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    Expect([&] {
        const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
        IntfPtr<IqsQ4RMLDocument> document = Parse(text, positions);
        // Runs before the test for a document, so it covers parses that fail as well.
        CheckPositions(text, *positions);
        if (!document) {
            if (positions->CreateEnumerator()->Next()) Finding("a failed parse left start-tag positions");
            return;
        }
        // The tree keeps to this window by address, so the window is declared first and destroyed
        // last.
        TWindow window;
        TqsVirtualTreeview tree(&window);
        const IntfPtr<TqsXMLNodeCreator> creator = MakeInterface<TqsXMLNodeCreator>();
        // The creator needs its document before Reload asks it for nodes.
        creator->SetDocument(document);
        tree.SetNodeCreator(creator);
        tree.SetNodeInfoProvider(MakeInterface<TqsXMLTreeNodeInfo>());
        tree.Reload();
        TqsVirtualTreeNode* root = tree.GetRoot();
        for (int i = 0; i < root->GetChildCount(); ++i) root->GetChild(i)->Expand(true);
        tree.ScrollVertically(kScrollBottom);
        int rowTop = 0;
        // The position asked for is the full height, just past the last row; when no node is near
        // it, the focus stays as it was.
        if (TqsVirtualTreeNode* last = tree.NodeNear(root->GetHeight(), rowTop)) tree.SetFocusedNode(last);
        const IntfPtr<TqsXMLTreeviewExpandedState> state = MakeInterface<TqsXMLTreeviewExpandedState>();
        // Saved while the tree still shows the first document, because the Reload below rebuilds
        // the nodes.
        state->SaveState(tree);
        IntfPtr<IqsQ4RMLDocument> again = Parse(text, positions);
        if (!again) Finding("a text that parsed once failed the second time");
        creator->SetDocument(again);
        tree.Reload();
        state->RestoreState(tree, true);
        // Stops once the 100 high view reaches the bottom: with a height of 350, at a scroll top
        // of 250. The limit of 1000 pages ends the loop even if paging no longer moves.
        for (int i = 0; i < 1000 && tree.GetScrollTop() + 100 < root->GetHeight(); ++i)
            tree.ScrollVertically(kScrollPageDown);
        tree.Reload();
    });
    return 0;
}

}  // namespace vessaro::fuzz
