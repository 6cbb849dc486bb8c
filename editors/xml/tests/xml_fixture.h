/*
 * Turns a text into a document and shows it in an element tree that needs no real window, so a
 * test can drive the tree and read the result back as strings. ParseText parses against one schema
 * shared by the whole test program; Show passes the document to the node creator and reloads the
 * tree. From there At leads from child indexes to a node, and NodePath from a node back to names.
 * Code that looks a schema up by name needs a TSchemaScope alive around it.
 */
#pragma once
// Documents parsed against a schema that takes any element, and the
// element tree over them in a headless window.

#include <memory>
#include <string>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser.h"
#include "editors/xml/xml_element_tree.h"
#include "editors/xml/xml_tree_state.h"

namespace vessaro::xml_test {

inline const char* const kDocType = "XmlTreeTestDoc";

inline TSGML_DTD* TestSchema() {
    // Made on first use and kept until the program ends; callers get a pointer they do not own.
    static const std::unique_ptr<TSGML_DTD> schema = MakeAnyElementSchema(kDocType, false);
    return schema.get();
}

class TOneSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    TSGML_DTD* FindDTD(const std::string& name) override {
        if (name == kDocType) return TestSchema();
        return name == "QSHelpSource" ? &TheHelpSourceDTD() : nullptr;
    }
};

// Installs the test schema and the help-source schema for the scope.
struct TSchemaScope {
    TSchemaScope() {
        // The lookup captures this reference by value, which keeps the provider alive after the
        // constructor returns.
        const IntfPtr<IqsDTDProvider> provider(new TOneSchemaProvider);
        SetDTDProviderLookup([provider] { return provider; });
    }
    // Clears the lookup rather than putting a former one back, so scopes must not be nested.
    ~TSchemaScope() { SetDTDProviderLookup(nullptr); }
};

inline IntfPtr<IqsQ4RMLDocument> ParseText(const std::string& text, IntfPtr<IqsPositionInfoBuilder> builder = nullptr) {
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    parser->GetSettings()->SetPositionInfoBuilder(builder);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("test", false, "", true));
    // Just the address is handed over, and the length goes to ParseMemory in bytes. The text must
    // therefore stay in place during the parse; a temporary argument does, as it lasts until the
    // call has returned.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    return parser->ParseMemory(source, static_cast<std::int32_t>(text.size()), false, TestSchema(), nullptr);
}

class THeadlessWindow : public IqsTreeviewWindow {
public:
    int ClientWidth() override { return 300; }
    int ClientHeight() override { return Height; }
    void InvalidateWindow() override {}
    void ApplyScrollbar(int, int, int, int, int) override {}
    int ScrollbarTrackPos(int) override { return 0; }
    void FocusWindow() override {}
    // Public so that a test can choose how much of the tree fits.
    int Height = 100;
};

// The element tree of a document.
struct TXmlTree {
    TXmlTree() : tree(&window) {
        creator = MakeInterface<TqsXMLNodeCreator>();
        info = MakeInterface<TqsXMLTreeNodeInfo>();
        tree.SetNodeCreator(creator);
        tree.SetNodeInfoProvider(info);
    }
    void Show(IntfPtr<IqsQ4RMLDocument> shown) {
        // The creator needs the new document before Reload builds nodes from it. The member is
        // assigned last, so the former document stays alive while the tree still has nodes over
        // it.
        SetTreeDocument(tree.GetNodeCreator(), shown);
        tree.Reload();
        document = std::move(shown);
    }
    // The node at a path of child indexes.
    TqsVirtualTreeNode* At(std::initializer_list<int> path) {
        // An empty path gives the root. The indexes are not checked here, so callers assert the
        // child count first where it is in question.
        TqsVirtualTreeNode* node = tree.GetRoot();
        for (int index : path) node = node->GetChild(index);
        return node;
    }

    // Declared before the tree, which holds its address, and so destroyed after it.
    THeadlessWindow window;
    TqsVirtualTreeview tree;
    IntfPtr<TqsXMLNodeCreator> creator;
    IntfPtr<TqsXMLTreeNodeInfo> info;
    IntfPtr<IqsQ4RMLDocument> document;
};

// "doc/b[1]/w[1]": element names with their positions, from the top.
inline std::string NodePath(TqsVirtualTreeNode* node) {
    // The root stands for no element, so it reads like a missing node.
    if (!node || node->IsRoot()) return "<nil>";
    std::string path;
    // Climbs to the top and puts each name in front: u[1], then s[30]/u[1], then
    // doc[0]/s[30]/u[1].
    for (; node && !node->IsRoot(); node = node->GetParent())
        path = ElementOfNode(node)->GetName() + "[" + std::to_string(node->GetIndexInParent()) + "]" +
               (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace vessaro::xml_test
