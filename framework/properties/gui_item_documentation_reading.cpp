/*
 * Copies the Summary and Desc markup of a documentation element into a documentation object,
 * replacing both texts it held and leaving its extra text and number alone.
 */
#include "framework/properties/gui_item_documentation_reading.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "framework/properties/gui_item_documentation.h"

namespace vessaro {

void ReadGUIItemDocumentation(IQ4XGUIItemDocumentation* documentation, const TSGML_element* element) {
    QS_ASSERT(documentation && element, "Q4X_GUIItemDocumentation");
    documentation->SetSummary(element->GetSubElementXMLTextByName("Summary"));
    documentation->SetDescription(element->GetSubElementXMLTextByName("Desc"));
}

}  // namespace vessaro
