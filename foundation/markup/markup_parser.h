#pragma once
// The second stage of the markup reader: the tokenizer's document handler
// that builds a document tree against a schema. Element names are interned
// in their namespace; each element is placed by the content models, closing
// open elements implicitly (SGML style) where a start tag is not allowed;
// every violation becomes a processing message. After a parse with errors
// shown, the error viewer lets the user correct and retry, or, without one,
// the first error is raised as EQSParsingError.
//
// An element nested more than kMaxElementNesting levels deep (the root
// element is level 1) stops the parse with one fatal error at its start tag,
// so no tree the parser builds is deeper than that: the walks over a tree
// (writing, normalising, searching, tree processors) recurse once per level.
//
// With the setting "stray markup as text" (doc comments), a "<" or "&" that
// starts no whole construct is text with a warning, and an element whose
// end the schema never implies is an error when the text ends with it open.
// A whole document (a file or text parsed as one) whose text ends with any
// element open is refused: a file cut short is not read as a smaller one.
//
// An element's name as written is kept: a name interned with its prefix (a
// schema type or a name of no known namespace) carries no prefix object, a
// name interned in a declared namespace without schema carries the prefix.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/documents/document_tree.h"
#include "foundation/documents/entities.h"
#include "foundation/markup/markup_bound_names.h"
#include "foundation/markup/markup_element_stack.h"
#include "foundation/markup/markup_handler.h"
#include "foundation/markup/markup_tokenizer.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

class TSGML_DTD;
class TSGML_DTD_Element;
class TSGML_DTD_ElementAttribute;

inline constexpr int kMaxElementNesting = 1000;

class IqsQ4RMLParser : public virtual IqsMessageSource {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D8233A1-24A9-11D3-9606-0080ADC83DCD}");
    // The named file against the schema. Nil when the parse gave errors,
    // unless the error viewer hands back a corrected document; with errors
    // shown and no error viewer, raises EQSParsingError. The tree of a parse
    // with errors is dropped with its start-tag positions: the settings'
    // position builder is left reset.
    virtual IntfPtr<IqsQ4RMLDocument> ParseFile(IntfPtr<IqsSourceInfo> sourceInfo, bool showErrors, TSGML_DTD* schema,
                                                IntfPtr<IqsDocumentPositionTranslator> translator) = 0;
    // The text at the source info's buffer address.
    virtual IntfPtr<IqsQ4RMLDocument> ParseMemory(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t length,
                                                  bool showErrors, TSGML_DTD* schema,
                                                  IntfPtr<IqsDocumentPositionTranslator> translator) = 0;
    // Appends what the fragment (at fragmentStart from the buffer address)
    // holds to the element's children. True when the parse counted no error.
    virtual bool ParseIntoElement(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t fragmentStart,
                                  std::int32_t fragmentLength, TSGML_element* element,
                                  IntfPtr<IqsDocumentPositionTranslator> translator) = 0;
    // Shared by reference with the caller.
    virtual IntfPtr<IqsQ4RParserSettings> GetSettings() = 0;
    virtual void SetSettings(IntfPtr<IqsQ4RParserSettings> settings) = 0;
};

class TqsQ4RMLParser : public TqsMessageSource, public IqsQ4RMLParser, public IqsQ4RML_DocumentHandler {
public:
    TqsQ4RMLParser();

    IntfPtr<IqsQ4RMLDocument> ParseFile(IntfPtr<IqsSourceInfo> sourceInfo, bool showErrors, TSGML_DTD* schema,
                                        IntfPtr<IqsDocumentPositionTranslator> translator) override;
    IntfPtr<IqsQ4RMLDocument> ParseMemory(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t length, bool showErrors,
                                          TSGML_DTD* schema,
                                          IntfPtr<IqsDocumentPositionTranslator> translator) override;
    bool ParseIntoElement(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t fragmentStart, std::int32_t fragmentLength,
                          TSGML_element* element, IntfPtr<IqsDocumentPositionTranslator> translator) override;
    IntfPtr<IqsQ4RParserSettings> GetSettings() override { return settings_; }
    void SetSettings(IntfPtr<IqsQ4RParserSettings> settings) override { settings_ = std::move(settings); }

    // Gives the message the parse's source info.
    void AddMessage(IntfPtr<IqsProcessingMessage> message) override;

    // The document handler.
    void StartDocument() override {}
    void EndDocument() override {}
    void Comment(const PointerAndLength& text) override;
    void ProcessingInstruction(const PointerAndLength& target, const PointerAndLength& data) override;
    void StartTag(TqsStartTagDuringParsing& tag) override;
    void EndTag(const PointerAndLength& name) override;
    void CDataSection(const PointerAndLength& text) override;
    void CharacterData(const PointerAndLength& text) override;
    void EntityReference(const PointerAndLength& name) override;
    void CharacterReference(const PointerAndLength& body) override;
    void ResolveStartTagNamespace(TqsStartTagDuringParsing& tag) override;
    void MessageReported(IqsProcessingMessage* message) override;
    void StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                          const PointerAndLength& endTag) override;
    void LiteralMarkupChar(bool isLessThan) override;
    bool IsRawTextElement(TqsStartTagDuringParsing& tag) override;

protected:
    // Counted: the save-and-retry controller holds the parser.
    ~TqsQ4RMLParser() override;
    virtual void BeginParse(IqsQ4RML_LowLevelProcessor* tokenizer);
    virtual void EndParse();

    // For parsers that keep only the open elements (the element at the caret).
    TqsElementStack& ElementStack() { return *stack_; }
    // How many open elements must close before the named one, or one that
    // accepts the name or type, is the innermost; -1 when none.
    int FindOpenElementForEndTag(std::string_view name) const;
    int FindOpenElementAcceptingName(const std::string& name) const;
    int FindOpenElementAcceptingType(const TSGML_DTD_Element* type) const;

private:
    void StartTokenizer(TSGML_DTD* schema);
    // Runs the scan between BeginParse and EndParse; parsing errors end it
    // quietly. A whole document must close every element it opens.
    void Scan(const std::function<void()>& scan, bool wholeDocument);
    void FinishParse();
    // Drops the tree of a parse with errors and the positions built for it.
    void DiscardDocument(IntfPtr<IqsQ4RMLDocument>& document);
    void ReportParseErrors(bool showErrors, const std::string& fileName, IntfPtr<IqsQ4RMLDocument>& document,
                           bool canRetry, TSGML_DTD* schema);

    void BindElementName(TqsStartTagDuringParsing& tag, IXMLNameSpace* nameSpace);
    IXMLNamespaceElement* LookUpElementName(const TqsStartTagDuringParsing& tag, IXMLNameSpace* nameSpace);
    // The type's definition of the attribute's name; nil when it has none.
    const TSGML_DTD_ElementAttribute* AttributeDefinition(const TSGML_DTD_Element& type,
                                                          const TqsAttributeDuringParsing& attribute);
    std::unique_ptr<TSGML_element> CreateElement(TqsStartTagDuringParsing& tag);
    void AddAttributes(TqsStartTagDuringParsing& tag, TSGML_element& element);
    void PopElements(int count);
    // An error at the start tag of each element still open whose end the
    // schema never implies (BlocksImplicitEnd).
    void ReportUnclosedElements();
    // An error at the start tag of the innermost element still open when
    // the text of a whole document ends (a file cut short), unless the
    // parse already counted one.
    void ReportTextEndingInsideElement();
    // Stops the parse when an element of the tag, added to the current
    // element, would be nested too deeply.
    void CheckNesting(const TqsStartTagDuringParsing& tag);
    std::string ContextPath() const;
    bool CanTakeReference(const PointerAndLength& name);
    void AppendToCurrent(std::unique_ptr<TSGML_Item> node);
    void Report(const std::string& text, std::int32_t offset, std::int32_t length);
    void ReportUnknownPrefix(const std::string& prefix, std::int32_t offset);
    std::int32_t OffsetOf(const char* address) const;

    IntfPtr<IqsPositionInfoBuilder> builder_;
    IntfPtr<IqsProcessingContext> context_;
    std::unique_ptr<TqsElementStack> stack_;
    IntfPtr<IqsSourceInfo> sourceInfo_;
    IntfPtr<TqsEntityRegister> entities_;
    TSGML_CharacterReference characterReference_{""};
    IntfPtr<IqsQ4RParserSettings> settings_;
    IntfPtr<IqsQ4RML_LowLevelProcessor> tokenizer_;
    // The level of the parse's target: 0 for a document's container.
    int targetLevel_ = 0;
    // Where the start tag of each element pushed on the stack stands.
    struct TOpenTag {
        std::int32_t offset;
        std::int32_t length;
    };
    std::vector<TOpenTag> openTags_;
    // The names bound in the scan of the parser's own tokenizer.
    TqsBoundNames boundNames_;
};

}  // namespace vessaro
