#pragma once
// XML code in HTML: tags blue and bold, attribute values black, comments
// green, processing instructions and CDATA markers red, in a shaded table
// (block) or the code font (inline). Everything is escaped, so the code
// reads as written; text keeps its line breaks and runs of blanks.

#include <string>

#include "output/colorizers/xml_code_colorizer.h"

namespace vessaro {

class TqsHTMLXMLCodeColorizer : public TqsXMLCodeColorizer {
public:
    TqsHTMLXMLCodeColorizer();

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
    // Markup written as it stands.
    void WriteMarkup(const std::string& html);
    // Code text escaped: a tab as three "&nbsp;", LF as "<br>", CR dropped,
    // a blank after a blank as "&nbsp;".
    std::string Text(std::string_view text);

    bool blankWritten_ = false;
};

inline constexpr const char* kHTMLXMLCodeBlockPrefix =
    "<table border=\"0\" bgcolor=\"#FFFED9\"  style=\"margin-top: 10; margin-bottom: 10;\"> <tr> <td><font "
    "face=\"Courier New\">";
inline constexpr const char* kHTMLXMLCodeBlockSuffix = "</font></td></tr></Table>";

}  // namespace vessaro
