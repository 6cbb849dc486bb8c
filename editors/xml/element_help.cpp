// The page of an element's help.

#include "editors/xml/element_help.h"

#include "foundation/documents/schema.h"
#include "framework/application/manual_pages.h"
#include "framework/components/help_pages.h"

namespace vessaro {

// Builds the help page of one element and opens it. With a schema type, the title, summary and
// attribute rows come from that type; without one, only a title from the given name and the manual
// page remain.
std::string ShowElementHelp(const TSGML_DTD_Element* element, const std::string& elementName) {
    THelpItem item;
    item.title = "Element <" + elementName + ">";
    item.manualPage = kManualXMLEditorPage;
    if (element) {
        item.title = "Element <" + element->Name + ">";
        item.summary = element->Summary;
        if (element->AttributeDefs)
            for (int i = 0; i < element->AttributeDefs->Count(); ++i) {
                const auto* attribute = static_cast<const TSGML_DTD_ElementAttribute*>(element->AttributeDefs->Objects(i));
                std::string text = attribute->Summary;
                // A required attribute with the summary "Target" reads "(required) Target";
                // without a summary only the mark is left.
                if (attribute->State == kAttributeRequired) text = "(required) " + text;
                item.rows.emplace_back(attribute->Name, text);
            }
    }
    return OpenHelpItemPage("element-" + (element ? element->Name : elementName), item);
}

}  // namespace vessaro
