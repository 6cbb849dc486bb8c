#pragma once
// "Property": the property whose topic or list row is being written, with
// its specifiers linked to its accessors.

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_Property;

class TQ4R_TemplatoObject_Property : public TQ4R_TemplatoObject_Base {
public:
    TQ4R_TemplatoObject_Property();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Property"; }

    void SetProperty(TOPascal_Property* property);
    TOPascal_Property* GetProperty() const { return property_; }

    std::string GetName() const override;
    std::string GetUnitName() const override;
    // Without a property the fixed bug texts.
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    // "p_" and the owner's name.
    std::string ExampleTopicPrefix() const override;

    // "<b>read</b> <See Class="TOwner" Method="GetX"/> ..." (asserts a
    // property with an owner): index, read, write, stored, default,
    // nodefault and implements in the order a declaration has them, then
    // "; default" of the default array property.
    std::string GetSpecifiers() const;

private:
    const TOPascal_Property& Required() const;

    TOPascal_Property* property_ = nullptr;
};

}  // namespace vessaro
