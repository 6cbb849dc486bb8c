// The fragment parser that keeps only the open elements, and the service
// that runs it over the text before a memo's caret.

#include "editors/schemas/element_at_cursor.h"

#include "editors/memo/syntax_memo.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/markup_tags.h"
#include "foundation/markup/schema_info_provider.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"

namespace vessaro {

namespace {

// Scans the text from the start of a memo to its caret and keeps a stack of the elements which
// that text leaves open, so that the top of the stack names the element the caret is in.
// GetElementAtCursor copies the text and calls GetOpenElementName, which makes the parser itself
// the tokenizer's handler; StartTag and EndTag then push and pop while the tokenizer runs. The
// bottom entry is a virtual root that PopCount leaves in place, so pushed_ equals the stack's
// count less one. The entries are raw pointers into pool_ and virtualRoot_.
constexpr const char* kUnit = "QS_SyntaxMemo_ElementAtCursorProvider";

IntfPtr<IXMLNamespaceElement> UnknownName(const std::string& name) {
    return GetXMLNamespaces().GetUnknownNamespace()->FindOrAddElement(name);
}

}  // namespace

// The root's name is a placeholder: GetOpenElementName puts the context type's or the schema
// root's name in its place before it scans.
TqsXMLFragmentParser::TqsXMLFragmentParser()
    : virtualRoot_(std::make_unique<TSGML_element>(UnknownName("Virtual Root Element"))),
      source_(MakeInterface<TqsSourceInfo>("Element Picklist scanner", false, "", true)) {}

TqsXMLFragmentParser::~TqsXMLFragmentParser() {
    // The stack belongs to the base class and outlives this class's members, so it must let go of
    // the pooled elements and the root before they are destroyed.
    ElementStack().Reset();
    if (tokenizer_) tokenizer_->SetDocumentHandler(nullptr);
}

void TqsXMLFragmentParser::GetOpenElementName(const std::string& text, TSGML_DTD* schema, std::string& name,
                                              bool& failed, const TSGML_DTD_Element* contextType) {
    QS_ASSERT(!text.empty(), kUnit);
    QS_ASSERT(schema && schema->RootElementType, kUnit);
    schema_ = schema;
    failed_ = false;
    TqsElementStack& stack = ElementStack();
    stack.SetDefaultNamespace(schema->Namespace);

    // Comes before the root is replaced below, because the stack may still point at the root of
    // the last scan.
    stack.Reset();
    const IntfPtr<IXMLNamespaceElement>& rootName =
        contextType ? contextType->InternedName : schema->RootElementType->InternedName;
    if (virtualRoot_->GetElementName() != rootName.get()) virtualRoot_ = std::make_unique<TSGML_element>(rootName);
    stack.SetDefaultNamespace(schema->Namespace);
    stack.Push(virtualRoot_.get(), virtualRoot_->HasNamespaceDeclarations());
    pushed_ = 0;

    if (!tokenizer_) tokenizer_ = IntfPtr<IqsQ4RML_LowLevelProcessor>(new TqsQ4RML_LowLevelProcessor);
    if (!tokenizer_->GetSchemaInfoProvider() || !AnsiSameText(adapterSchemaName_, schema->Name)) {
        tokenizer_->SetSchemaInfoProvider(
            IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider>(new TqsLowLevelSchemaInfoProvider_OldDTDs(schema)));
        adapterSchemaName_ = schema->Name;
    }

    // The buffer is the source's own copy, so it stays put during the scan.
    // The tokenizer reads the buffer in place; the source keeps a copy of
    // the text for messages.
    source_->SetText(text);
    // This is the address of the caller's text, which must stay unchanged until ProcessBuffer
    // returns. It goes back to 0 on every way out, so the source keeps no pointer to text that may
    // be gone.
    source_->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.c_str()));
    name.clear();
    unfinished_ = false;
    withContext_ = contextType != nullptr;
    documentElementEnded_ = false;
    // The parser owns the tokenizer and lends itself as the handler for this scan only, so each
    // way out takes the handler off again.
    tokenizer_->SetDocumentHandler(IntfPtr<IqsQ4RML_DocumentHandler>(this));
    try {
        tokenizer_->ProcessBuffer(IntfPtr<IqsSourceInfo>(source_.get()), 0, static_cast<std::int32_t>(text.size()),
                                  nullptr);
        // The virtual root counts as one, so 2 or more means a real element is open. After
        // "<a><b>", with neither name in the schema, the count is 3 and the name is "b".
        if (stack.GetCount() >= 2)
            name = stack.GetCurrent()->GetName();
        else if (contextType)
            name = contextType->Name;
    } catch (const Exception&) {
        // Unfinished markup before the caret: no element.
        name.clear();
        // The stack may still hold elements read before the error; the flag makes OpenElements
        // return none of them. The name is empty here even when a context type was given.
        unfinished_ = true;
    } catch (...) {
        tokenizer_->SetDocumentHandler(nullptr);
        source_->SetBufferAddress(0);
        throw;
    }
    tokenizer_->SetDocumentHandler(nullptr);
    source_->SetBufferAddress(0);
    failed = failed_;
}

// The Find call tells how many open elements must close before the tag fits, or gives a negative
// number when none accepts it. For a tag with a type, a count of 2 on a stack of root, a, b, c
// closes c and b, and the tag goes on above a.
void TqsXMLFragmentParser::StartTag(TqsStartTagDuringParsing& tag) {
    QS_ASSERT(tag.InternedName, kUnit);
    // The tag's element type, when the schema defines one.
    const auto* type = static_cast<const TSGML_DTD_Element*>(tag.InternedName->GetUserData());
    const bool closedAtOnce = tag.IsEmpty || (type && type->ContentKind == kContentEmpty);
    const int count = type ? FindOpenElementAcceptingType(type) : FindOpenElementAcceptingName(tag.Name);
    if (count < 0) {
        if (AnsiSameText(tag.Name, schema_->Name) || !closedAtOnce) PushTag(tag);
        return;
    }
    // Only a tag the schema knows closes other elements; an unknown one is stacked on whatever is
    // open.
    if (type) PopCount(count);
    if (!closedAtOnce) PushTag(tag);
}

// The element arrives together with its content and end tag, so it leaves nothing open and the
// stack stays as it is.
void TqsXMLFragmentParser::StartTagWithText(TqsStartTagDuringParsing&, const PointerAndLength&,
                                            const PointerAndLength&) {}

void TqsXMLFragmentParser::EndTag(const PointerAndLength& name) {
    std::string text = PairText(name);
    while (!text.empty() && IsWhiteSpaceChar(text.back())) text.pop_back();
    const int count = FindOpenElementForEndTag(text);
    // An end tag that matches no open element is ignored, as text being edited may well hold one.
    if (count < 0) return;
    // Popping does not empty the pool, so pool_[0] still gives the name of the outermost element
    // to the test below.
    PopCount(count);
    // The document element (named as the schema) ended, not a fragment's
    // outermost element.
    if (!withContext_ && count > 0 && ElementStack().GetCount() == 1 && !pool_.empty() &&
        AnsiSameText(pool_[0]->GetName(), schema_->Name))
        documentElementEnded_ = true;
}

void TqsXMLFragmentParser::PushTag(TqsStartTagDuringParsing& tag) {
    TqsElementStack& stack = ElementStack();
    QS_ASSERT(stack.GetCount() == pushed_ + 1, kUnit);
    // The level's pooled element, made anew when it bears another name (the
    // elements above the stack's top are free).
    const auto level = static_cast<std::size_t>(pushed_);
    // Growing the vector may move the unique_ptrs but not the elements they own, so the pointers
    // already on the stack stay valid.
    if (pool_.size() <= level) pool_.resize(level + 1);
    if (!pool_[level] || pool_[level]->GetElementName() != tag.InternedName)
        pool_[level] = std::make_unique<TSGML_element>(tag.InternedName);
    TSGML_element* element = pool_[level].get();
    // A reused element still carries the Name of the last tag at this level.
    element->ClearAttributes();
    // The name tells which class or member the caret is in.
    for (int i = 0; i < tag.GetAttributeCount(); ++i) {
        const TqsAttributeDuringParsing& attribute = tag.GetAttribute(i);
        if (!attribute.IsNamespaceDeclaration && AnsiSameText(attribute.GetName(), "Name"))
            element->AddAttribute("Name", attribute.GetValue());
    }
    if (tag.HasNamespaceDeclarations) {
        for (int i = 0; i < tag.GetAttributeCount(); ++i) {
            const TqsAttributeDuringParsing& attribute = tag.GetAttribute(i);
            if (attribute.IsNamespaceDeclaration)
                element->AddNamespaceDeclaration(attribute.DeclaredPrefix, attribute.HasNoPrefix());
        }
    }
    stack.Push(element, tag.HasNamespaceDeclarations);
    ++pushed_;
}

// The virtual root is left out. The pointers belong to the pool, and a later scan may change or
// replace what they point at, so use them before the next one.
std::vector<const TSGML_element*> TqsXMLFragmentParser::OpenElements() const {
    std::vector<const TSGML_element*> open;
    if (unfinished_) return open;
    for (int level = 0; level < pushed_; ++level) open.push_back(pool_[static_cast<std::size_t>(level)].get());
    return open;
}

void TqsXMLFragmentParser::PopCount(int count) {
    TqsElementStack& stack = ElementStack();
    // Stops at the virtual root even when count is larger, and lowers pushed_ with each pop to
    // keep the two counts in step.
    for (int i = 0; i < count && stack.GetCount() > 1; ++i) {
        stack.Pop();
        --pushed_;
    }
}

TqsSyntaxMemo_ElementAtCursorProvider::TqsSyntaxMemo_ElementAtCursorProvider() {
    SetInfo(TGUID::Parse("{E3B8C5B1-4D8C-11D3-9645-000000000000}"), "TSyntaxMemoElementAtCursorProvider", "",
            "Provides the parent element name at the current cursor location", "Orvikdata AS");
}

void TqsSyntaxMemo_ElementAtCursorProvider::GetElementAtCursor(TqsSyntaxMemo& memo, TSGML_DTD* schema,
                                                               std::string& name, bool& failed,
                                                               const TSGML_DTD_Element* contextType) {
    QS_ASSERT(schema, kUnit);
    failed = false;
    afterDocumentElement_ = false;
    const int caret = memo.SelStart();
    // Answered here because GetOpenElementName asserts that its text is not empty. The flag above
    // is cleared first, so an earlier answer does not linger.
    if (caret <= 0) {
        name = contextType ? contextType->Name : std::string();
        return;
    }
    buffer_ = memo.TextRange(0, caret);
    if (!parser_) parser_ = MakeInterface<TqsXMLFragmentParser>();
    parser_->GetOpenElementName(buffer_, schema, name, failed, contextType);
    afterDocumentElement_ = parser_->DocumentElementEnded();
}

void QueueElementAtCursorProvider() {
    AutoRegService().RegisterService(kElementAtCursorServiceGUID,
                                     MakeInterface<TqsSyntaxMemo_ElementAtCursorProvider>());
}

IntfPtr<IqsElementAtCursorProvider> GetElementAtCursorProvider() {
    if (!TheApp()) return nullptr;
    const IntfPtr<IInterface> service = TheApp()->GetServices()->GetService(kElementAtCursorServiceGUID);
    // A service registered under this GUID without the interface gives nil too, so callers must
    // test the result.
    return service ? Supports<IqsElementAtCursorProvider>(service.get()) : nullptr;
}

}  // namespace vessaro
