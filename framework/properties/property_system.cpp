/*
 * Holds the definition lists and the one set of global values, and links persistent properties to
 * the registry. SplitRegistryNode turns a definition's registry place into the key and value name
 * that ReadValue and WriteValue expect. Property types are not kept here but looked up in the
 * component registry, which must exist by then.
 */
#include "framework/properties/property_system.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_definitions.h"
#include "framework/properties/typed_properties.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_PropertySystem_Imp";

}  // namespace

TqsPropertySystem::TqsPropertySystem()
    : globalClasses_(new TqsPropertyClasses),
      projectClasses_(new TqsPropertyClasses),
      componentClasses_(new TqsPropertyClasses),
      globalProperties_(new TqsTypedProperties(true)),
      registry_(std::make_unique<TL1Registry>()) {}

TqsPropertySystem::~TqsPropertySystem() = default;

IntfPtr<IQ4XPropertyType> TqsPropertySystem::FindPropertyType(const std::string& name) {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const IntfPtr<IQ4XComponent> component = registry->FindComponent("PropertyTypes", name);
    if (!component) return nullptr;
    return Supports<IQ4XPropertyType>(component->GetActiveInstance().get());
}

bool TqsPropertySystem::ReadValue(const std::string& key, const std::string& valueName, std::string& value) {
    QS_ASSERT(registry_, kUnit);
    QS_ASSERT(!key.empty(), kUnit);
    // Emptied up front, so a missing key or value returns false with an empty text.
    value.clear();
    if (!registry_->OpenKey(key, false)) return false;
    const std::optional<TqsRegistryValue> stored = registry_->Store().ReadValue(registry_->CurrentPath(), valueName);
    if (!stored) return false;
    // Numbers are handed out as decimal text: a stored 42 reads as "42".
    value = stored->kind == TqsRegistryValueKind::Integer ? std::to_string(stored->number) : stored->text;
    return true;
}

void TqsPropertySystem::WriteValue(const std::string& key, const std::string& valueName, const std::string& value) {
    QS_ASSERT(registry_, kUnit);
    QS_ASSERT(!key.empty() && !valueName.empty(), kUnit);
    registry_->OpenKeyOrRaise(key, true);
    const std::optional<TqsRegistryValue> stored = registry_->Store().ReadValue(registry_->CurrentPath(), valueName);
    // An existing integer keeps its kind: writing "12" over a stored 5 stores the number 12, so
    // the text must be numeric. A new value becomes a string.
    if (stored && stored->kind == TqsRegistryValueKind::Integer)
        registry_->WriteInteger(valueName, StrToInt(value));
    else
        registry_->WriteString(valueName, value);
}

// Created on the first call. The reference gives callers the holder itself, so assigning to it
// replaces the system for everyone.
IntfPtr<IQ4XPropertySystem>& ThePropertySystem() {
    static IntfPtr<IQ4XPropertySystem> system(new TqsPropertySystem);
    return system;
}

// With base key "Base", the node "Editor\Font\Size" gives key "Base\Editor\Font" and value name
// "Size"; plain "Size" gives key "Base". An empty node gives an empty value name, which WriteValue
// asserts against.
void SplitRegistryNode(const std::string& registryNode, const std::string& baseKey, std::string& key,
                       std::string& valueName) {
    const size_t last = registryNode.rfind('\\');
    const std::string subKey = last == std::string::npos ? std::string() : registryNode.substr(0, last);
    valueName = last == std::string::npos ? registryNode : registryNode.substr(last + 1);
    key = subKey.empty() ? baseKey : baseKey + "\\" + subKey;
}

}  // namespace vessaro
