#pragma once
// The partners of the markup tokenizer: the document handler that receives
// each token as it is scanned, the position-info builder that remembers
// where elements start, and the settings of a parse.
//
// Text pairs point into the scanned buffer and belong to the tokenizer; a
// handler that keeps a text copies it during the call.

#include <cstdint>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/markup/markup_tags.h"
#include "foundation/messages/character_source.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

class TSGML_element;

class IqsXML_DocumentHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{F20928D1-0DDC-11D3-95DF-0080ADC83DCD}");
    // Before the first token.
    virtual void StartDocument() = 0;
    // After the last token, also when the scan ends with an exception.
    virtual void EndDocument() = 0;
    // Between "<!--" and "-->".
    virtual void Comment(const PointerAndLength& text) = 0;
    // The data starts after the white space that follows the target.
    virtual void ProcessingInstruction(const PointerAndLength& target, const PointerAndLength& data) = 0;
    // Not called for raw-text elements.
    virtual void StartTag(TqsStartTagDuringParsing& tag) = 0;
    // Everything between "</" and ">", white space included.
    virtual void EndTag(const PointerAndLength& name) = 0;
    virtual void CDataSection(const PointerAndLength& text) = 0;
    // A run up to the next "<" or "&" or the end.
    virtual void CharacterData(const PointerAndLength& text) = 0;
    // Between "&" and ";".
    virtual void EntityReference(const PointerAndLength& name) = 0;
    // Between "&#" and ";", unchecked.
    virtual void CharacterReference(const PointerAndLength& body) = 0;
};

class IqsQ4RML_DocumentHandler : public virtual IqsXML_DocumentHandler {
public:
    static constexpr TGUID IID = TGUID::Parse("{0F767381-2289-11D3-9603-0080ADC83DCD}");
    // Right after a start tag was scanned, before anything else is done with it.
    virtual void ResolveStartTagNamespace(TqsStartTagDuringParsing& tag) = 0;
    // Every message the tokenizer reports, after it was added.
    virtual void MessageReported(IqsProcessingMessage* message) = 0;
    // A raw-text element with its content and the name of its end tag.
    virtual void StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                                  const PointerAndLength& endTag) = 0;
    // A "<" (true) or "&" (false) that starts no markup.
    virtual void LiteralMarkupChar(bool isLessThan) = 0;
    // Whether the element's content is taken verbatim up to its end tag.
    virtual bool IsRawTextElement(TqsStartTagDuringParsing& tag) = 0;
};

class IqsPositionInfoBuilder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{70BD24A1-34A1-11D4-97D7-0080ADC83DCD}");
    virtual void ResetPositions() = 0;
    // Remembers the start tag's name offset for the element.
    virtual void AddPosition(TqsStartTagDuringParsing& tag, TSGML_element* element) = 0;
    // Turns the remembered offsets into lines and columns.
    virtual void CalculatePositions(const char* buffer, std::int32_t length) = 0;
};

class IqsQ4RParserSettings : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{EA42C2F2-23DA-11D3-9605-0080ADC83DCD}");
    virtual bool GetIgnoreProcessingInstructions() = 0;
    virtual bool GetIgnoreComments() = 0;
    // References, and a stray "<" or "&", become text nodes of their
    // replacement instead of reference nodes.
    virtual bool GetReferencesAsText() = 0;
    // Lines and columns of the messages are computed after a parse.
    virtual bool GetCalculateMessagePositions() = 0;
    // The text is an author's (a doc comment): a stray "<" or "&" is text
    // with a warning (see IqsQ4RML_LowLevelProcessor::SetStrayMarkupAsText),
    // and an element whose end the schema never implies must be closed.
    virtual bool GetStrayMarkupAsText() = 0;
    // Kept for the caller; the parser does not read it.
    virtual bool GetUserFlag() = 0;
    // May be nil.
    virtual IntfPtr<IqsPositionInfoBuilder> GetPositionInfoBuilder() = 0;
    virtual void SetIgnoreProcessingInstructions(bool value) = 0;
    virtual void SetIgnoreComments(bool value) = 0;
    virtual void SetReferencesAsText(bool value) = 0;
    virtual void SetCalculateMessagePositions(bool value) = 0;
    virtual void SetStrayMarkupAsText(bool value) = 0;
    virtual void SetUserFlag(bool value) = 0;
    virtual void SetPositionInfoBuilder(IntfPtr<IqsPositionInfoBuilder> builder) = 0;
};

// All flags false at creation.
class TqsQ4RParserSettings : public TInterfacedObject, public IqsQ4RParserSettings {
public:
    bool GetIgnoreProcessingInstructions() override { return ignoreProcessingInstructions_; }
    bool GetIgnoreComments() override { return ignoreComments_; }
    bool GetReferencesAsText() override { return referencesAsText_; }
    bool GetCalculateMessagePositions() override { return calculateMessagePositions_; }
    bool GetStrayMarkupAsText() override { return strayMarkupAsText_; }
    bool GetUserFlag() override { return userFlag_; }
    IntfPtr<IqsPositionInfoBuilder> GetPositionInfoBuilder() override { return builder_; }
    void SetIgnoreProcessingInstructions(bool value) override { ignoreProcessingInstructions_ = value; }
    void SetIgnoreComments(bool value) override { ignoreComments_ = value; }
    void SetReferencesAsText(bool value) override { referencesAsText_ = value; }
    void SetCalculateMessagePositions(bool value) override { calculateMessagePositions_ = value; }
    void SetStrayMarkupAsText(bool value) override { strayMarkupAsText_ = value; }
    void SetUserFlag(bool value) override { userFlag_ = value; }
    void SetPositionInfoBuilder(IntfPtr<IqsPositionInfoBuilder> builder) override { builder_ = std::move(builder); }

private:
    bool ignoreProcessingInstructions_ = false;
    bool ignoreComments_ = false;
    bool referencesAsText_ = false;
    bool calculateMessagePositions_ = false;
    bool strayMarkupAsText_ = false;
    bool userFlag_ = false;
    IntfPtr<IqsPositionInfoBuilder> builder_;
};

}  // namespace vessaro
