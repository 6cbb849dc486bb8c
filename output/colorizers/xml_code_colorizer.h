#pragma once
// The common part of the XML colorizers: the markup tokenizer run over a code
// sample with the colorizer as its document handler, between the prefix and
// the suffix of the block or the inline form. The members for RTF and HTML
// write the pieces the tokenizer hands over.

#include <string>

#include "foundation/markup/markup_handler.h"
#include "output/colorizers/code_colorizer_interfaces.h"

namespace vessaro {

class TqsQ4RML_LowLevelProcessor;

class TqsXMLCodeColorizer : public TInterfacedObject,
                            public virtual IqsQ4RML_DocumentHandler,
                            public virtual Iqs_XMLCodeColorizer {
public:
    void Bind(IntfPtr<IqsWriter> writer, TqsHelp_FontTable* fontTable, TqsHelp_ColorTable* colorTable) override;
    // The text is read as element content (several elements, text around
    // them, an XML declaration as a processing instruction). A sample the
    // tokenizer reports an error in is written whole as text, with a user
    // warning naming the error.
    void Colorize(const std::string& text, bool block) override;
    void Unbind() override;

    void StartDocument() override {}
    void EndDocument() override {}
    void ResolveStartTagNamespace(TqsStartTagDuringParsing&) override {}
    void MessageReported(IqsProcessingMessage*) override {}
    // Not called: no element holds raw text here.
    void StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                          const PointerAndLength& endTag) override;
    bool IsRawTextElement(TqsStartTagDuringParsing&) override { return false; }

protected:
    TqsXMLCodeColorizer();
    ~TqsXMLCodeColorizer() override;

    // Called after the prefix, before the first piece.
    virtual void BeginText() {}
    IqsWriter& Writer();
    bool Block() const { return block_; }
    void SetPrefixes(std::string block, std::string inlineForm);
    void SetSuffixes(std::string block, std::string inlineForm);
    // Writes the prefix or suffix of the current form.
    virtual void WritePrefix();
    virtual void WriteSuffix();

private:
    // The first error the tokenizer reports for the text; empty when none.
    std::string ProblemOf(const IntfPtr<IqsSourceInfo>& source, std::int32_t length);

    IntfPtr<IqsWriter> writer_;
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer_;
    std::string blockPrefix_;
    std::string inlinePrefix_;
    std::string blockSuffix_;
    std::string inlineSuffix_;
    bool block_ = true;
};

}  // namespace vessaro
