#pragma once
// Classes of the semantic model.

#include <memory>
#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_class_or_interface.h"

namespace vessaro {

class TOPascal_Interface;

class TOPascal_Class : public TOPascal_ClassOrInterface {
public:
    static constexpr std::string_view kClassName = "TOPascal_Class";

    TOPascal_Class();
    ~TOPascal_Class() override;

    std::string_view ClassName() const override { return kClassName; }
    // Writing sorts the implemented interface names first.
    void ReadWrite(IqsFiler& filer) override;
    TOPascal_ClassOrInterface* GetAncestor() const override;
    bool IsClass() const override { return true; }
    void SortLinks() override;

    void AddSubclass(TOPascal_Class* subclass);
    int SubclassCount() const;
    TOPascal_Class* GetSubclass(int index) const;
    bool HasIncludedSubclasses() const;

    void AddImplementedInterfaceName(const std::string& name);
    int ImplementedInterfaceCount() const { return implementedInterfaces_.Count(); }
    const std::string& GetImplementedInterfaceName(int index) const { return implementedInterfaces_[index]; }
    // The linked interface, or null.
    TOPascal_Interface* GetImplementedInterface(int index) const;
    void LinkImplementedInterface(int index, TOPascal_Interface* implemented);
    bool ImplementsInterfaces() const { return implementedInterfaces_.Count() > 0; }

    // The overload of the method's name and signature (a one-overload group
    // matches any signature), here or in the nearest ancestor that has one.
    TOPascal_Method* FindMatchingMethod(const TOPascal_Method* method) const;

    // Linked by the unit structure; not stored.
    TOPascal_Class* Ancestor = nullptr;
    bool IsPacked = false;

private:
    // The names after the ancestor in the heading, each with the linked
    // interface (not owned).
    TStringList implementedInterfaces_;
    // Not owned; made on the first addition.
    std::unique_ptr<TStringList> subclasses_;
};

}  // namespace vessaro
