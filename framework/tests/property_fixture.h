#pragma once
// A fresh property system over a fresh registry store for one test.

#include <optional>
#include <string>

#include "framework/properties/property_system.h"
#include "platform/registry_store.h"
#include "platform/tests/registry_fixture.h"

namespace vessaro::testing_support {

class PropertySystemFixture : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        saved_ = ThePropertySystem();
        ThePropertySystem() = IntfPtr<IQ4XPropertySystem>(new TqsPropertySystem);
    }
    void TearDown() override {
        ThePropertySystem() = saved_;
        RegistryFixture::TearDown();
    }

    IQ4XPropertySystem& System() { return *ThePropertySystem(); }

    // A global definition with its value in the global set.
    IntfPtr<IQ4XTypedProperty> AddGlobal(const std::string& name, const std::string& registryNode,
                                         const std::string& defaultValue = {}) {
        const IntfPtr<IQ4XPropertyClass> definition = System().GetGlobalPropertyClasses()->Add();
        definition->SetName(name);
        definition->SetRegistryNode(registryNode);
        definition->SetDefaultValue(defaultValue);
        return System().GetGlobalProperties()->AddFromClass(definition.get());
    }

    // The stored value below the base key ("" for the base key itself).
    static std::optional<TqsRegistryValue> Stored(const std::string& subKey, const std::string& name) {
        return TqsRegistryStore().ReadValue(Key(subKey), name);
    }
    static std::string Key(const std::string& subKey) {
        return subKey.empty() ? std::string(kPropertySystemBaseKey) : kPropertySystemBaseKey + ("\\" + subKey);
    }

private:
    IntfPtr<IQ4XPropertySystem> saved_;
};

}  // namespace vessaro::testing_support
