#pragma once
// Properties and events of classes and interfaces.

#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_named_object.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

class TOPascal_ClassOrInterface;
class TQ4R_PropertyInfoByteWrapper;

class TOPascal_Property : public TOPascal_NamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_Property";

    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override;
    TqsDocumentedPersistentObject* GetOwner() const override;
    // The owner's unit; the owner must be set.
    TOPascal_Unit* GetUnit() const override;

    // "Property Count: Integer Read FCount;"
    virtual std::string GetDeclaration() const;
    // The visibility text, CR LF, the declaration.
    virtual std::string GetVisibilityAndDeclaration() const;

    // A type is given and no write specifier.
    bool IsReadOnly() const { return !PropertyType.empty() && WriteSpecifier.empty(); }
    bool ImplementsInterfaces() const { return !ImplementsList.empty(); }
    // Fills the empty parts of a redeclared property from the ancestor's.
    void InheritSpecifiers(const TOPascal_Property& ancestorProperty);
    void FillInfoByte(TQ4R_PropertyInfoByteWrapper& wrapper) const;

    // The class or interface; not stored.
    TOPascal_ClassOrInterface* Owner = nullptr;
    // Between "[" and "]" of an array property.
    std::string IndexParameters;
    std::string PropertyType;
    bool IsDefaultArrayProperty = false;
    bool NoDefault = false;
    std::string IndexSpecifier;
    std::string ReadSpecifier;
    std::string WriteSpecifier;
    std::string StoredSpecifier;
    std::string DefaultValue;
    // The declaration gave no type; its empty parts are inherited.
    bool IsRedeclaration = false;
    TOPascal_Visibility Visibility = TOPascal_Visibility::Private;
    // The interface names after implements, joined by ",".
    std::string ImplementsList;
};

class TOPascal_Event : public TOPascal_Property {
public:
    static constexpr std::string_view kClassName = "TOPascal_Event";
    std::string_view ClassName() const override { return kClassName; }
};

}  // namespace vessaro
