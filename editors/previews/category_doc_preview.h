#pragma once
// The preview of category files: a cyan bar per category with its title and
// dotted path, its summary and description, the sub-categories below it.

#include <string>

#include "editors/previews/preview_page.h"

namespace vessaro {

class TqsCategoryDocToHTMLPreviewConverter : public TqsPreviewConverterBase {
public:
    // Over the schema "QSCategoryDoc"; raises "Unable to find DTD:
    // QSCategoryDoc" when none is known.
    explicit TqsCategoryDocToHTMLPreviewConverter(const std::string& elementStyleTemplateFile);
    std::string ClassName() const override { return "TqsCategoryDocToHTMLPreviewConverter"; }
    void RegisterElementProcessors() override;
    // A run starts at the top: empty path, depth 0.
    void BeforeProcessing() override;

private:
    void EP_Category(TSGML_element* element);
    void EP_Summary(TSGML_element* element);
    void EP_Desc(TSGML_element* element);

    // The dotted names of the categories being written, and how many.
    std::string path_;
    int depth_ = 0;
};

}  // namespace vessaro
