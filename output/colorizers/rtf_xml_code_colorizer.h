#pragma once
// XML code in WinHelp RTF: tags blue and bold, attribute names bold,
// comments green, processing instructions magenta, CDATA markers red, all in
// the code font, with the fonts and colours registered in the file's tables.

#include <array>

#include "output/colorizers/rtf_font_styles.h"
#include "output/colorizers/xml_code_colorizer.h"

namespace vessaro {

class IqsRTFWriter;

class TqsRTFXMLCodeColorizer : public TqsXMLCodeColorizer {
public:
    TqsRTFXMLCodeColorizer();

    // The writer must be an RTF writer; both tables are required
    // (assertions).
    void Bind(IntfPtr<IqsWriter> writer, TqsHelp_FontTable* fontTable, TqsHelp_ColorTable* colorTable) override;
    void Unbind() override;

    void Comment(const PointerAndLength& text) override;
    void ProcessingInstruction(const PointerAndLength& target, const PointerAndLength& data) override;
    void StartTag(TqsStartTagDuringParsing& tag) override;
    void EndTag(const PointerAndLength& name) override;
    void CDataSection(const PointerAndLength& text) override;
    void CharacterData(const PointerAndLength& text) override;
    void EntityReference(const PointerAndLength& name) override;
    void CharacterReference(const PointerAndLength& body) override;
    void LiteralMarkupChar(bool isLessThan) override;

protected:
    void BeginText() override;

private:
    enum TStyle { kText, kTag, kAttributeName, kAttributeValue, kComment, kProcessingInstruction, kCData, kStyleCount };

    void Write(TStyle style, const std::string& text);
    IqsRTFWriter& RTFWriter();

    std::array<TL0FontStyle, kStyleCount> styles_;
    TL0FontStyleState state_;
    IqsRTFWriter* rtfWriter_ = nullptr;
};

}  // namespace vessaro
