#pragma once
// The preview of unit-doc files: a black bar per group of members, a grey
// bar per member, tables of parameters and exceptions, headed descriptions,
// returns, examples and lists of authors and categories, over the
// help-source handlers for the markup inside them.

#include <string>

#include "editors/previews/preview_page.h"

namespace vessaro {

class TqsUnitDocToHTMLPreviewConverter : public TqsPreviewConverterBase {
public:
    // Over the built-in unit-doc schema.
    explicit TqsUnitDocToHTMLPreviewConverter(const std::string& elementStyleTemplateFile);
    std::string ClassName() const override { return "TqsUnitDocToHTMLPreviewConverter"; }
    void RegisterElementProcessors() override;

private:
    void EP_Group(TSGML_element* element);
    void EP_Member(TSGML_element* element);
    void EP_Params(TSGML_element* element);
    void EP_Exceptions(TSGML_element* element);
    void EP_ParamItem(TSGML_element* element);
    void EP_Desc(TSGML_element* element);
    void EP_Returns(TSGML_element* element);
    void EP_SeeAlso(TSGML_element* element);
    void EP_Example(TSGML_element* element);
    void EP_Authors(TSGML_element* element);
    void EP_CatRefs(TSGML_element* element);
    void EP_ListItem(TSGML_element* element);

    void WriteItemTable(TSGML_element* element, const std::string& heading);
    void WriteList(TSGML_element* element, const std::string& singular, const std::string& plural);

    // While the children of a list with several items are processed.
    bool severalItems_ = false;
};

}  // namespace vessaro
