#pragma once
// Typed property values, sets of them, and the Boolean wrapper that converts
// a property's text only when it has changed.

#include <mutex>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

class TqsTypedProperty final : public TInterfacedObject, public virtual IQ4XTypedProperty {
public:
    // From a definition (asserted); starts at change count 1. A property of
    // the global set persists when its definition has a registry place.
    TqsTypedProperty(IntfPtr<IQ4XPropertyClass> definition, bool global);
    // From a bare name; starts at change count 0 and never persists.
    explicit TqsTypedProperty(std::string name);

    std::string GetName() override { return name_; }
    // A persistent property reads the registry once, at its first read or write.
    std::string GetValue() override;
    IntfPtr<IQ4XPropertyClass> GetPropertyClass() override { return definition_; }
    std::string GetTitle() override;
    void SetName(const std::string& text) override { name_ = text; }
    // Compares with the current value (read first when persistent) and, when
    // it differs, counts the change and writes a persistent value at once.
    bool SetValue(const std::string& text) override;
    void AssignValue(const std::string& text) override { SetValue(text); }
    int GetChangeCount() override { return changeCount_; }
    bool IsPersistent() override;

private:
    void Load();
    void RegistryPlace(std::string& key, std::string& valueName);

    std::string name_;
    std::string value_;
    IntfPtr<IQ4XPropertyClass> definition_;
    bool loaded_ = false;
    int changeCount_;
    bool global_ = false;
};

class TqsTypedProperties final : public TInterfacedObject, public virtual IQ4XTypedProperties {
public:
    // Only the property system makes the global set.
    explicit TqsTypedProperties(bool global = false) : global_(global) {}

    IntfPtr<IQ4XTypedProperty> AddFromClass(IQ4XPropertyClass* definition) override;
    bool SetValueByName(const std::string& name, const std::string& value, bool create) override;
    void Clear() override { items_.clear(); }
    void ResetValues(bool removeUndefined) override;
    int Add(IntfPtr<IQ4XTypedProperty> property) override;
    IntfPtr<IQ4XTypedProperties> SelectForInfoNode(IqsInfoNode* node) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    IntfPtr<IQ4XTypedProperty> GetItem(int index) override;
    IntfPtr<IQ4XTypedProperty> FindByName(const std::string& name) override;
    TQ4XPropertiesChangedEvent GetOnChanged() override { return onChanged_; }
    void SetOnChanged(TQ4XPropertiesChangedEvent event) override { onChanged_ = std::move(event); }
    std::string GetValueDef(const std::string& name, const std::string& defaultValue) override;
    bool GetBooleanDef(const std::string& name, bool defaultValue) override;
    bool SetBoolean(const std::string& name, bool value) override;
    bool IsGlobal() override { return global_; }

private:
    std::vector<IntfPtr<IQ4XTypedProperty>> items_;
    TQ4XPropertiesChangedEvent onChanged_;
    bool global_;
};

// Raises unless the set may take values read from a project file: the global
// set, or any set holding a property that persists, would let a project
// change the user's settings.
void CheckPropertiesReadableFromProjectFile(IQ4XTypedProperties* properties);

// Follows one property of a set by name, looking at it again only when its
// change count has risen. The work threads of a build read settings through
// it at once, so what it keeps is read and refreshed under its lock.
class TQ4XPropertyWrapper : public TObject {
public:
    // Name and set must be given (asserted).
    TQ4XPropertyWrapper(std::string propertyName, IntfPtr<IQ4XTypedProperties> properties);

protected:
    virtual void Refresh() = 0;
    // Resolves the property (an unknown name raises) and refreshes when
    // needed; the caller holds Lock().
    void Synchronize();
    IQ4XTypedProperty& Property() { return *property_; }
    std::mutex& Lock() { return mutex_; }

private:
    std::mutex mutex_;
    IntfPtr<IQ4XTypedProperty> property_;
    std::string propertyName_;
    IntfPtr<IQ4XTypedProperties> properties_;
    int lastChangeCount_ = 0;
};

class TQ4XPropertyWrapper_Boolean final : public TQ4XPropertyWrapper {
public:
    TQ4XPropertyWrapper_Boolean(std::string propertyName, IntfPtr<IQ4XTypedProperties> properties,
                                bool defaultValue);
    bool GetValue();

protected:
    void Refresh() override;

private:
    bool defaultValue_;
    // The default until the first refresh: a property that never changed
    // (a bare one starts at count 0) reads as the default.
    bool value_;
};

}  // namespace vessaro
