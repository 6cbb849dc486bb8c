/*
 * Turns the XML of property definitions into definitions in the property system. ReadPropertyDefs
 * takes the global, project and component groups in that order, however the file mixes them. Each
 * entry first adds a blank definition to its list, then ReadPropertyDefinition fills the part
 * common to all three kinds. Global definitions also get a global property at once. Component
 * definitions rely on the category and default components that ReadComponentProperties keeps for
 * the length of one group, so groups must be read one after the other.
 */
#include "framework/properties/property_defs_reading.h"

#include <functional>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_registry.h"
#include "framework/properties/enumeration_html.h"
#include "framework/properties/gui_item_documentation_reading.h"
#include "framework/properties/property_system.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XResourceLoader_PropertyDefs";

void ForEachChild(const TSGML_element& element, const std::string& name,
                  const std::function<void(const TSGML_element&)>& read) {
    element.IterateSubElementsNamed(name, [&](TSGML_element* child, bool&) { read(*child); });
}

}  // namespace

PropertyTypeParameters ReadPropertyTypeParameters(const TSGML_element& typeElement) {
    PropertyTypeParameters parameters;
    if (const TSGML_element* filename = typeElement.FindSubElement("Filename", 1)) {
        ForEachChild(*filename, "FileType", [&](const TSGML_element& fileType) {
            // The reference stays valid during the inner walk, which only adds patterns; the next
            // file type, which may move the vector's elements, is added after that walk ends.
            PropertyTypeParameters::FileType& added = parameters.fileTypes.emplace_back(
                PropertyTypeParameters::FileType{fileType.GetAttributeValue("Title"), {}});
            ForEachChild(fileType, "FilePattern", [&](const TSGML_element& pattern) {
                added.patterns.push_back(pattern.GetSubElementXMLText());
            });
        });
    }
    if (const TSGML_element* enumeration = typeElement.FindSubElement("Enumeration", 1)) {
        ForEachChild(*enumeration, "EnumItem", [&](const TSGML_element& item) {
            parameters.enumItems.push_back({item.GetAttributeValue("Title"), item.GetAttributeValue("Value")});
        });
    }
    return parameters;
}

void ReadPropertyDefinition(IQ4XPropertyClass& definition, const TSGML_element& element) {
    std::string name = element.GetAttributeValue("Name");
    std::string title = element.GetAttributeValue("Title");
    // The name is derived before the title is defaulted, so either one can stand in for the other:
    // a name "Depth" alone gives the title "Depth", while a title alone is kept as it is and gives
    // a name made from it. With neither, both stay empty.
    if (name.empty()) name = StripControlAndReplaceSpacePercentDot(title);
    if (title.empty()) title = name;
    definition.SetName(name);
    definition.SetTitle(title);
    // The whole content with references expanded, as stored values are read:
    // the first text node alone would end at the first reference.
    const TSGML_element* defaultValue = element.FindSubElement("DefaultValue", 1);
    // Trimmed, so a value written on a line of its own loses the surrounding blanks; a missing
    // element gives an empty default.
    definition.SetDefaultValue(defaultValue ? TrimText(defaultValue->GetExpandedSubElementXMLText()) : std::string());

    const TSGML_element* typeElement = nullptr;
    const std::string typeName = TrimText(element.GetAttributeValue("Type"));
    // A missing or unknown type is only a developer warning. The definition stays in its list
    // without type info, and typeElement stays nil, so no enumeration table is added below.
    if (typeName.empty()) {
        Logger().LogDevWarning("Missing property type on property: " + name);
    } else if (const IntfPtr<IQ4XPropertyType> type = ThePropertySystem()->FindPropertyType(typeName)) {
        const IntfPtr<IQ4XPropertyTypeInfo> typeInfo = type->GetTypeInfo();
        definition.SetTypeInfo(typeInfo);
        // "Type" occurs twice: the attribute names the type, while the child element of that name
        // carries its parameters and may be missing.
        typeElement = element.FindSubElement("Type", 1);
        if (typeElement && typeInfo) typeInfo->ReadTypeParameters(ReadPropertyTypeParameters(*typeElement));
    } else {
        Logger().LogDevWarning("Unknown property type: " + typeName + " on property: " + name);
    }

    const IntfPtr<IQ4XGUIItemDocumentation> documentation = definition.GetDocumentation();
    if (const TSGML_element* doc = element.FindSubElement("Doc", 1)) {
        QS_ASSERT(documentation, kUnit);
        ReadGUIItemDocumentation(documentation.get(), doc);
    }
    // Comes after the Doc element, because reading that replaces the summary and description and
    // would wipe out anything already appended to them.
    if (typeElement) {
        QS_ASSERT(documentation, kUnit);
        AppendEnumerationTable(*documentation, *typeElement);
    }
}

PropertyDefsReader::PropertyDefsReader()
    : defaultComponents_(new TqsInterfaceStringlist), tokenizer_(std::string(), ';') {}

void PropertyDefsReader::ReadPropertyDefs(const TSGML_element& element) {
    ForEachChild(element, "GlobalProperties", [this](const TSGML_element& group) {
        ForEachChild(group, "GlobalProperty", [this](const TSGML_element& child) { ReadGlobalProperty(child); });
    });
    ForEachChild(element, "ProjectProperties", [this](const TSGML_element& group) {
        ForEachChild(group, "ProjectProperty", [this](const TSGML_element& child) { ReadProjectProperty(child); });
    });
    ForEachChild(element, "ComponentProperties",
                 [this](const TSGML_element& group) { ReadComponentProperties(group); });
}

void PropertyDefsReader::ReadGlobalProperty(const TSGML_element& element) {
    const IntfPtr<IQ4XPropertySystem>& system = ThePropertySystem();
    QS_ASSERT(system && system->GetGlobalPropertyClasses(), kUnit);
    const IntfPtr<IQ4XPropertyClass> definition = system->GetGlobalPropertyClasses()->Add();
    ReadPropertyDefinition(*definition, element);
    definition->SetNode(element.GetAttributeValue("Node"));
    definition->SetRegistryNode(element.GetAttributeValue("RegistryNode"));
    const IntfPtr<IQ4XTypedProperties> globals = system->GetGlobalProperties();
    // The first definition of a name creates the global property. A later one of the same name
    // still joins the class list but leaves the existing property as it is. The definition is
    // complete, registry node included, before the property is made from it.
    if (!globals->FindByName(definition->GetName())) globals->AddFromClass(definition.get());
}

void PropertyDefsReader::ReadProjectProperty(const TSGML_element& element) {
    const IntfPtr<IQ4XPropertyClass> definition = ThePropertySystem()->GetProjectPropertyClasses()->Add();
    ReadPropertyDefinition(*definition, element);
    // Project definitions get no registry node, and no property is created from them here.
    definition->SetNode(element.GetAttributeValue("Node"));
}

void PropertyDefsReader::ReadComponentProperties(const TSGML_element& element) {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    // Defaults left over from an earlier group would be applied to this group's properties too, so
    // the list must be empty on entry.
    QS_ASSERT(registry && defaultComponents_->Count() == 0, kUnit);
    try {
        const std::string category = element.GetAttributeValue("Category");
        if (category.empty())
            throw Exception("Missing Category value in <ComponentProperties> element in .PropertyDefs file");
        currentCategory_ = registry->FindOrAddCategory(category);
        tokenizer_.SetText(element.GetAttributeValue("DefaultAppliesTo"));
        // This loop must use up the names before the children are read, because
        // ReadComponentProperty loads the same tokenizer with its own list. For "A; B" it stores
        // the components A and B of the category, creating those that do not exist yet.
        while (tokenizer_.HasMoreTokens()) {
            const std::string name = TrimText(tokenizer_.NextToken());
            defaultComponents_->AddWithInterface(name, currentCategory_->FindOrAddComponent(name, nullptr));
        }
        ForEachChild(element, "ComponentProperty",
                     [this](const TSGML_element& child) { ReadComponentProperty(child); });
    } catch (...) {
        // The reader lives on after a failed group, so the group's state is dropped here as well;
        // otherwise the next group would fail the assertion at the top.
        currentCategory_ = nullptr;
        defaultComponents_->Clear();
        throw;
    }
    currentCategory_ = nullptr;
    defaultComponents_->Clear();
}

void PropertyDefsReader::ReadComponentProperty(const TSGML_element& element) {
    const IntfPtr<IQ4XPropertyClass> definition = ThePropertySystem()->GetComponentPropertyClasses()->Add();
    ReadPropertyDefinition(*definition, element);
    const IntfPtr<IQ4XComponents> components = definition->GetComponents();
    QS_ASSERT(components, kUnit);
    const std::string appliesTo = element.GetAttributeValue("AppliesTo");
    // AppliesTo replaces the defaults rather than adding to them: with the defaults A and B, a
    // property with AppliesTo "C" gets only C, and one without the attribute gets A and B.
    if (appliesTo.empty()) {
        for (int i = 0; i < defaultComponents_->Count(); ++i)
            components->Add(Supports<IQ4XComponent>(defaultComponents_->GetInterface(i).get()));
        return;
    }
    QS_ASSERT(currentCategory_, kUnit);
    tokenizer_.SetText(appliesTo);
    while (tokenizer_.HasMoreTokens()) {
        const std::string name = TrimText(tokenizer_.NextToken());
        // A blank piece, as in "A; ;B", is skipped; a name the category does not know yet creates
        // the component there.
        if (!name.empty()) components->Add(currentCategory_->FindOrAddComponent(name, nullptr));
    }
}

}  // namespace vessaro
