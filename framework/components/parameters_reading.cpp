/*
 * Appends a parameter to the collection for each matching direct child of an element, in document
 * order, keeping what the collection already held.
 */
#include "framework/components/parameters_reading.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/trace.h"
#include "framework/components/parameters.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Parameters_SGML";
}

void L1SGML_ReadParameterCollection(const TSGML_element* element, IqsParameters* parameters) {
    QS_ASSERT(element && parameters, kUnit);
    TracepaneClient().WriteInContext("Need to complete transliteration.", "L1SGML_ReadParameterCollection");
    for (int i = 0; i < element->GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(element->GetSubItem(i));
        // Sub-items that aren't elements fail the cast and are skipped.
        if (!child) continue;
        const std::string name = child->GetLocalName();
        // AddNew is used rather than SetValue so that repeated names are kept as separate entries;
        // a look-up then finds the first.
        if (SameText(name, "Param"))
            parameters->AddNew(child->GetAttributeValue("Name"), child->GetAttributeValue("Value"), false);
        else if (SameText(name, "LongParam"))
            parameters->AddNew(child->GetAttributeValue("Name"), child->GetSubElementXMLText(), true);
    }
}

}  // namespace vessaro
