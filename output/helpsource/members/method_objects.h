#pragma once
// "Method": one overload of a class's or interface's method while its topic
// or row is written, and "AncestorMethod": the same method in the nearest
// ancestor class, set beside it by the method group's enumeration.

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_ClassOrInterface;
class TOPascal_Method;

class TQ4R_TemplatoObject_Method : public TQ4R_TemplatoObject_Base {
public:
    TQ4R_TemplatoObject_Method();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Method"; }

    void SetMethod(TOPascal_Method* method);
    TOPascal_Method* GetMethod() const { return method_; }

    // The method's name (its group's).
    std::string GetName() const override;
    std::string GetUnitName() const override;
    // Without a method the fixed bug texts.
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    // "m_" and the owner's name.
    std::string ExampleTopicPrefix() const override;
    // The body attached to the method; empty without one.
    virtual std::string GetImplementation() const;

private:
    const TOPascal_Method& Required() const;
    const TOPascal_ClassOrInterface* Owner() const;

    TOPascal_Method* method_ = nullptr;
};

class TQ4R_TemplatoObject_AncestorMethod : public TQ4R_TemplatoObject_Method {
public:
    // Adds "Exists".
    TQ4R_TemplatoObject_AncestorMethod();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_AncestorMethod"; }
    // No method and no documented object.
    void Clear();
};

}  // namespace vessaro
