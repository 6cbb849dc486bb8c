/*
 * Builds a document tree, or fills an existing element, from the callbacks of the tokenizer. Each
 * parse makes a new tokenizer, resets the element stack to its target, scans between BeginParse
 * and EndParse and lets go of the scan's state in FinishParse. A start tag is first bound to an
 * interned name, then made into an element and placed under the nearest open element that accepts
 * it, which closes the elements further in. Errors are collected in a message list, and a
 * whole-document parse that ends with errors gives up its tree.
 */
#include "foundation/markup/markup_parser.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/tree_arena.h"
#include "foundation/markup/markup_retry_controller.h"
#include "foundation/markup/parsing_error_place.h"
#include "foundation/markup/schema_info_provider.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4RMLParser_Imp";

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether upper is the name in ANSI upper case.
bool IsUpperCaseOf(std::string_view upper, std::string_view name) {
    // Upper-casing goes byte by byte, so names of different length cannot match, and no upper-case
    // copy of the tag's name is needed.
    if (upper.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (upper[i] != AnsiUpperChar(name[i])) return false;
    return true;
}

// An empty run counts as white space.
bool IsAllWhiteSpace(const PointerAndLength& text) {
    for (std::int32_t i = 0; i < text.length; ++i)
        if (!IsWhiteSpace(text.start[i])) return false;
    return true;
}

// In single quotes, quotes inside doubled.
std::string QuotedStr(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += c;
    }
    return quoted + "'";
}

// The cast relies on a name's user data being either nil or its schema element type. A nil name
// has no type.
TSGML_DTD_Element* TypeOf(IXMLNamespaceElement* name) {
    return name ? static_cast<TSGML_DTD_Element*>(name->GetUserData()) : nullptr;
}

bool IsDocumentContainer(const TSGML_element& element) {
    const TSGML_DTD_Element* type = element.GetDTDElement();
    return !element.GetParent() && type && type == type->DTD->RootElementType;
}

// The element's level in its tree: 1 for a root element, or for an element
// without parent that is no document's container.
int LevelOf(const TSGML_element& element) {
    int level = 1;
    // The container is not counted: for an element b in a in the container, a adds one and the
    // container nothing, so b is at level 2.
    for (const TSGML_element* parent = element.GetParent(); parent; parent = parent->GetParent())
        if (!IsDocumentContainer(*parent)) ++level;
    return level;
}

}  // namespace

// These four live as long as the parser and serve each parse in turn; the tokenizer is made anew
// per parse.
TqsQ4RMLParser::TqsQ4RMLParser()
    : context_(new TqsNonIntrusiveProcessingContext),
      stack_(std::make_unique<TqsElementStack>()),
      entities_(TqsEntityRegister::CreateWithPredefined()),
      settings_(new TqsQ4RParserSettings) {}

TqsQ4RMLParser::~TqsQ4RMLParser() { stack_->Reset(); }

// The result can be nil: errors discard the tree, and ReportParseErrors then leaves it so, puts
// the viewer's document in its place, or throws.
IntfPtr<IqsQ4RMLDocument> TqsQ4RMLParser::ParseFile(IntfPtr<IqsSourceInfo> sourceInfo, bool showErrors,
                                                    TSGML_DTD* schema,
                                                    IntfPtr<IqsDocumentPositionTranslator> translator) {
    QS_ASSERT(sourceInfo && sourceInfo->IsFileBased(), kUnit);
    QS_ASSERT(schema, kUnit);
    sourceInfo_ = sourceInfo;
    // The tree's nodes are carved from blocks of its own.
    const TreeArenaScope arena;
    // Made after the arena scope is opened, so that the document too is created while the scope is
    // in force.
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(schema));
    StartTokenizer(schema);
    stack_->ResetWith(document->GetContainer(), schema->Namespace, true);
    // The container counts as level 0, which puts the main element at level 1.
    targetLevel_ = 0;
    Scan([&] { tokenizer_->ProcessFile(sourceInfo, translator); }, true);
    // Message positions are computed while the tokenizer still exists; FinishParse drops it.
    const IntfPtr<IqsProcessingMessages> messages = GetProcessingMessages();
    if (messages->Count() > 0 && settings_->GetCalculateMessagePositions())
        tokenizer_->CalculateMessagePositions(messages.get());
    if (messages->ErrorCount() > 0) DiscardDocument(document);
    // Comes before the report because the viewer is handed a controller that holds this parser; by
    // then nothing of this scan may be left in it.
    FinishParse();
    ReportParseErrors(showErrors, sourceInfo->GetName(), document, true, schema);
    return document;
}

// Takes the same path as ParseFile for a text already in memory. The source must have a buffer
// address, and the caller gives the length. Errors are reported without the chance to retry.
IntfPtr<IqsQ4RMLDocument> TqsQ4RMLParser::ParseMemory(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t length,
                                                      bool showErrors, TSGML_DTD* schema,
                                                      IntfPtr<IqsDocumentPositionTranslator> translator) {
    QS_ASSERT(sourceInfo && sourceInfo->GetBufferAddress() != 0, kUnit);
    QS_ASSERT(schema, kUnit);
    sourceInfo_ = sourceInfo;
    // The tree's nodes are carved from blocks of its own.
    const TreeArenaScope arena;
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(schema));
    StartTokenizer(schema);
    stack_->ResetWith(document->GetContainer(), schema->Namespace, true);
    targetLevel_ = 0;
    Scan([&] { tokenizer_->ProcessMemoryDocument(sourceInfo, length, translator); }, true);
    const IntfPtr<IqsProcessingMessages> messages = GetProcessingMessages();
    if (messages->Count() > 0 && settings_->GetCalculateMessagePositions())
        tokenizer_->CalculateMessagePositions(messages.get());
    if (messages->ErrorCount() > 0) DiscardDocument(document);
    FinishParse();
    ReportParseErrors(showErrors, sourceInfo->GetName(), document, false, schema);
    return document;
}

// Adds the parsed nodes straight to the caller's element, which must have a type that belongs to a
// schema. Nothing is rolled back: what was added before an error stays in the element. Errors are
// neither shown nor thrown as parsing errors; the caller learns of them from the result and the
// message list.
bool TqsQ4RMLParser::ParseIntoElement(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t fragmentStart,
                                      std::int32_t fragmentLength, TSGML_element* element,
                                      IntfPtr<IqsDocumentPositionTranslator> translator) {
    QS_ASSERT(element, kUnit);
    const TSGML_DTD_Element* type = element->GetDTDElement();
    QS_ASSERT(type && type->DTD, kUnit);
    QS_ASSERT(sourceInfo && sourceInfo->GetBufferAddress() != 0, kUnit);
    sourceInfo_ = sourceInfo;
    StartTokenizer(type->DTD);
    stack_->ResetWith(element, element->GetNamespace(), false);
    // Nesting is counted from the element's real place in its tree, so parsing fragments into deep
    // elements cannot exceed the limit step by step.
    targetLevel_ = LevelOf(*element);
    Scan([&] { tokenizer_->ProcessBuffer(sourceInfo, fragmentStart, fragmentLength, translator); }, false);
    // The context was set to zero by BeginParse, so the result depends on this parse alone, even
    // if the message list already held errors.
    const bool withoutErrors = context_->ErrorCount() == 0;
    if (context_->TotalCount() > 0 && settings_->GetCalculateMessagePositions())
        tokenizer_->CalculateMessagePositions(GetProcessingMessages().get());
    FinishParse();
    return withoutErrors;
}

void TqsQ4RMLParser::StartTokenizer(TSGML_DTD* schema) {
    // A scan that was cut short leaves its open tags behind, so they are cleared before the next
    // one.
    openTags_.clear();
    boundNames_.Clear();
    tokenizer_ = IntfPtr<IqsQ4RML_LowLevelProcessor>(new TqsQ4RML_LowLevelProcessor);
    tokenizer_->SetStrayMarkupAsText(settings_->GetStrayMarkupAsText());
    // Parser and tokenizer now hold each other; FinishParse undoes this, or neither would be
    // freed.
    tokenizer_->SetDocumentHandler(IntfPtr<IqsQ4RML_DocumentHandler>(this));
    tokenizer_->SetSchemaInfoProvider(
        IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider>(new TqsLowLevelSchemaInfoProvider_OldDTDs(schema)));
}

// Runs the scan between BeginParse and EndParse. The two parsing exceptions only end the scan: the
// callers go on and judge by the message counts.
void TqsQ4RMLParser::Scan(const std::function<void()>& scan, bool wholeDocument) {
    BeginParse(tokenizer_.get());
    try {
        scan();
        // Checked only when the scan reached its end, and before EndParse, so that these messages
        // are still counted in this parse's context.
        if (wholeDocument)
            ReportTextEndingInsideElement();
        else if (settings_->GetStrayMarkupAsText())
            ReportUnclosedElements();
    } catch (const EQSParsingError&) {
    } catch (const EQSSilentParsingError&) {
    } catch (...) {
        // Any other exception leaves the callers before their own FinishParse, so the clean-up is
        // done here.
        EndParse();
        FinishParse();
        throw;
    }
    EndParse();
}

// The start-tag positions of a discarded tree would name freed elements.
void TqsQ4RMLParser::DiscardDocument(IntfPtr<IqsQ4RMLDocument>& document) {
    document.reset();
    if (const IntfPtr<IqsPositionInfoBuilder> builder = settings_->GetPositionInfoBuilder()) builder->ResetPositions();
}

void TqsQ4RMLParser::FinishParse() {
    boundNames_.Clear();
    sourceInfo_.reset();
    // Detaching first ends the tokenizer's hold on this parser even if something else still holds
    // the tokenizer.
    if (tokenizer_) tokenizer_->SetDocumentHandler(nullptr);
    tokenizer_.reset();
}

void TqsQ4RMLParser::BeginParse(IqsQ4RML_LowLevelProcessor* tokenizer) {
    ResetMessages();
    // When no list was supplied, a new one is set as the next, and the second ResetMessages takes
    // it up. The steps below need a list.
    if (!GetProcessingMessages()) {
        SetNextProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
        ResetMessages();
    }
    // Tokenizer and parser write to the same list, so one count covers the errors of both.
    tokenizer->SetNextProcessingMessages(GetProcessingMessages());
    QS_ASSERT(!stack_->IsEmpty(), kUnit);
    context_->ResetCounts();
    // From here to PopContext in EndParse the messages are counted in this context. Pushes and
    // pops must pair up, which EndParse asserts.
    GetProcessingMessages()->PushContext(context_);
    // Fetched once for the whole scan, so a builder set during the scan takes effect with the next
    // parse. Without a builder no element positions are kept.
    builder_ = settings_->GetPositionInfoBuilder();
    if (builder_) builder_->ResetPositions();
}

void TqsQ4RMLParser::EndParse() {
    const IntfPtr<IqsProcessingMessages> messages = GetProcessingMessages();
    QS_ASSERT(messages, kUnit);
    const IntfPtr<IqsProcessingContext> popped = messages->PopContext();
    QS_ASSERT(popped == context_, kUnit);
    // Needs the tokenizer, so EndParse must run before FinishParse.
    if (builder_) tokenizer_->FeedPositionBuilder(builder_.get());
    builder_.reset();
    DetachSink();
}

// Does nothing when errors are not to be shown or there are none. Otherwise a registered viewer
// shows the whole list, and without a viewer the first error is thrown with its place.
void TqsQ4RMLParser::ReportParseErrors(bool showErrors, const std::string& fileName,
                                       IntfPtr<IqsQ4RMLDocument>& document, bool canRetry, TSGML_DTD* schema) {
    const IntfPtr<IqsProcessingMessages> messages = GetProcessingMessages();
    if (!showErrors || !messages || messages->ErrorCount() == 0) return;
    if (const IntfPtr<IqsErrorViewer> viewer = TheErrorViewer()) {
        IntfPtr<IqsSaveAndRetryController> controller;
        if (canRetry)
            controller = IntfPtr<IqsSaveAndRetryController>(
                new TqsSGMLSaveAndRetryController(fileName, true, IntfPtr<IqsQ4RMLParser>(this), schema));
        // Set even when nil, so that the viewer does not offer a retry through a controller it had
        // before.
        viewer->SetController(controller);
        // The viewer must not keep this parser alive.
        try {
            viewer->ShowMessages(messages);
        } catch (...) {
            viewer->SetController(nullptr);
            throw;
        }
        viewer->SetController(nullptr);
        // The tree of this parse is already discarded; the viewer's document, if it has one of
        // this kind, becomes the caller's result.
        document = Supports<IqsQ4RMLDocument>(viewer->GetResultDocument().get());
        return;
    }
    const IntfPtr<IqsProcessingMessage> first = messages->FirstError();
    // The count says there are errors, so a list without a first error contradicts itself.
    if (!first)
        RaiseInternalError("No error message found even though errors were detected during parsing.",
                           "TqsQ4RMLParser.ProcessFile");
    ParsingErrorPlace place;
    const IntfPtr<IqsSourceInfo> source = first->GetSourceInfo();
    if (source && source->IsFileBased()) place.file = source->GetName();
    // Line and column were computed before this point only if the settings ask for message
    // positions.
    place.line = first->GetLine();
    place.column = first->GetColumn();
    place.text = first->GetText();
    throw EQSParsingErrorAt("Parsing error (no errorviewer active): \r\nAt line: " + std::to_string(first->GetLine()) +
                                " column: " + std::to_string(first->GetColumn()) + "\r\n\r\n" +
                                QuotedStr(first->GetText()),
                            std::move(place));
}

void TqsQ4RMLParser::AddMessage(IntfPtr<IqsProcessingMessage> message) {
    // The source is set from the start of a parse until FinishParse, so messages can be added only
    // in between.
    QS_ASSERT(message && sourceInfo_, kUnit);
    message->SetSourceInfo(sourceInfo_);
    TqsMessageSource::AddMessage(std::move(message));
}

void TqsQ4RMLParser::Report(const std::string& text, std::int32_t offset, std::int32_t length) {
    AddMessage(TqsProcessingMessage::CreateError(text, offset, length));
}

void TqsQ4RMLParser::ReportUnknownPrefix(const std::string& prefix, std::int32_t offset) {
    Report("Unknown namespace prefix \"" + prefix + "\"", offset, static_cast<std::int32_t>(prefix.size()));
}

// The address must point into the text being scanned, and the tokenizer must still exist.
std::int32_t TqsQ4RMLParser::OffsetOf(const char* address) const { return tokenizer_->OffsetOf(address); }

// Gives the tag its interned name, which IsRawTextElement reads and CreateElement requires, so it
// has to run before both.
void TqsQ4RMLParser::ResolveStartTagNamespace(TqsStartTagDuringParsing& tag) {
    const std::string prefix = tag.GetPrefix();
    if (!prefix.empty()) {
        // The element is not on the stack yet, so declarations on the tag itself are passed along:
        // in <p:a xmlns:p="u"> the tag uses the prefix it declares.
        tag.ResolvedPrefix =
            tag.HasNamespaceDeclarations ? stack_->FindPrefixForTag(prefix, tag) : stack_->FindPrefix(prefix);
        if (tag.ResolvedPrefix) {
            BindElementName(tag, tag.ResolvedPrefix->GetNamespace().get());
        } else {
            // After the report the name is still bound, in the unknown namespace, so that an
            // element can be made and the scan goes on to find further errors.
            ReportUnknownPrefix(prefix, tag.NameOffset);
            BindElementName(tag, nullptr);
        }
        return;
    }
    // A default namespace declared on the tag already holds for the tag itself, before the stack
    // knows of it.
    if (tag.HasNamespaceDeclarations && tag.DefaultNamespaceDeclaration)
        BindElementName(tag, stack_->DeclaredDefaultNamespace(tag.DefaultNamespaceDeclaration.get()).get());
    else
        BindElementName(tag, stack_->GetCurrentDefaultNamespace());
}

void TqsQ4RMLParser::BindElementName(TqsStartTagDuringParsing& tag, IXMLNameSpace* nameSpace) {
    // Without a prefix the name binds by the namespace and the name alone:
    // looked up once in a scan of the parser's own.
    const bool memo = tokenizer_ && !tag.ResolvedPrefix;
    // Names with a resolved prefix are looked up each time. Outside a scan nothing is remembered
    // either, because the memo is cleared only at the start and end of one.
    if (memo) {
        if (boundNames_.FindElement(nameSpace, tag.Name, tag.InternedName)) return;
    }
    tag.InternedName = LookUpElementName(tag, nameSpace);
    if (memo) boundNames_.AddElement(nameSpace, tag.Name, tag.InternedName);
}

IXMLNamespaceElement* TqsQ4RMLParser::LookUpElementName(const TqsStartTagDuringParsing& tag,
                                                        IXMLNameSpace* nameSpace) {
    // In a namespace with a schema the name is sought as written, prefix included, but in upper
    // case, so "Topic" and "topic" find the same type. A name the schema lacks falls through to
    // the unknown namespace below, as does a tag without a namespace.
    if (nameSpace) {
        if (const auto* schema = static_cast<TSGML_DTD*>(nameSpace->GetUserData())) {
            if (const TSGML_DTD_Element* type = schema->FindElementTypeByUpperName(AnsiUpperCase(tag.Name)))
                return type->InternedName.get();
        } else {
            // A declared namespace without schema holds its own names.
            const std::string name =
                tag.ResolvedPrefix ? tag.Name.substr(static_cast<std::size_t>(tag.ColonPosition)) : tag.Name;
            return nameSpace->FindOrAddElement(name).get();
        }
    }
    return GetXMLNamespaces().GetUnknownNamespace()->FindOrAddElement(tag.Name).get();
}

std::unique_ptr<TSGML_element> TqsQ4RMLParser::CreateElement(TqsStartTagDuringParsing& tag) {
    QS_ASSERT(tag.InternedName, kUnit);
    // A name interned as written already holds its prefix.
    IntfPtr<IXMLNamespacePrefix> prefix;
    // A tag "p:a" interned as "p:a" gets no prefix, or its name would hold it twice; interned as
    // "a" it keeps p as its prefix.
    if (tag.ResolvedPrefix && !AnsiSameText(tag.InternedName->GetLocalName(), tag.Name)) prefix = tag.ResolvedPrefix;
    auto element = std::make_unique<TSGML_element>(tag.InternedName, prefix);
    element->IsEmptyTag = tag.IsEmpty ? 1 : 0;
    AddAttributes(tag, *element);
    return element;
}

// Each attribute takes the first case that fits: namespace declaration, prefixed name, name
// defined by the element's type, or free name when the element has no type. One that cannot be
// resolved is reported and left out, and the others are still added.
void TqsQ4RMLParser::AddAttributes(TqsStartTagDuringParsing& tag, TSGML_element& element) {
    const TSGML_DTD_Element* type = element.GetDTDElement();
    for (int i = 0; i < tag.GetAttributeCount(); ++i) {
        const TqsAttributeDuringParsing& attribute = tag.GetAttribute(i);
        if (tag.HasNamespaceDeclarations && attribute.IsNamespaceDeclaration) {
            element.AddNamespaceDeclaration(attribute.DeclaredPrefix, attribute.HasNoPrefix());
            continue;
        }
        const std::string_view value = PairView(attribute.Value);
        if (!attribute.HasNoPrefix()) {
            const std::string prefix = attribute.GetAttributePrefix();
            const IntfPtr<IXMLNamespacePrefix> resolved =
                tag.HasNamespaceDeclarations ? stack_->FindPrefixForTag(prefix, tag) : stack_->FindPrefix(prefix);
            if (resolved)
                element.AddAttributeWithName(resolved->GetNamespace()->FindOrAddAttribute(attribute.GetName()).get(),
                                             value);
            else
                ReportUnknownPrefix(prefix, OffsetOf(attribute.Name.start));
            continue;
        }
        // A name without prefix is sought in the element's type and not in the default namespace.
        if (type) {
            if (const TSGML_DTD_ElementAttribute* definition = AttributeDefinition(*type, attribute)) {
                // The tag's other attributes are most likely kept too.
                if (element.GetAttributeCount() == 0) element.ReserveAttributes(tag.GetAttributeCount() - i);
                // Stored under the schema's interned name, so the spelling in the text does not
                // matter.
                element.AddAttributeWithName(definition->InternedName.get(), value);
            } else {
                Report("Unknown attribute \"" + attribute.GetName() + "\" found in element: <" + tag.Name + ">",
                       OffsetOf(attribute.Name.start), attribute.Name.length);
            }
            continue;
        }
        // Without a type there is nothing to check against, so the attribute is kept as written.
        element.AddAttribute(attribute.GetName(), attribute.GetValue());
    }
}

const TSGML_DTD_ElementAttribute* TqsQ4RMLParser::AttributeDefinition(const TSGML_DTD_Element& type,
                                                                     const TqsAttributeDuringParsing& attribute) {
    const std::string_view name = PairView(attribute.Name);
    // Nil is an answer worth remembering too: FindAttribute tells by its result whether the name
    // was looked up before, and hands out the definition apart from that. A repeated unknown
    // attribute thus needs no second search but is still reported each time.
    const TSGML_DTD_ElementAttribute* definition = nullptr;
    if (tokenizer_ && boundNames_.FindAttribute(&type, name, definition)) return definition;
    definition = type.FindAttributeDefByUpperName(AnsiUpperCase(name));
    if (tokenizer_) boundNames_.AddAttribute(&type, name, definition);
    return definition;
}

// Works from the interned name, so the tag's namespace must have been resolved before. A tag
// without a type is not raw text.
bool TqsQ4RMLParser::IsRawTextElement(TqsStartTagDuringParsing& tag) {
    const TSGML_DTD_Element* type = TypeOf(tag.InternedName);
    return type && type->ContentKind == kContentCData;
}

// Finds how many open elements have to end before the new one fits, closes them, and adds the
// element to the innermost one left. A count of 0 means that the current element takes it, -1 that
// no reachable open element does.
void TqsQ4RMLParser::StartTag(TqsStartTagDuringParsing& tag) {
    std::unique_ptr<TSGML_element> element = CreateElement(tag);
    const TSGML_DTD_Element* type = element->GetDTDElement();
    // A leaf is never pushed on the stack, so no end tag is expected for it, even if it was
    // written as a plain start tag.
    const bool leaf = tag.IsEmpty || (type && type->ContentKind == kContentEmpty);
    const int count = type ? FindOpenElementAcceptingType(type) : FindOpenElementAcceptingName(tag.Name);
    if (count < 0) {
        if (type) {
            Report("Element: <" + tag.Name + "> not allowed in context: " + ContextPath(), tag.NameOffset,
                   tag.NamePair.length);
            // A rejected leaf can be dropped, as it opens nothing. A rejected element with content
            // is still opened below, so that its content and end tag find it and do not cause
            // errors of their own.
            if (leaf) return;
        } else if (const IntfPtr<IXMLNameSpace> nameSpace = tag.InternedName->GetNamespace();
                   nameSpace && nameSpace != GetXMLNamespaces().GetUnknownNamespace()) {
            Report("Element: <" + tag.Name + "> of the namespace \"" + nameSpace->GetURI() +
                       "\" not allowed in context: " + ContextPath(),
                   tag.NameOffset, tag.NamePair.length);
        } else {
            Report("Unknown element: <" + tag.Name + ">", tag.NameOffset, tag.NamePair.length);
        }
    } else {
        PopElements(count);
    }
    // Comes after the closing of elements, which lowers the depth, and before the element is
    // added, so one that is too deep never enters the tree.
    CheckNesting(tag);
    // Only elements that stay in the tree get a position.
    if (builder_) builder_->AddPosition(tag, element.get());
    if (leaf) {
        AppendToCurrent(std::move(element));
        return;
    }
    stack_->AddChildAndPush(std::move(element), tag.HasNamespaceDeclarations);
    // Must go with each push on the stack: the n-th entry belongs to the n-th element above the
    // target, and the reports on unclosed elements rely on it.
    openTags_.push_back({tag.NameOffset, tag.NamePair.length});
}

// The content and the end tag are already known, so the element is added complete and never stands
// on the stack. The type is asserted because only elements with a type count as raw text.
void TqsQ4RMLParser::StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                                      const PointerAndLength&) {
    std::unique_ptr<TSGML_element> element = CreateElement(tag);
    element->AddSubItem(std::make_unique<TSGML_Data>(PairText(content)));
    const TSGML_DTD_Element* type = element->GetDTDElement();
    QS_ASSERT(type, kUnit);
    const int count = FindOpenElementAcceptingType(type);
    if (count < 0) {
        Report("Element: <" + tag.Name + "> not allowed in context: " + ContextPath(), tag.NameOffset,
               tag.NamePair.length);
        // The element goes with its text, and since nothing was opened, no end tag is left over.
        return;
    }
    PopElements(count);
    CheckNesting(tag);
    if (builder_) builder_->AddPosition(tag, element.get());
    AppendToCurrent(std::move(element));
}

void TqsQ4RMLParser::EndTag(const PointerAndLength& name) {
    // "</name >" ends the element too.
    std::string_view match = PairView(name);
    while (!match.empty() && IsWhiteSpace(match.back())) match.remove_suffix(1);
    // The trimmed name is used for matching only; the message shows the name as it was written.
    const int count = FindOpenElementForEndTag(match);
    if (count < 0)
        Report("EndTag: </" + PairText(name) + "> not allowed in context: " + ContextPath(), OffsetOf(name.start),
               name.length);
    else
        PopElements(count);
}

// Target level plus stack count is the level the new element would get: 0 for the container plus 1
// for the container on the stack makes 1 for the main element.
void TqsQ4RMLParser::CheckNesting(const TqsStartTagDuringParsing& tag) {
    // The stack holds the target and the open elements below it.
    if (targetLevel_ + stack_->GetCount() <= kMaxElementNesting) return;
    const std::string text = "Element: <" + tag.Name + "> nested more than " + std::to_string(kMaxElementNesting) +
                             " levels deep";
    // The message must be added before the throw, because Scan swallows the exception and the
    // parse would otherwise end without a word about its cause.
    AddMessage(TqsProcessingMessage::Create(text, tag.NameOffset, tag.NamePair.length, kMessageFatalError));
    throw EQSParsingError(text);
}

// Closes the innermost elements and forgets their start tags in step. The target is never popped:
// the searches that supply the count give at most the stack count less one.
void TqsQ4RMLParser::PopElements(int count) {
    for (int i = 0; i < count; ++i) {
        stack_->Pop();
        if (!openTags_.empty()) openTags_.pop_back();
    }
}

void TqsQ4RMLParser::ReportUnclosedElements() {
    // The stack holds the target, then one element per start tag kept.
    const int first = stack_->GetCount() - static_cast<int>(openTags_.size());
    // With 4 elements on the stack and 3 open tags, first is 1, and the element at index i belongs
    // to the open tag i - 1.
    QS_ASSERT(first >= 1, kUnit);
    for (int i = first; i < stack_->GetCount(); ++i) {
        const TSGML_element* element = stack_->GetElement(i);
        const TSGML_DTD_Element* type = element->GetDTDElement();
        // Only elements that block an implied end must be closed by the author; the others, and
        // those without a type, may simply run to the end of the fragment.
        if (!type || !type->BlocksImplicitEnd) continue;
        const TOpenTag& tag = openTags_[static_cast<std::size_t>(i - first)];
        Report("Element: <" + element->GetName() + "> is not closed (</" + element->GetName() + "> expected)",
               tag.offset, tag.length);
    }
}

// Used for whole documents, where an element of any kind still open at the end is an error, also
// one that a later tag could have closed by implication. Just one message is given, for the
// innermost element.
void TqsQ4RMLParser::ReportTextEndingInsideElement() {
    // A parse that already failed (a tag or comment cut short) says why.
    if (openTags_.empty() || context_->ErrorCount() > 0) return;
    // The innermost open element: its start tag is where the reader looks.
    const std::string name = stack_->GetCurrent()->GetName();
    const TOpenTag& tag = openTags_.back();
    Report("The text ends before the element <" + name + "> is closed (</" + name + "> expected)", tag.offset,
           tag.length);
}

// Searches from the innermost element outwards and returns how many to pop, the matching one
// included: with 4 on the stack and a match at index 1 that is 4 - 1 = 3. Index 0 is left out, so
// an end tag in a fragment cannot close the target. -1 means no match.
int TqsQ4RMLParser::FindOpenElementForEndTag(std::string_view name) const {
    const int count = stack_->GetCount();
    for (int i = count - 1; i >= 1; --i) {
        const TSGML_element* element = stack_->GetElement(i);
        const TSGML_DTD_Element* type = element->GetDTDElement();
        if (type ? IsUpperCaseOf(type->UpperName, name) : AnsiSameText(element->GetName(), name)) return count - i;
        // Tested after the name, so a blocking element can be closed by its own end tag but not by
        // that of an element around it.
        if (type && type->BlocksImplicitEnd) return -1;
    }
    return -1;
}

// Counts the elements to close above the one that accepts the name, which itself stays open. Used
// for tags that have no schema type.
int TqsQ4RMLParser::FindOpenElementAcceptingName(const std::string& name) const {
    const int count = stack_->GetCount();
    for (int i = count - 1; i >= 0; --i) {
        const TSGML_DTD_Element* type = stack_->GetElement(i)->GetDTDElement();
        // An open element without a type has no content model and takes any child.
        if (!type) return count - 1 - i;
        // An element without a type that bears the name of one of the
        // schema's (a default namespace declared on it) is not that element:
        // the content model's names do not take it, only a wildcard of any
        // element does.
        const bool schemaName = type->DTD && type->DTD->FindElementType(name);
        if (schemaName ? type->NamespaceWildcard == kWildcardAny : type->AcceptsName(name)) return count - 1 - i;
        // Such an element must be closed by its own end tag, so the search may not pass it to
        // reach an outer element that would accept the name.
        if (type->BlocksImplicitEnd) return -1;
    }
    return -1;
}

// With 4 elements on the stack and the one at index 1 accepting the type, the result is 4 - 1 - 1
// = 2: the two further in are closed by implication and the accepting one stays open. That is one
// less than an end tag matching at the same index would pop.
int TqsQ4RMLParser::FindOpenElementAcceptingType(const TSGML_DTD_Element* type) const {
    const int count = stack_->GetCount();
    for (int i = count - 1; i >= 0; --i) {
        const TSGML_DTD_Element* parentType = stack_->GetElement(i)->GetDTDElement();
        if (!parentType || parentType->AcceptsType(type)) return count - 1 - i;
        // Acceptance is tested first, so a blocking element still takes children of its own; it
        // only keeps the search from going further out.
        if (parentType->BlocksImplicitEnd) return -1;
    }
    return -1;
}

std::string TqsQ4RMLParser::ContextPath() const {
    std::string path;
    // Lists the open elements from the outside in, such as "<a><b>". A container has no tag in the
    // text and is left out.
    for (int i = stack_->TargetIsContainer() ? 1 : 0; i < stack_->GetCount(); ++i)
        path += "<" + stack_->GetElement(i)->GetName() + ">";
    return path;
}

void TqsQ4RMLParser::AppendToCurrent(std::unique_ptr<TSGML_Item> node) {
    stack_->GetCurrent()->AddSubItem(std::move(node));
}

void TqsQ4RMLParser::CharacterData(const PointerAndLength& text) {
    TSGML_element* current = stack_->GetCurrent();
    // Where text is allowed it is kept exactly as it stands, white space included.
    if (current->CanContainText()) {
        current->AddSubItem(std::make_unique<TSGML_Data>(PairText(text)));
        return;
    }
    // Line breaks and indentation between elements are dropped without a message where the content
    // allows no text.
    if (IsAllWhiteSpace(text)) return;
    if (stack_->IsInsideMainElement())
        Report("Character data (plain text) not allowed in element content: <" + current->GetName() + ">",
               OffsetOf(text.start), text.length);
    else
        Report("Character data not allowed outside of main element", OffsetOf(text.start), text.length);
}

// Unlike character data, a section that holds only white space is reported as well where text is
// not allowed, since it was written on purpose as text.
void TqsQ4RMLParser::CDataSection(const PointerAndLength& text) {
    TSGML_element* current = stack_->GetCurrent();
    if (current->CanContainText()) {
        current->AddSubItem(std::make_unique<TSGML_CDataSection>(PairText(text)));
        return;
    }
    // The offset of "<![CDATA[".
    const std::int32_t offset = OffsetOf(text.start) - 9;
    if (stack_->IsInsideMainElement())
        Report("CDataSection not allowed inside element: " + ContextPath(), offset, 9);
    else
        Report("CDataSection not allowed outside of main element", offset, 9);
}

// Comments are added wherever they stand, without asking the content model; before the main
// element they go to the container.
void TqsQ4RMLParser::Comment(const PointerAndLength& text) {
    if (!settings_->GetIgnoreComments()) AppendToCurrent(std::make_unique<TSGML_Comment>(PairText(text)));
}

void TqsQ4RMLParser::ProcessingInstruction(const PointerAndLength& target, const PointerAndLength& data) {
    if (!settings_->GetIgnoreProcessingInstructions())
        AppendToCurrent(std::make_unique<TSGML_PI>(PairText(target), PairText(data)));
}

// Shared by entity and character references. It reports the refusal itself, so a caller only has
// to stop. The reported place is the name behind the "&", not the "&".
bool TqsQ4RMLParser::CanTakeReference(const PointerAndLength& name) {
    if (!stack_->IsInsideMainElement()) {
        Report("Character data not allowed outside of main element", OffsetOf(name.start), name.length);
        return false;
    }
    const TSGML_element* current = stack_->GetCurrent();
    const TSGML_DTD_Element* type = current->GetDTDElement();
    // An element without a type takes references; with a type, the empty and the pure element
    // content models refuse them.
    if (type && (type->ContentKind == kContentEmpty || type->ContentKind == kContentElementChoice)) {
        Report("Character data (plain text) not allowed in element content: <" + current->GetName() + ">",
               OffsetOf(name.start), name.length);
        return false;
    }
    return true;
}

void TqsQ4RMLParser::EntityReference(const PointerAndLength& name) {
    if (!CanTakeReference(name)) return;
    const std::string text = PairText(name);
    // By default the reference stays a node of its own and its name is not looked up, so an
    // unknown entity shows up only when references are taken as text.
    if (!settings_->GetReferencesAsText()) {
        AppendToCurrent(std::make_unique<TSGML_EntityReference>(text));
        return;
    }
    // An entity the register does not know disappears.
    std::string replacement;
    if (entities_->Lookup(text, replacement)) AppendToCurrent(std::make_unique<TSGML_Data>(replacement));
}

void TqsQ4RMLParser::CharacterReference(const PointerAndLength& body) {
    if (!CanTakeReference(body)) return;
    const std::string text = PairText(body);
    if (!settings_->GetReferencesAsText()) {
        AppendToCurrent(std::make_unique<TSGML_CharacterReference>(text));
        return;
    }
    // This member only serves to turn the body into a character and is not itself put into the
    // tree. "65" and "x41" both write the letter A.
    characterReference_.Text = text;
    std::string character;
    if (characterReference_.GetCharacter(character)) {
        AppendToCurrent(std::make_unique<TSGML_Data>(character));
        return;
    }
    // A reference that cannot be turned into a character leaves no node behind, only this warning.
    AddMessage(TqsProcessingMessage::CreateWarning(
        "Vessaro currently doesn't handle the following character reference: " + text +
            "> not allowed in context: " + ContextPath(),
        OffsetOf(body.start), body.length));
}

// Where the current element takes no text the character is dropped, and no message is added here.
void TqsQ4RMLParser::LiteralMarkupChar(bool isLessThan) {
    if (!stack_->GetCurrent()->CanContainText()) return;
    // The same setting as for references decides: either plain text, or a node for the predefined
    // entity that stands for the character.
    if (settings_->GetReferencesAsText())
        AppendToCurrent(std::make_unique<TSGML_Data>(isLessThan ? "<" : "&"));
    else
        AppendToCurrent(std::make_unique<TSGML_EntityReference>(isLessThan ? "lt" : "amp"));
}

// Nothing has to be done with the message: the tokenizer writes to the list it got in BeginParse,
// which is the parser's own.
void TqsQ4RMLParser::MessageReported(IqsProcessingMessage* message) { QS_ASSERT(message, kUnit); }

}  // namespace vessaro
