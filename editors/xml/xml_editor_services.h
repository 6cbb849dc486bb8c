#pragma once
// What every XML editor window shares: the parser and the message
// highlighter, and the operations that turn a window's text back into a
// document (the whole text, or one element's content) and report a failed
// parse in the message viewer. Each window keeps a TqsXMLEditorInstance
// the services work on.

#include <functional>
#include <memory>
#include <string>

#include "foundation/documents/document_tree.h"
#include "foundation/markup/markup_parser.h"
#include "foundation/messages/message_viewers.h"
#include "framework/messages/message_highlighters.h"
#include "editors/memo/syntax_memo.h"
#include "editors/treeview/tree_node.h"
#include "editors/xml/xml_element_tree.h"

namespace vessaro {

// One window's part: its memo and document type, its source description
// ("EditorText" with the window's number) and how its last parse went.
class TqsXMLEditorInstance {
public:
    // The memo must outlive the instance; the number is at least 1.
    TqsXMLEditorInstance(TqsSyntaxMemo& memo, int viewNumber);

    TqsSyntaxMemo* Memo;
    // The document type whose schema the text is parsed against.
    std::string DocumentType;
    // The schema image list of the document type.
    TqsElementImageIndex SchemaImages;
    IntfPtr<IqsSourceInfo> SourceInfo;
    bool LastParseFailed = false;
};

class TqsXMLEditorServices {
public:
    using TViewerLookup = std::function<IntfPtr<IqsMessageViewer>()>;

    TqsXMLEditorServices();
    ~TqsXMLEditorServices();
    TqsXMLEditorServices(const TqsXMLEditorServices&) = delete;
    TqsXMLEditorServices& operator=(const TqsXMLEditorServices&) = delete;

    // Where failed parses show their messages; the registered viewer by
    // default. A lookup that gives nil shows nothing.
    void SetMessageViewerLookup(TViewerLookup lookup) { viewerLookup_ = std::move(lookup); }
    TqsQ4RMLParser& Parser() { return *parser_; }
    TqsSyntaxMemoMessageHighlighter& MessageHighlighter() { return *highlighter_; }

    // Parses the memo's whole text against its document type's schema,
    // the builder (may be nil) taking the start tags' positions. Nil when
    // the parse found errors: they are in the message viewer with line and
    // column. A success removes this text's earlier messages from it.
    IntfPtr<IqsQ4RMLDocument> ParseSyntaxMemoAndResyncTreeview(TqsXMLEditorInstance& instance,
                                                               IntfPtr<IqsPositionInfoBuilder> builder);
    // Parses the memo's text as the content of a new element named as the
    // given one; nil on errors (reported as above).
    std::unique_ptr<TSGML_element> ParseEditorText(const TSGML_element& element, TqsXMLEditorInstance& instance);
    std::unique_ptr<TSGML_element> ParseEditorTextFromTreeNode(TqsVirtualTreeNode& node, TqsXMLEditorInstance& instance);
    // Replaces the node's element's content with the parsed text and rebuilds
    // the node's children; false when the text did not parse.
    bool SyncTreeNodeFromText(TqsVirtualTreeNode& node, TqsXMLEditorInstance& instance);
    void MergeParseResultIntoTreeNode(TqsVirtualTreeNode& node, std::unique_ptr<TSGML_element> parsed,
                                      TqsXMLEditorInstance& instance);

private:
    TSGML_DTD* SchemaOf(const TqsXMLEditorInstance& instance);
    // The memo's text as the source's buffer.
    std::string PrepareSource(TqsXMLEditorInstance& instance);
    void ParseSucceeded(TqsXMLEditorInstance& instance);
    void ParseFailed(TqsXMLEditorInstance& instance, const std::string& text);

    IntfPtr<TqsQ4RMLParser> parser_;
    IntfPtr<TqsSyntaxMemoMessageHighlighter> highlighter_;
    TViewerLookup viewerLookup_;
    TqsXMLEditorInstance* merging_ = nullptr;
};

// The shared instance, made on first use.
TqsXMLEditorServices& GetXMLEditorServices();

}  // namespace vessaro
