/*
 * Turns the Variable elements of a buildvariables resource into registry components that carry a
 * declaration. For each element the value type and scope are parsed first, then the component is
 * found or added, filled from the element and given a new info object. That info is what the build
 * later reads to decide which values to make and how to release them.
 */
#include "project/build_variables_loader.h"

#include <string>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "framework/components/component_interfaces.h"
#include "project/build_categories.h"
#include "project/build_variable_info.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_BuildVariablesLoader";

std::string ForTheVariable(const std::string& name) { return "\r\n\r\n(For the variable named: " + name + ")"; }

std::uint8_t ValueTypeOf(const std::string& text, const std::string& variable) {
    const std::string upper = UpperCase(text);
    const char* const names[] = {"OBJECT", "INTERFACE", "INTEGER", "BOOLEAN", "STRING"};
    // The position in the list is the value returned, so its order must agree with the value type
    // constants: Integer becomes INTEGER and gives 2. The text is not trimmed, and an empty one
    // raises.
    for (std::uint8_t type = 0; type < 5; ++type)
        if (upper == names[type]) return type;
    throw Exception("Unknown valueType: " + upper + " in buildvariables resource type." + ForTheVariable(variable));
}

std::uint8_t ScopeOf(const std::string& text, const std::string& variable) {
    const std::string scope = UpperCase(TrimText(text));
    if (scope == "GLOBAL") return kBuildVariableGlobal;
    if (scope == "OUTPUT" || scope.empty()) return kBuildVariablePerOutput;
    throw Exception("Unknown variable scope: " + scope + " in buildvariables resource type." +
                    ForTheVariable(variable));
}

}  // namespace

TqsQ4XResourceLoader_BuildVariables::TqsQ4XResourceLoader_BuildVariables()
    : TQ4XXMLBasedResourceLoader("Q4RBuildVariables") {}

void TqsQ4XResourceLoader_BuildVariables::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element && CurrentPackage, kUnit);
    element->IterateSubElementsNamed("Variable", [&](TSGML_element* variable, bool&) { ProcessVariable(variable); });
}

void TqsQ4XResourceLoader_BuildVariables::ProcessVariable(TSGML_element* element) {
    const std::string name = element->GetAttributeValue("Name");
    // Checked first, so that a broken declaration leaves no component
    // without a declaration behind.
    const std::uint8_t valueType = ValueTypeOf(element->GetAttributeValue("Type"), name);
    const std::uint8_t scope = ScopeOf(element->GetAttributeValue("Scope"), name);
    // An existing component of that name is reused, so a second declaration replaces the first
    // one's info instead of adding another variable.
    const IntfPtr<IQ4XComponent> component =
        CurrentPackage->GetApplication()->FindOrAddComponent(kBuildVariablesCategory, name, CurrentPackage.get());
    FillComponentFromElement(component.get(), element);
    std::string complexTypeName;
    bool hasFactory = false;
    bool release = false;
    // Optional: without it there is no factory, so an object or interface variable starts empty,
    // and the release flag stays false.
    if (const TSGML_element* complexType = element->FindSubElement("ComplexType", 1)) {
        complexTypeName = complexType->GetAttributeValue("Name");
        hasFactory = StrToBooleanDef(complexType->GetAttributeValue("HasFactory"), false);
        release = StrToBooleanDef(complexType->GetAttributeValue("Release"), false);
    }
    component->SetInfo(IntfPtr<IInterface>(
        new TQ4RBuildVariableInfo(hasFactory, valueType, complexTypeName, scope, release)));
}

}  // namespace vessaro
