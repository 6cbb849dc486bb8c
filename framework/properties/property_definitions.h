/*
 * Holds property definitions as plain data and lists them for look-up and for making typed
 * properties. A definition starts blank apart from its documentation object and component list,
 * and its setters fill it in after it has joined a list. References are shared, so a change made
 * through one is seen by every holder of that definition.
 */
#pragma once
// Property definitions and ordered lists of them.

#include <string>

#include "framework/components/component_registry.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

// The setters store their text as given, unchecked, so a name may be empty or repeat one already
// in the list.
class TqsPropertyClass final : public TInterfacedObject, public virtual IQ4XPropertyClass {
public:
    // Starts with an empty documentation object and an empty component list.
    TqsPropertyClass();

    std::string GetName() override { return name_; }
    std::string GetNode() override { return node_; }
    std::string GetTitle() override { return title_; }
    IntfPtr<IQ4XPropertyTypeInfo> GetTypeInfo() override { return typeInfo_; }
    // Hands out the definition's own object; a summary written to it shows in GetSummary at once.
    IntfPtr<IQ4XGUIItemDocumentation> GetDocumentation() override { return documentation_; }
    std::string GetSummary() override { return documentation_ ? documentation_->GetSummary() : std::string(); }
    std::string GetRegistryNode() override { return registryNode_; }
    void SetRegistryNode(const std::string& text) override { registryNode_ = text; }
    std::string GetDefaultValue() override { return defaultValue_; }
    void SetDefaultValue(const std::string& text) override { defaultValue_ = text; }
    void SetName(const std::string& text) override { name_ = text; }
    void SetNode(const std::string& text) override { node_ = text; }
    void SetTitle(const std::string& text) override { title_ = text; }
    void SetTypeInfo(IntfPtr<IQ4XPropertyTypeInfo> info) override { typeInfo_ = std::move(info); }
    // The list has no setter: callers add to the returned one, and its content decides for which
    // components CreateTypedProperties takes the definition.
    IntfPtr<IQ4XComponents> GetComponents() override { return components_; }

private:
    std::string name_;
    std::string node_;
    std::string title_;
    // Nil until SetTypeInfo is called, and it stays nil for a definition read with a missing or
    // unknown type.
    IntfPtr<IQ4XPropertyTypeInfo> typeInfo_;
    IntfPtr<IQ4XGUIItemDocumentation> documentation_;
    std::string registryNode_;
    std::string defaultValue_;
    IntfPtr<IQ4XComponents> components_;
};

// In insertion order; names may repeat, the first wins a look-up.
class TqsPropertyClasses final : public TQ4XListBase, public virtual IQ4XPropertyClasses {
public:
    IntfPtr<IQ4XPropertyClass> Add() override;
    void Clear() override { TQ4XListBase::Clear(); }
    IntfPtr<IQ4XPropertyClass> GetItem(int index) override;
    IntfPtr<IQ4XPropertyClass> FindByName(const std::string& name) override;
    IntfPtr<IQ4XTypedProperties> CreateTypedProperties(IQ4XComponent* component) override;
};

}  // namespace vessaro
