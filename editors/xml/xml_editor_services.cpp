// Parsing the XML editor's text and reporting failed parses.

#include "editors/xml/xml_editor_services.h"

#include "foundation/documents/schema_lookup.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/wait_cursor.h"
#include "framework/messages/message_viewer_lookup.h"

namespace vessaro {

namespace {
// Turns a memo's text into a whole document or into the content of one element, and records on the
// instance how the parse went. Both paths copy the text, lend the copy's address to the source
// description, give the parser a fresh message list, parse, and then go to the success or the
// failure step. Syncing a tree node uses the element path and moves the result into the element
// the node already has. Parser, highlighter and viewer lookup are shared by the windows, so the
// messages of a parse must be fetched before the next one starts.
const char* const kUnit = "xml_editor_services";
// Whitespace normalisation of a freshly parsed tree.
constexpr std::uint8_t kNormalizeFlags = 2;
}  // namespace

TqsXMLEditorInstance::TqsXMLEditorInstance(TqsSyntaxMemo& memo, int viewNumber)
    : Memo(&memo), SourceInfo(new TqsSourceInfo("EditorText", false, "", true)) {
    // PrepareSource asserts that this number is at least 1 before each parse.
    SourceInfo->SetNumber(viewNumber);
}

TqsXMLEditorServices::TqsXMLEditorServices()
    : parser_(MakeInterface<TqsQ4RMLParser>()),
      highlighter_(MakeInterface<TqsSyntaxMemoMessageHighlighter>(nullptr)),
      viewerLookup_(FindMessageViewer) {}

TqsXMLEditorServices::~TqsXMLEditorServices() = default;

TqsXMLEditorServices& GetXMLEditorServices() {
    static TqsXMLEditorServices services;
    return services;
}

TSGML_DTD* TqsXMLEditorServices::SchemaOf(const TqsXMLEditorInstance& instance) {
    TSGML_DTD* schema = FindDTDByName(instance.DocumentType);
    // A missing schema ends in an exception, so the caller uses the result without a null check.
    // It comes before the parser settings or the source buffer are touched.
    if (!schema)
        throw Exception("The schema/DTD for : " + instance.DocumentType +
                        " was not registered/available. This is probably an internal bug or an AddIn bug");
    return schema;
}

std::string TqsXMLEditorServices::PrepareSource(TqsXMLEditorInstance& instance) {
    QS_ASSERT(instance.Memo, kUnit);
    QS_ASSERT(instance.SourceInfo && instance.SourceInfo->GetNumber() >= 1, kUnit);
    // The result is a copy. The caller must keep it alive for as long as the source description
    // holds its address.
    return instance.Memo->GetText();
}

IntfPtr<IqsQ4RMLDocument> TqsXMLEditorServices::ParseSyntaxMemoAndResyncTreeview(
    TqsXMLEditorInstance& instance, IntfPtr<IqsPositionInfoBuilder> builder) {
    WaitCursorScope wait;
    TSGML_DTD* schema = SchemaOf(instance);
    const std::string text = PrepareSource(instance);
    instance.SourceInfo->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    const IntfPtr<IqsQ4RParserSettings> settings = parser_->GetSettings();
    QS_ASSERT(settings, kUnit);
    // The settings belong to the shared parser. The builder is taken out again after the parse,
    // also when it throws, or the next window's parse would report its positions to this builder.
    settings->SetPositionInfoBuilder(builder);
    // A list of its own for each parse: the viewer keeps the one it shows.
    parser_->SetNextProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
    IntfPtr<IqsQ4RMLDocument> document;
    try {
        document = parser_->ParseMemory(instance.SourceInfo, static_cast<std::int32_t>(text.size()), false, schema,
                                        nullptr);
    } catch (...) {
        settings->SetPositionInfoBuilder(nullptr);
        instance.SourceInfo->SetBufferAddress(0);
        throw;
    }
    settings->SetPositionInfoBuilder(nullptr);
    const IntfPtr<IqsProcessingMessages> messages = parser_->GetProcessingMessages();
    // Errors are counted in two places and either one is enough: with 0 in the parser and 1 in the
    // message list the parse still counts as failed.
    const bool failed = parser_->ErrorCount() > 0 || (messages && messages->ErrorCount() > 0);
    if (failed) {
        // The parser may have returned a document in spite of the errors; it is dropped so that
        // the caller gets nil.
        document.reset();
        ParseFailed(instance, text);
    } else {
        QS_ASSERT(document, kUnit);
        ParseSucceeded(instance);
        document->NormalizeWhitespace(kNormalizeFlags);
    }
    instance.SourceInfo->SetBufferAddress(0);
    return document;
}

std::unique_ptr<TSGML_element> TqsXMLEditorServices::ParseEditorText(const TSGML_element& element,
                                                                     TqsXMLEditorInstance& instance) {
    // Only the name is taken from the given element. Its attributes and content are not copied,
    // and it stays unchanged until a merge.
    auto parsed = std::make_unique<TSGML_element>(IntfPtr<IXMLNamespaceElement>(element.GetElementName()));
    const std::string text = PrepareSource(instance);
    instance.SourceInfo->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    parser_->SetNextProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
    bool ok = false;
    try {
        // No schema is looked up on this path, so the instance's DocumentType plays no part in it.
        ok = parser_->ParseIntoElement(instance.SourceInfo, 0, static_cast<std::int32_t>(text.size()), parsed.get(),
                                       nullptr);
    } catch (...) {
        instance.SourceInfo->SetBufferAddress(0);
        throw;
    }
    instance.SourceInfo->SetBufferAddress(0);
    if (!ok) {
        ParseFailed(instance, text);
        return nullptr;
    }
    ParseSucceeded(instance);
    parsed->NormalizeWhitespace(kNormalizeFlags);
    return parsed;
}

std::unique_ptr<TSGML_element> TqsXMLEditorServices::ParseEditorTextFromTreeNode(TqsVirtualTreeNode& node,
                                                                                 TqsXMLEditorInstance& instance) {
    QS_ASSERT(node.Data, kUnit);
    auto* item = static_cast<TSGML_Item*>(node.Data);
    if (item->GetKind() != kNodeElement)
        ShowNotImplemented("Non-element items not supported yet in TqsXMLEditorServices.ParseEditorTextFromTreeNode!");
    return ParseEditorText(*static_cast<TSGML_element*>(item), instance);
}

bool TqsXMLEditorServices::SyncTreeNodeFromText(TqsVirtualTreeNode& node, TqsXMLEditorInstance& instance) {
    std::unique_ptr<TSGML_element> parsed = ParseEditorTextFromTreeNode(node, instance);
    // On failure both the node and the memo's modified flag stay as they were. The flag is cleared
    // only after the merge, so an exception from there leaves the text marked as modified.
    if (!parsed) return false;
    MergeParseResultIntoTreeNode(node, std::move(parsed), instance);
    instance.Memo->SetModified(false);
    return true;
}

void TqsXMLEditorServices::MergeParseResultIntoTreeNode(TqsVirtualTreeNode& node, std::unique_ptr<TSGML_element> parsed,
                                                        TqsXMLEditorInstance& instance) {
    QS_ASSERT(parsed, kUnit);
    merging_ = &instance;
    TSGML_element* element = ElementOfNode(&node);
    // The types are compared only when both elements have one; an element without a schema type is
    // merged unchecked.
    if (element->GetDTDElement() && parsed->GetDTDElement())
        QS_ASSERT(element->GetDTDElement() == parsed->GetDTDElement(), kUnit);
    // The content is exchanged inside the existing element, so the node's data pointer stays valid
    // and the element keeps its attributes. The child nodes still refer to the old content until
    // Repopulate has run.
    element->ClearSubItems();
    element->TakeSubItemsFrom(*parsed);
    parsed.reset();
    try {
        node.Repopulate();
    } catch (...) {
        merging_ = nullptr;
        throw;
    }
    merging_ = nullptr;
}

void TqsXMLEditorServices::ParseSucceeded(TqsXMLEditorInstance& instance) {
    instance.LastParseFailed = false;
    // The lookup may be unset or give nil. The flag above is set before that is known, so it is
    // right without a viewer too.
    if (const IntfPtr<IqsMessageViewer> viewer = viewerLookup_ ? viewerLookup_() : nullptr)
        viewer->RemoveMessagesOfSource(instance.SourceInfo.get(), false);
}

void TqsXMLEditorServices::ParseFailed(TqsXMLEditorInstance& instance, const std::string& text) {
    instance.LastParseFailed = true;
    const IntfPtr<IqsProcessingMessages> messages = parser_->GetProcessingMessages();
    QS_ASSERT(messages, kUnit);
    // Lines and columns are worked out from this text, so it must be the very string that was
    // parsed and not a newer state of the memo.
    messages->MakeLineAndColInfo(instance.SourceInfo->GetName(), text.data(), static_cast<int>(text.size()));
    // The highlighter is shared, so it is bound to the memo that failed before the viewer gets the
    // messages.
    highlighter_->SetControl(instance.Memo);
    if (const IntfPtr<IqsMessageViewer> viewer = viewerLookup_ ? viewerLookup_() : nullptr)
        viewer->ShowMessages(messages);
}

}  // namespace vessaro
