// The category preview's handlers.

#include "editors/previews/category_doc_preview.h"

#include "editors/previews/schema_doc_preview.h"
#include "foundation/documents/document_element.h"
#include "output/htmlconvert/html_values.h"

namespace vessaro {

// Turns a category document into HTML with a bar per category that shows its title and dotted
// path. RegisterElementProcessors ties element names to handlers, and BeforeProcessing clears the
// path and depth for a run. EP_Category extends both, and ProcessSubItems leads nested categories
// back into it, so the path grows with the nesting and returns to the parent's value when a
// category is done.
TqsCategoryDocToHTMLPreviewConverter::TqsCategoryDocToHTMLPreviewConverter(const std::string& elementStyleTemplateFile)
    : TqsPreviewConverterBase(elementStyleTemplateFile, PreviewSchema("QSCategoryDoc")) {}

void TqsCategoryDocToHTMLPreviewConverter::RegisterElementProcessors() {
    TqsBaseHTMLBuilder::RegisterElementProcessors();
    using C = TqsCategoryDocToHTMLPreviewConverter;
    for (const char* name : {"QSCategoryDoc", "SubCategories", "Doc"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { ProcessSubItems(e); });
    RegisterElementProcessor("Category", &C::EP_Category);
    // EP_Category has already put the title into the bar, so handling the element here as well
    // would show it twice.
    RegisterElementProcessor("Title", [this](TSGML_element* e) { IgnoreElement(e); });
    RegisterElementProcessor("Summary", &C::EP_Summary);
    RegisterElementProcessor("Desc", &C::EP_Desc);
}

void TqsCategoryDocToHTMLPreviewConverter::BeforeProcessing() {
    path_.clear();
    depth_ = 0;
    TqsPreviewConverterBase::BeforeProcessing();
}

void TqsCategoryDocToHTMLPreviewConverter::EP_Category(TSGML_element* element) {
    TSGML_element* title = element->FindSubElement("Title", 2);
    // The title is markup of the document and stands as written.
    const std::string titleCell =
        ElementHasContent(title) ? "<TD><font size=4 color=\"#000000\">" + PreviewXMLText(title) + "</Font></TD>"
                                 : std::string();
    // The destructor puts path and depth back on leaving the handler, also when a sub-item throws,
    // so the next sibling starts from the parent's path. The copies must be taken before the two
    // changes below.
    struct RestoredAfterwards {
        std::string& path;
        int& depth;
        std::string savedPath;
        int savedDepth;
        ~RestoredAfterwards() {
            path = savedPath;
            depth = savedDepth;
        }
    } restored{path_, depth_, path_, depth_};
    // The dot depends on the depth, not on the path: "A" with "B" inside gives "A" and then "A.B",
    // and an outer category without a name still gives ".B".
    path_ += (depth_ > 0 ? "." : "") + PreviewAttributeValue(element, "Name");
    ++depth_;
    Write("<Table Border=\"1\" Width=\"100%\" BGColor=\"#00FFFF\"><TR><b>" + titleCell + "<TD>" +
          HTMLAttributeText(path_) + "</TD></b></TR></Table><p>");
    ProcessSubItems(element);
}

void TqsCategoryDocToHTMLPreviewConverter::EP_Summary(TSGML_element* element) {
    if (!ElementHasContent(element)) return;
    ProcessSubItems(element);
    Write("<p>");
}

void TqsCategoryDocToHTMLPreviewConverter::EP_Desc(TSGML_element* element) {
    // Without this check an empty element would leave the heading with nothing below it.
    if (!ElementHasContent(element)) return;
    Write("<p><b>Description</b><br>");
    ProcessSubItems(element);
    Write("<p>");
}

}  // namespace vessaro
