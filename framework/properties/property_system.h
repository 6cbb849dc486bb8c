#pragma once
// The program's one property system: the definition lists, the set of global
// values, and the registry store behind the global values.

#include <memory>
#include <string>

#include "framework/properties/property_interfaces.h"
#include "platform/registry.h"

namespace vessaro {

// The key below which global values persist, counted from the user's root.
inline constexpr char kPropertySystemBaseKey[] = "\\Software\\Orvikdata\\Vessaro\\1.0";

class TqsPropertySystem final : public TInterfacedObject,
                                public virtual IQ4XPropertySystem,
                                public virtual IQ4XPropertyValueStore {
public:
    TqsPropertySystem();
    ~TqsPropertySystem() override;

    IntfPtr<IQ4XPropertyClasses> GetGlobalPropertyClasses() override { return globalClasses_; }
    IntfPtr<IQ4XTypedProperties> GetGlobalProperties() override { return globalProperties_; }
    IntfPtr<IQ4XPropertyClasses> GetProjectPropertyClasses() override { return projectClasses_; }
    IntfPtr<IQ4XPropertyClasses> GetComponentPropertyClasses() override { return componentClasses_; }
    // Needs the component registry (asserted).
    IntfPtr<IQ4XPropertyType> FindPropertyType(const std::string& name) override;
    IntfPtr<IQ4XPropertiesForInfoNodeProvider> GetPropertiesForInfoNodeProvider() override { return provider_; }
    void SetPropertiesForInfoNodeProvider(IntfPtr<IQ4XPropertiesForInfoNodeProvider> provider) override {
        provider_ = std::move(provider);
    }

    // A missing key or value reads as empty (false) and creates nothing; an
    // integer value reads as its decimal text.
    bool ReadValue(const std::string& key, const std::string& valueName, std::string& value) override;
    // Creates the key when needed. A value that already is an integer stays
    // one (the text must then be a decimal number); any other is a string.
    void WriteValue(const std::string& key, const std::string& valueName, const std::string& value) override;
    std::string GetBaseKey() override { return baseKey_; }

private:
    IntfPtr<IQ4XPropertyClasses> globalClasses_;
    IntfPtr<IQ4XPropertyClasses> projectClasses_;
    IntfPtr<IQ4XPropertyClasses> componentClasses_;
    IntfPtr<IQ4XTypedProperties> globalProperties_;
    std::unique_ptr<TL1Registry> registry_;
    std::string baseKey_ = kPropertySystemBaseKey;
    IntfPtr<IQ4XPropertiesForInfoNodeProvider> provider_;
};

// The program's property system, made on first use.
IntfPtr<IQ4XPropertySystem>& ThePropertySystem();

// Splits a registry place at its last "\" into the key (the base key, then
// the sub-key when there is one) and the value name.
void SplitRegistryNode(const std::string& registryNode, const std::string& baseKey, std::string& key,
                       std::string& valueName);

}  // namespace vessaro
