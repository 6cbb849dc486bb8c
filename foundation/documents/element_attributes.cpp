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

// A missing list and a bad index raise different exceptions: an element whose list was never made
// throws Exception, while one whose list exists but is too short, even empty, throws EListError.
// The returned pointer stays owned by the element's list.
TSGML_Attribute* TSGML_element::GetAttribute(int index) const {
    if (!attributes_)
        throw Exception("Tried to access attribute with index: " + std::to_string(index) + " of element: " + GetName() +
                        ", but this instance has no explicit attributes.");
    if (index < 0 || index >= GetAttributeCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return (*attributes_)[static_cast<std::size_t>(index)].get();
}

// The name is upper-cased before the schema is asked, so "id" and "ID" reach the same definition.
// Null has two meanings: the element has no type, or its type does not declare the attribute.
// CheckedAttributeDefinition tells them apart.
const TSGML_DTD_ElementAttribute* TSGML_element::AttributeDefinition(const std::string& name) const {
    const TSGML_DTD_Element* type = GetDTDElement();
    return type ? type->FindAttributeDefByUpperName(AnsiUpperCase(name)) : nullptr;
}

const TSGML_DTD_ElementAttribute* TSGML_element::CheckedAttributeDefinition(const std::string& name) const {
    const TSGML_DTD_ElementAttribute* definition = AttributeDefinition(name);
    // An element without a type has no schema to contradict, so the miss is logged just for typed
    // elements. The caller still gets null and carries on with a search by name.
    if (!definition && GetDTDElement())
        Logger().LogBug("TSGML_Element.FindSpecifiedAttributeByUpperCaseName",
                        "Trying to find attribute: " + name + " inside element: " + GetName() +
                            ", but this element doesn't have such an attribute");
    return definition;
}

TSGML_Attribute* TSGML_element::FindSpecifiedAttribute(const std::string& name,
                                                       const TSGML_DTD_ElementAttribute* definition) const {
    if (!attributes_) return nullptr;
    // The definition is tried against the whole list before names are compared, so a match by
    // definition beats an earlier attribute that matches by name. The pass by name serves a null
    // definition and attributes that are not tied to this one.
    if (definition)
        for (const auto& attribute : *attributes_)
            if (attribute->GetAttributeDef() == definition) return attribute.get();
    for (const auto& attribute : *attributes_)
        if (AnsiSameText(attribute->GetName(), name)) return attribute.get();
    return nullptr;
}

TSGML_Attribute* TSGML_element::FindSpecifiedAttributeByUpperCaseName(const std::string& name) const {
    return FindSpecifiedAttribute(name, CheckedAttributeDefinition(name));
}

TSGML_Attribute* TSGML_element::FindSpecifiedAttributeQuiet(const std::string& name) const {
    // With no list there is nothing to find, so the schema lookup is skipped too.
    if (!attributes_) return nullptr;
    return FindSpecifiedAttribute(name, AttributeDefinition(name));
}

// An attribute present on the element wins even when its value is empty. The schema default is
// used when the attribute is absent, and an empty string when there is no definition either.
std::string TSGML_element::GetAttributeValue(const std::string& name) const {
    // The name is looked up in the schema once, for the value and the default.
    const TSGML_DTD_ElementAttribute* definition = CheckedAttributeDefinition(name);
    if (const TSGML_Attribute* attribute = FindSpecifiedAttribute(name, definition)) return attribute->GetValue();
    return definition ? definition->DefaultValue : std::string();
}

// An empty result can mean an absent attribute or an empty value. GetAttributeValueAndSpecified
// separates the two cases.
std::string TSGML_element::GetAttributeValueNoDefault(const std::string& name) const {
    const TSGML_Attribute* attribute = FindSpecifiedAttributeByUpperCaseName(name);
    return attribute ? attribute->GetValue() : std::string();
}

std::string TSGML_element::GetAttributeValueNoDefaultQuiet(const std::string& name) const {
    const TSGML_Attribute* attribute = FindSpecifiedAttributeQuiet(name);
    return attribute ? attribute->GetValue() : std::string();
}

// Uses the quiet search, so an undeclared name is not logged, and ignores the schema default. The
// references replaced are the ones known to the global register.
std::string TSGML_element::GetExpandedAttributeValue(const std::string& name) const {
    const TSGML_Attribute* attribute = FindSpecifiedAttributeQuiet(name);
    if (!attribute) return {};
    return GlobalEntityExpander().Expand(attribute->GetValue(), &GlobalEntityRegister());
}

// The result tells whether the attribute stands on the element itself, not whether a value was
// found: false with a non-empty value means the schema default. The out parameter is overwritten
// in both cases.
bool TSGML_element::GetAttributeValueAndSpecified(const std::string& name, std::string& value) const {
    const TSGML_DTD_ElementAttribute* definition = nullptr;
    if (attributes_) {
        definition = CheckedAttributeDefinition(name);
        if (const TSGML_Attribute* attribute = FindSpecifiedAttribute(name, definition)) {
            value = attribute->GetValue();
            return true;
        }
    } else {
        // Without explicit attributes the definition is fetched quietly, so an undeclared name is
        // logged here just when the element has a list.
        definition = AttributeDefinition(name);
    }
    value = definition ? definition->DefaultValue : std::string();
    return false;
}

// Reads the schema alone; a value specified on the element plays no part.
std::string TSGML_element::GetDefaultAttributeValue(const std::string& name) const {
    const TSGML_DTD_ElementAttribute* definition = AttributeDefinition(name);
    return definition ? definition->DefaultValue : std::string();
}

// Appends without looking for an existing attribute of that name, so use SetAttributeValue where
// the name may already be present. The element keeps ownership of the result, which is valid until
// the attribute is removed or the list is cleared.
TSGML_NormalAttribute* TSGML_element::AddAttribute(const std::string& name, const std::string& value) {
    QS_ASSERT(elementName_, kUnit);
    if (!attributes_) attributes_ = std::make_unique<AttributeList>();
    auto attribute = std::make_unique<TSGML_NormalAttribute>(elementName_->FindOrAddAttribute(name).get(), value);
    // Taken before the move, which leaves the local pointer null.
    TSGML_NormalAttribute* result = attribute.get();
    attributes_->push_back(std::move(attribute));
    return result;
}

void TSGML_element::SetAttributeValue(const std::string& name, const std::string& value) {
    // The search goes through the checked lookup, so setting an undeclared name on a typed element
    // is logged and the attribute is then added all the same.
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
    // A found attribute proves that the list exists, so the dereference needs no test. Comparing
    // addresses removes exactly that attribute and leaves another one of the same name in place.
    std::erase_if(*attributes_, [attribute](const auto& item) { return item.get() == attribute; });
}

// Merges rather than replaces: a name present on both sides takes the other element's value, and
// attributes found just on this side stay. Call ClearAttributes first for an exact set.
void TSGML_element::CopyAttributesFrom(const TSGML_element& other) {
    for (int i = 0; i < other.GetAttributeCount(); ++i) {
        const TSGML_Attribute* attribute = other.GetAttribute(i);
        SetAttributeValue(attribute->GetName(), attribute->GetValue());
    }
}

void TSGML_element::ClearAttributes() {
    // The list object itself is kept, so later checks of attributes_ still see an allocated, empty
    // list.
    if (attributes_) attributes_->clear();
}

bool TSGML_element::HasNamespaceDeclarations() const {
    if (!attributes_) return false;
    for (const auto& attribute : *attributes_)
        if (attribute->IsNamespaceDeclaration()) return true;
    return false;
}

// Appends without a search by name, so calling it twice leaves two declarations.
void TSGML_element::AddNamespaceDeclaration(IntfPtr<IXMLNamespacePrefix> prefix, bool isDefault) {
    if (!attributes_) attributes_ = std::make_unique<AttributeList>();
    attributes_->push_back(std::make_unique<TSGML_NamespaceDeclarationAttribute>(
        std::move(prefix), isDefault ? kDefaultNamespaceDeclaration : kPrefixNamespaceDeclaration));
}

}  // namespace vessaro
