#pragma once
// "Method": one overload of a class's or interface's method while its topic
// or row is written, and "AncestorMethod": the same method in the nearest
// ancestor class, set beside it by the method group's enumeration.

#include <string>

#include "output/helpsource/objects/routine_or_method_object.h"

namespace vessaro {

class TOPascal_ClassOrInterface;
class TOPascal_Method;

class TQ4R_TemplatoObject_Method : public TQ4R_TemplatoObject_RoutineOrMethod {
public:
    TQ4R_TemplatoObject_Method();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Method"; }

    // May be nil.
    void SetMethod(TOPascal_Method* method);
    TOPascal_Method* GetMethod() const;

    // The method's name (its group's).
    std::string GetName() const override;
    std::string GetUnitName() const override;
    // Without a method the fixed bug texts.
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    // "m_" and the owner's name.
    std::string ExampleTopicPrefix() const override;

private:
    const TOPascal_Method& Required() const;
    const TOPascal_ClassOrInterface* Owner() const;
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
