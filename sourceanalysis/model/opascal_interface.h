#pragma once
// Interfaces of the semantic model.

#include <memory>
#include <string_view>

#include "sourceanalysis/model/opascal_class_or_interface.h"

namespace vessaro {

class TOPascal_Class;

class TOPascal_Interface : public TOPascal_ClassOrInterface {
public:
    static constexpr std::string_view kClassName = "TOPascal_Interface";

    TOPascal_Interface();
    ~TOPascal_Interface() override;

    std::string_view ClassName() const override { return kClassName; }
    TOPascal_ClassOrInterface* GetAncestor() const override;
    bool IsClass() const override { return false; }
    void SortLinks() override;

    // The classes that list this interface.
    void AddImplementation(TOPascal_Class* implementation);
    int ImplementationCount() const { return implementations_.Count(); }
    TOPascal_Class* GetImplementation(int index) const;
    bool HasImplementations() const { return implementations_.Count() > 0; }

    void AddSubInterface(TOPascal_Interface* subInterface);
    int SubInterfaceCount() const;
    TOPascal_Interface* GetSubInterface(int index) const;
    bool HasIncludedSubInterfaces() const;

    // Linked by the unit structure; not stored.
    TOPascal_Interface* Ancestor = nullptr;

private:
    // Not owned.
    TStringList implementations_;
    // Not owned; made on the first addition.
    std::unique_ptr<TStringList> subInterfaces_;
};

}  // namespace vessaro
