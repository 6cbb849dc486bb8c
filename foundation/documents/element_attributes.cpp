// The attributes of a document-tree element.

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/entities.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1SGMLUtilities";
}  // namespace

TSGML_Attribute* TSGML_element::GetAttribute(int index) const {
    if (!attributes_)
        throw Exception("Tried to access attribute with index: " + std::to_string(index) + " of element: " + GetName() +
                        ", but this instance has no explicit attributes.");
    if (index < 0 || index >= GetAttributeCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return (*attributes_)[static_cast<std::size_t>(index)].get();
}

TSGML_Attribute* TSGML_element::FindSpecifiedAttributeByUpperCaseName(const std::string& name) const {
    const TSGML_DTD_Element* type = GetDTDElement();
    if (type && !type->FindAttributeDefByUpperName(AnsiUpperCase(name)))
        Logger().LogBug("TSGML_Element.FindSpecifiedAttributeByUpperCaseName",
                        "Trying to find attribute: " + name + " inside element: " + GetName() +
                            ", but this element doesn't have such an attribute");
    return FindSpecifiedAttributeQuiet(name);
}

TSGML_Attribute* TSGML_element::FindSpecifiedAttributeQuiet(const std::string& name) const {
    if (!attributes_) return nullptr;
    if (const TSGML_DTD_Element* type = GetDTDElement())
        if (const TSGML_DTD_ElementAttribute* definition = type->FindAttributeDefByUpperName(AnsiUpperCase(name)))
            for (const auto& attribute : *attributes_)
                if (attribute->GetAttributeDef() == definition) return attribute.get();
    for (const auto& attribute : *attributes_)
        if (AnsiSameText(attribute->GetName(), name)) return attribute.get();
    return nullptr;
}

std::string TSGML_element::GetAttributeValue(const std::string& name) const {
    if (const TSGML_Attribute* attribute = FindSpecifiedAttributeByUpperCaseName(name)) return attribute->GetValue();
    return GetDefaultAttributeValue(name);
}

std::string TSGML_element::GetAttributeValueNoDefault(const std::string& name) const {
    const TSGML_Attribute* attribute = FindSpecifiedAttributeByUpperCaseName(name);
    return attribute ? attribute->GetValue() : std::string();
}

std::string TSGML_element::GetAttributeValueNoDefaultQuiet(const std::string& name) const {
    const TSGML_Attribute* attribute = FindSpecifiedAttributeQuiet(name);
    return attribute ? attribute->GetValue() : std::string();
}

std::string TSGML_element::GetExpandedAttributeValue(const std::string& name) const {
    const TSGML_Attribute* attribute = FindSpecifiedAttributeQuiet(name);
    if (!attribute) return {};
    return GlobalEntityExpander().Expand(attribute->GetValue(), &GlobalEntityRegister());
}

bool TSGML_element::GetAttributeValueAndSpecified(const std::string& name, std::string& value) const {
    if (attributes_)
        if (const TSGML_Attribute* attribute = FindSpecifiedAttributeByUpperCaseName(name)) {
            value = attribute->GetValue();
            return true;
        }
    value = GetDefaultAttributeValue(name);
    return false;
}

std::string TSGML_element::GetDefaultAttributeValue(const std::string& name) const {
    const TSGML_DTD_Element* type = GetDTDElement();
    const TSGML_DTD_ElementAttribute* definition =
        type ? type->FindAttributeDefByUpperName(AnsiUpperCase(name)) : nullptr;
    return definition ? definition->DefaultValue : std::string();
}

TSGML_NormalAttribute* TSGML_element::AddAttribute(const std::string& name, const std::string& value) {
    QS_ASSERT(elementName_, kUnit);
    if (!attributes_) attributes_ = std::make_unique<std::vector<std::unique_ptr<TSGML_Attribute>>>();
    auto attribute = std::make_unique<TSGML_NormalAttribute>(elementName_->FindOrAddAttribute(name), value);
    TSGML_NormalAttribute* result = attribute.get();
    attributes_->push_back(std::move(attribute));
    return result;
}

void TSGML_element::SetAttributeValue(const std::string& name, const std::string& value) {
    if (TSGML_Attribute* attribute = FindSpecifiedAttributeByUpperCaseName(name))
        attribute->SetValue(value);
    else
        AddAttribute(name, value);
}

void TSGML_element::RemoveAttribute(const std::string& name) {
    const TSGML_Attribute* attribute = FindSpecifiedAttributeByUpperCaseName(name);
    if (!attribute) {
        Logger().LogDevWarning("Couldn't find attribute '" + name +
                               "' which was requested to be removed from the tag: " + GetName());
        return;
    }
    std::erase_if(*attributes_, [attribute](const auto& item) { return item.get() == attribute; });
}

void TSGML_element::CopyAttributesFrom(const TSGML_element& other) {
    for (int i = 0; i < other.GetAttributeCount(); ++i) {
        const TSGML_Attribute* attribute = other.GetAttribute(i);
        SetAttributeValue(attribute->GetName(), attribute->GetValue());
    }
}

void TSGML_element::ClearAttributes() {
    if (attributes_) attributes_->clear();
}

bool TSGML_element::HasNamespaceDeclarations() const {
    if (!attributes_) return false;
    for (const auto& attribute : *attributes_)
        if (attribute->IsNamespaceDeclaration()) return true;
    return false;
}

void TSGML_element::AddNamespaceDeclaration(IntfPtr<IXMLNamespacePrefix> prefix, bool isDefault) {
    if (!attributes_) attributes_ = std::make_unique<std::vector<std::unique_ptr<TSGML_Attribute>>>();
    attributes_->push_back(std::make_unique<TSGML_NamespaceDeclarationAttribute>(
        std::move(prefix), isDefault ? kDefaultNamespaceDeclaration : kPrefixNamespaceDeclaration));
}

}  // namespace vessaro
