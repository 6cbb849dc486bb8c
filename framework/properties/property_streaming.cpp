/*
 * Carries property values between a set and XML, matched by name. Reading touches only the
 * properties named in the element, so others keep their values; writing follows set order and
 * takes each value with its default applied.
 */
#include "framework/properties/property_streaming.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/manual_xml_writer.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_PropertySystem_XMLStreaming";
}  // namespace

void ReadTypedPropertiesFromXML(const TSGML_element* element, const std::string& elementName,
                                IQ4XTypedProperties* properties) {
    QS_ASSERT(element && properties, kUnit);
    for (int i = 0; i < element->GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(element->GetSubItem(i));
        if (!child || !SameText(child->GetName(), elementName)) continue;
        // The tree holds attribute values as markup; the name is expanded like
        // the value, so a name with "&" or "<" reads back as it was written.
        const std::string value = child->GetExpandedSubElementXMLText();
        // When a name occurs twice, the later element wins, since both set the same property.
        properties->SetValueByName(child->GetExpandedAttributeValue("Name"), value, true);
    }
}

void WriteTypedPropertiesAsXML(IQ4XTypedProperties* properties, const std::string& elementName,
                               TqsManualXMLWriter* writer, bool includeEmpty) {
    QS_ASSERT(properties && writer, kUnit);
    // Values go out through WriteText as they are, so without escaping a value like "a<b" would
    // break the markup.
    QS_ASSERT(writer->EscapeText(), kUnit);
    for (int i = 0; i < properties->GetCount(); ++i) {
        const IntfPtr<IQ4XTypedProperty> property = properties->GetItem(i);
        // A property left at its default is written with the default's text, and reading it back
        // sets that text as a value.
        const std::string value = property->GetValue();
        if (!includeEmpty && value.empty()) continue;
        writer->WriteStartTagWithAttributes(elementName, {"Name", property->GetName()}, true, false);
        writer->WriteText(value);
        writer->WriteEndTag(elementName, false, true);
    }
}

}  // namespace vessaro
