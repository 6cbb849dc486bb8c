// Reading and writing the property lists of a project file, with secrets
// sealed.

#include "project/file/project_properties_xml.h"

#include "foundation/base/ansi_text.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/logging/logger.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/typed_properties.h"
#include "project/file/reference_expansion.h"
#include "project/file/secret_box.h"

namespace vessaro {

// Moves property lists between XML elements and typed property objects, passing a value named
// "Password" through a TSealedSecrets in both directions. Reading opens a sealed value and records
// the pair; writing looks for that record before it seals afresh. The same TSealedSecrets object
// therefore has to serve both the read and the later write of a project, or unchanged secrets get
// new sealed text.
bool IsSecretPropertyName(const std::string& name) { return SameText(name, "Password"); }

std::string TSealedSecrets::Read(const std::string& stored, const std::string& owner) {
    if (!IsSealedSecret(stored)) return stored;
    const std::optional<std::string> clear = OpenSealedSecret(stored);
    if (!clear) {
        Logger().LogUserWarning("The password of " + owner + " cannot be opened with the key file " +
                                ProjectSecretKeyFileName() +
                                " (the file is missing or holds another key); it reads as empty.");
        return {};
    }
    // Keyed by the clear value, so properties with the same password share one entry, and a later
    // read replaces the form kept.
    sealed_[*clear] = stored;
    return *clear;
}

std::string TSealedSecrets::Write(const std::string& clear) {
    const auto found = sealed_.find(clear);
    if (found != sealed_.end()) return found->second;
    // SealSecret draws a new nonce on each call; without the map, an unchanged password would
    // change the file text at every save.
    const std::string sealed = SealSecret(clear);
    sealed_[clear] = sealed;
    return sealed;
}

void ReadProjectProperties(const TSGML_element& element, IQ4XTypedProperties& properties, TSealedSecrets& secrets,
                           const std::string& owner) {
    CheckPropertiesReadableFromProjectFile(&properties);
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i));
        if (!child || !SameText(child->GetName(), "Property")) continue;
        const std::string name = ExpandedAttribute(*child, "Name");
        std::string value = ExpandedText(*child);
        // Done after expansion, so that the prefix test and the base64 decoding see the text
        // without references.
        if (IsSecretPropertyName(name)) value = secrets.Read(value, owner);
        properties.SetValueByName(name, value, true);
    }
}

bool HasValuesToWrite(IQ4XTypedProperties& properties) {
    // The same test for emptiness as in WriteProjectProperties; the two must stay in step.
    for (int i = 0; i < properties.GetCount(); ++i)
        if (!properties.GetItem(i)->GetValue().empty()) return true;
    return false;
}

void WriteProjectProperties(IQ4XTypedProperties& properties, TqsManualXMLWriter& writer, TSealedSecrets& secrets) {
    for (int i = 0; i < properties.GetCount(); ++i) {
        const IntfPtr<IQ4XTypedProperty> property = properties.GetItem(i);
        std::string value = property->GetValue();
        // Has to come before sealing, because even an empty secret seals to a text that is not
        // empty.
        if (value.empty()) continue;
        if (IsSecretPropertyName(property->GetName())) value = secrets.Write(value);
        writer.WriteStartTagWithAttributes("Property", {"Name", property->GetName()}, true, false);
        writer.WriteText(value);
        writer.WriteEndTag("Property", false, true);
    }
}

}  // namespace vessaro
