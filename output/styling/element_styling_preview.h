#pragma once
// A help-source document as HTML with only its element styles applied: Note,
// Tip, Warning and Filename go through the element-styling engine, text is
// escaped for HTML, every other element gives just its content. For trying
// style templates on real files; Filename without a section of its own
// writes its content.

#include <memory>
#include <string>

#include "foundation/markup/tree_processor.h"
#include "output/styling/element_style_objects.h"

namespace vessaro {

class TqsQ4RElementStylingEngine;
class TqsWriter;

class TqsElementStylingPreview : public TqsSGMLProcessor, public IqsElementStylingBuilder {
public:
    TqsElementStylingPreview();
    ~TqsElementStylingPreview() override;

    // The HTML of the document's root element; errors of the style
    // template file are raised.
    std::string Render(TSGML_element* root, const std::string& templateFile);

    void ProcessSubItems(TSGML_element* element) override;
    void RegisterElementProcessors() override;
    void ProcessText(TSGML_Data* node) override;
    void ProcessCDataSection(TSGML_CDataSection* node) override;
    void ProcessEntityReference(TSGML_EntityReference* node) override;

private:
    void EP_Styled(TSGML_element* element);

    IntfPtr<TqsWriter> writer_;
    std::unique_ptr<TqsQ4RElementStylingEngine> engine_;
};

}  // namespace vessaro
