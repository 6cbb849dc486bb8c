#pragma once
// The preview of grammar files: one boxed rule per meta symbol with an
// anchor, its right side as links to meta symbols and tokens, green
// literals, groups in brackets and lists highlighted in yellow.

#include <string>

#include "editors/previews/preview_page.h"

namespace vessaro {

class TQSGrammarToHTMLPreviewConverter : public TqsPreviewConverterBase {
public:
    // Over the help-source schema, as the base builder is.
    explicit TQSGrammarToHTMLPreviewConverter(const std::string& elementStyleTemplateFile)
        : TqsPreviewConverterBase(elementStyleTemplateFile, nullptr) {}
    std::string ClassName() const override { return "TQSGrammarToHTMLPreviewConverter"; }
    // Only the grammar's handlers: every other element is copied as it is.
    void RegisterElementProcessors() override;

    static std::string LiteralText(const std::string& value);
    static std::string MetaSymbolLink(const std::string& name);
    static std::string TokenLink(const std::string& name);

private:
    void EP_MetaSymbolRule(TSGML_element* element);
    void EP_MetaSymbol(TSGML_element* element);
    void EP_Token(TSGML_element* element);
    void EP_Literal(TSGML_element* element);
    void EP_Group(TSGML_element* element);
    void EP_List(TSGML_element* element);
    // The start or end delimiter, delimiter or item of a list; nothing when
    // the list has none or it names nothing.
    std::string ListPart(TSGML_element* list, const std::string& name, bool blank) const;
};

}  // namespace vessaro
