#pragma once
// The first stage of the markup reader: a tokenizer for SGML-flavoured XML
// that walks a file or a text once and hands every token at once to a
// document handler. It checks nothing beyond the lexical level (and, where
// stray markup characters are text, whether a tag names an element the
// schema knows). Without an
// XML declaration (SGML mode) the handler may declare elements whose content
// is raw text up to their end tag. A document type's external identifier and
// internal subset are read past; their declarations are not used.
//
// Problems are processing messages: kind 2 and the scan goes on, or kind 3,
// after which the tokenizer raises EQSParsingError. Every offset goes
// through a position translator, by default one counting from the first
// character of the buffer (a UTF-8 byte-order mark, which is skipped,
// included).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/markup/markup_handler.h"
#include "foundation/markup/markup_tags.h"
#include "foundation/markup/schema_info_provider.h"
#include "foundation/messages/basic_lexer.h"
#include "foundation/messages/character_source.h"

namespace vessaro {

// Called with a code before a message is made: 1 start tag at the end of the
// input, 2 end tag, 3 character reference, 4 entity reference, 5 CDATA
// section, 6 raw-text element without end tag, 7 comment, 8 processing
// instruction or XML declaration.
using ErrorHook = std::function<void(std::int32_t code)>;

class IqsQ4RML_LowLevelProcessor : public virtual IqsMessageSource {
public:
    static constexpr TGUID IID = TGUID::Parse("{85F86722-0FB2-11D3-95E2-0080ADC83DCD}");
    virtual ErrorHook GetErrorHook() = 0;
    virtual void SetErrorHook(ErrorHook hook) = 0;
    virtual IntfPtr<IqsQ4RML_DocumentHandler> GetDocumentHandler() = 0;
    virtual void SetDocumentHandler(IntfPtr<IqsQ4RML_DocumentHandler> handler) = 0;
    // Held for the handler.
    virtual IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider> GetSchemaInfoProvider() = 0;
    virtual void SetSchemaInfoProvider(IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider> provider) = 0;
    // The offset of an address in the buffer of the current scan.
    virtual std::int32_t OffsetOf(const char* address) const = 0;
    // The named file, read whole. A nil translator counts from the buffer's start.
    virtual void ProcessFile(IntfPtr<IqsSourceInfo> sourceInfo, IntfPtr<IqsDocumentPositionTranslator> translator) = 0;
    // The text at the source info's buffer address.
    virtual void ProcessMemoryDocument(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t length,
                                       IntfPtr<IqsDocumentPositionTranslator> translator) = 0;
    // Content tokens of the fragment at fragmentStart (an offset from the
    // source info's buffer address), with offsets from the buffer's start.
    virtual void ProcessBuffer(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t fragmentStart,
                               std::int32_t fragmentLength, IntfPtr<IqsDocumentPositionTranslator> translator) = 0;
    // Lines and columns of the list's messages of the last scanned source.
    virtual void CalculateMessagePositions(IqsProcessingMessages* messages) = 0;
    virtual void FeedPositionBuilder(IqsPositionInfoBuilder* builder) = 0;
    // In content, a "<" or "&" that starts no whole construct (a reference,
    // a tag of an element the schema knows, a complete comment, CDATA
    // section or processing instruction) is handed on as a literal with a
    // warning (kind 1) at its place, instead of being read as broken markup.
    virtual void SetStrayMarkupAsText(bool value) = 0;
};

class TqsQ4RML_LowLevelProcessor : public TqsBasicLexer, public IqsQ4RML_LowLevelProcessor {
public:
    TqsQ4RML_LowLevelProcessor();

    ErrorHook GetErrorHook() override { return errorHook_; }
    void SetErrorHook(ErrorHook hook) override { errorHook_ = std::move(hook); }
    IntfPtr<IqsQ4RML_DocumentHandler> GetDocumentHandler() override { return handler_; }
    void SetDocumentHandler(IntfPtr<IqsQ4RML_DocumentHandler> handler) override { handler_ = std::move(handler); }
    IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider> GetSchemaInfoProvider() override { return schemaInfoProvider_; }
    void SetSchemaInfoProvider(IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider> provider) override {
        schemaInfoProvider_ = std::move(provider);
    }
    std::int32_t OffsetOf(const char* address) const override;
    void ProcessFile(IntfPtr<IqsSourceInfo> sourceInfo, IntfPtr<IqsDocumentPositionTranslator> translator) override;
    void ProcessMemoryDocument(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t length,
                               IntfPtr<IqsDocumentPositionTranslator> translator) override;
    void ProcessBuffer(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t fragmentStart, std::int32_t fragmentLength,
                       IntfPtr<IqsDocumentPositionTranslator> translator) override;
    void CalculateMessagePositions(IqsProcessingMessages* messages) override;
    void FeedPositionBuilder(IqsPositionInfoBuilder* builder) override;
    void SetStrayMarkupAsText(bool value) override { strayMarkupAsText_ = value; }

    // Adds a fatal message (kind 3), reports it to the handler and raises
    // EQSParsingError.
    void ReportError(const std::string& message, std::int32_t offset, std::int32_t length) override;

    // The record handed to the handler for every start tag.
    TqsStartTagDuringParsing& StartTagRecord() { return *startTag_; }

protected:
    ~TqsQ4RML_LowLevelProcessor() override;
    // Cursor on the first character of the name.
    virtual void ScanStartTag();

private:
    void RequireHandler(const char* operation);
    void UseTranslator(IntfPtr<IqsDocumentPositionTranslator> translator);
    void Bracketed(void (TqsQ4RML_LowLevelProcessor::*scan)());
    void ScanDocument();
    void ScanContent();
    void ScanProlog();
    // Cursor after the document type's name; lessThan is its "<!".
    void ScanDocTypeRest(const char* lessThan);
    void ScanInternalSubset(const char* bracket);
    void ScanMiscellany();
    void NextToken();
    // With stray markup as text: the "<" or "&" at the cursor handed on as a
    // literal when it starts no whole construct; false leaves it to NextToken.
    bool TakeStrayMarkupChar();
    // Whether the schema has an element type of the name at that address.
    bool KnowsElement(const char* name) const;
    void ScanCharacterData();
    void ScanCharacterReference(const char* ampersand);
    void ScanEntityReference(const char* ampersand);
    void ScanComment();
    void ScanProcessingInstruction();
    void ScanCDataSection();
    void ScanEndTag();
    void ScanAttributeValue(TqsAttributeDuringParsing& attribute);
    void ScanRawText(TqsStartTagDuringParsing& tag);
    // Returns the colon position; the cursor ends after the name.
    std::int32_t ScanQualifiedName();
    bool LookingAt(std::string_view text) const;
    void SkipWhiteSpace();
    void CallHook(std::int32_t code);
    void AddError(std::int32_t hookCode, const std::string& message, std::int32_t offset, std::int32_t length);
    void Fatal(std::int32_t hookCode, const std::string& message, std::int32_t offset, std::int32_t length);

    PointerAndLength rawTextEndTag_;
    std::int32_t colonPosition_ = 0;
    std::unique_ptr<TqsStartTagDuringParsing> startTag_;
    IntfPtr<IqsSourceInfo> sourceInfo_;
    bool xmlMode_ = false;
    bool strayMarkupAsText_ = false;
    IntfPtr<IqsQ4RML_DocumentHandler> handler_;
    IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider> schemaInfoProvider_;
    IntfPtr<Iqs_CharacterSource> characterSource_;
    ErrorHook errorHook_;
    IntfPtr<IqsDocumentPositionTranslator> translator_;
};

}  // namespace vessaro
