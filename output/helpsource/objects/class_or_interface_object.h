#pragma once
// What the "Class" and "Interface" objects share: a class or interface of
// a unit as the current item, named by its own name, with its ancestry,
// its members by visibility or by the include calculator, and the compact
// member lists of it and its ancestors.

#include <memory>
#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_ClassOrInterface;
class TStringList;
class TqsPMEFragments;
class TqsTemplatoLanguage_NameOnlyObject;

class TQ4R_TemplatoObject_ClassOrInterface : public TQ4R_TemplatoObject_Base {
public:
    // The fragments of the member lists are those of classes or those of
    // interfaces.
    explicit TQ4R_TemplatoObject_ClassOrInterface(bool isInterface = false);
    ~TQ4R_TemplatoObject_ClassOrInterface() override;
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

    // The ancestor names, root first, through the name-only object of the
    // kind; this common version reports a bug and runs nothing.
    virtual void EnumAncestors(TqsCompiledTemplate& itemTemplate);
    // The member lists of the type and its ancestors.
    void ListProperties();
    void ListMethods();
    void ListEvents();
    // The fragment templates are looked up again at their next use.
    void ResetFragments();

protected:
    // The class or interface (asserted).
    TOPascal_ClassOrInterface& Required() const;
    // Runs the template once per ancestor name, root first, with IsEven by
    // the name's position in the list (the direct ancestor at 0).
    void EnumAncestorNames(TqsTemplatoLanguage_NameOnlyObject& receiver, TqsCompiledTemplate& itemTemplate);

private:
    void RegisterQueries();
    void RegisterMemberEnumerators();

    std::unique_ptr<TqsPMEFragments> propertyFragments_;
    std::unique_ptr<TqsPMEFragments> methodFragments_;
    std::unique_ptr<TqsPMEFragments> eventFragments_;
    TOPascal_ClassOrInterface* classOrInterface_ = nullptr;
    std::unique_ptr<TStringList> names_;
};

}  // namespace vessaro
