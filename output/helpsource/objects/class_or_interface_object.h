#pragma once
// What the "Class" and "Interface" objects share: a class or interface of
// a unit as the current item, named by its own name.

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_ClassOrInterface;

class TQ4R_TemplatoObject_ClassOrInterface : public TQ4R_TemplatoObject_Base {
public:
    std::string ClassName() const override { return "TQ4R_TemplatoObject_ClassOrInterface"; }

    // Keeps the class or interface (asserted) and its documentation.
    virtual void SetClassOrInterface(TOPascal_ClassOrInterface* classOrInterface);
    // Forgets the current item.
    void Clear();
    TOPascal_ClassOrInterface* GetClassOrInterface() const { return classOrInterface_; }

    // Its name; empty without one.
    std::string GetName() const override;
    // Its unit's name (both asserted).
    std::string GetUnitName() const override;

private:
    TOPascal_ClassOrInterface* classOrInterface_ = nullptr;
};

}  // namespace vessaro
