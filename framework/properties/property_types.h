#pragma once
// The six property types (String, Boolean, Filename, Directory, DirectorySet,
// Enumeration) with their type infos: the inspector row each makes and the
// editor behind a row's button.

#include <string>
#include <string_view>
#include <vector>

#include "framework/components/component_factory.h"
#include "framework/properties/property_rows.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

// A plain text row; reads no type parameters.
class TqsPropertyTypeInfoBase : public TInterfacedObject, public virtual IQ4XPropertyTypeInfo {
public:
    void ReadTypeParameters(const PropertyTypeParameters& parameters) override;
    InspectorRow& CreateInspectorRow(InspectorRows* inspector, IQ4XTypedProperty* property) override;

protected:
    static InspectorRow& AddRowWithValue(InspectorRows* inspector, IQ4XTypedProperty* property,
                                            InspectorRowKind kind);
};

// A type info apart from its type.
class TqsPropertyTypeInfoBase2 : public TqsPropertyTypeInfoBase {
public:
    explicit TqsPropertyTypeInfoBase2(IntfPtr<IQ4XPropertyType> propertyType);
    IntfPtr<IQ4XPropertyType> GetPropertyType() override { return propertyType_; }

private:
    IntfPtr<IQ4XPropertyType> propertyType_;
};

class TqsPropertyTypeInfoBase_WithButton : public TqsPropertyTypeInfoBase2 {
public:
    using TqsPropertyTypeInfoBase2::TqsPropertyTypeInfoBase2;
    InspectorRow& CreateInspectorRow(InspectorRows* inspector, IQ4XTypedProperty* property) override;
};

// One object that is both the type and its only type info.
class TqsCombinedPropertyTypeAndPropertyTypeInfo : public TqsPropertyTypeInfoBase, public virtual IQ4XPropertyType {
public:
    IntfPtr<IQ4XPropertyTypeInfo> GetTypeInfo() override { return IntfPtr<IQ4XPropertyTypeInfo>(this); }
    IntfPtr<IQ4XPropertyType> GetPropertyType() override { return IntfPtr<IQ4XPropertyType>(this); }
};

class TqsCombinedPropertyTypeAndPropertyTypeInfo_WithButton : public TqsCombinedPropertyTypeAndPropertyTypeInfo {
public:
    InspectorRow& CreateInspectorRow(InspectorRows* inspector, IQ4XTypedProperty* property) override;
};

class TqsPropertyType_String final : public TqsCombinedPropertyTypeAndPropertyTypeInfo {
public:
    std::string GetName() override { return "String"; }
};

// A check row: "1" ticked, "0" unticked.
class TqsPropertyType_Boolean final : public TqsCombinedPropertyTypeAndPropertyTypeInfo {
public:
    std::string GetName() override { return "Boolean"; }
    InspectorRow& CreateInspectorRow(InspectorRows* inspector, IQ4XTypedProperty* property) override;
};

// The button browses for a folder.
class TqsPropertyType_Directory final : public TqsCombinedPropertyTypeAndPropertyTypeInfo_WithButton,
                                        public virtual IQ4XButtonPropertyTypeInfo {
public:
    std::string GetName() override { return "Directory"; }
    bool EditWithButton(IQ4XPropertyInspector* propertyInspector, IQ4XTypedProperty* property,
                        const std::string& currentText, std::string& newText) override;
};

// The button edits a ";"-separated list of directories.
class TqsPropertyType_DirectorySet final : public TqsCombinedPropertyTypeAndPropertyTypeInfo_WithButton,
                                           public virtual IQ4XButtonPropertyTypeInfo {
public:
    std::string GetName() override { return "DirectorySet"; }
    bool EditWithButton(IQ4XPropertyInspector* propertyInspector, IQ4XTypedProperty* property,
                        const std::string& currentText, std::string& newText) override;
};

// Every definition of this type gets a type info of its own, with its own file types.
class TqsPropertyType_Filename final : public TInterfacedObject, public virtual IQ4XPropertyType {
public:
    std::string GetName() override { return "Filename"; }
    IntfPtr<IQ4XPropertyTypeInfo> GetTypeInfo() override;
};

struct TqsFileType {
    std::string Title;
    std::vector<std::string> Patterns;
};

class TqsPropertyTypeInfo_Filename final : public TqsPropertyTypeInfoBase_WithButton,
                                           public virtual IQ4XButtonPropertyTypeInfo {
public:
    using TqsPropertyTypeInfoBase_WithButton::TqsPropertyTypeInfoBase_WithButton;

    // Appends the file types, patterns trimmed.
    void ReadTypeParameters(const PropertyTypeParameters& parameters) override;
    bool EditWithButton(IQ4XPropertyInspector* propertyInspector, IQ4XTypedProperty* property,
                        const std::string& currentText, std::string& newText) override;

    const std::vector<TqsFileType>& FileTypes() const { return fileTypes_; }
    // "Title|pattern;pattern|Title|pattern..."; "*.*" without file types.
    std::string GetFileFilter() const;

private:
    std::vector<TqsFileType> fileTypes_;
};

class TqsPropertyType_Enumeration final : public TInterfacedObject, public virtual IQ4XPropertyType {
public:
    std::string GetName() override { return "Enumeration"; }
    IntfPtr<IQ4XPropertyTypeInfo> GetTypeInfo() override;
};

struct TqsEnumItem {
    std::string Title;
    std::string Value;
};

// A pick row of the item titles, at most 7 drop-down rows.
class TqsPropertyTypeInfo_Enumeration final : public TqsPropertyTypeInfoBase2,
                                              public virtual IQ4XEnumerationPropertyTypeInfo {
public:
    using TqsPropertyTypeInfoBase2::TqsPropertyTypeInfoBase2;

    // Appends the items; an empty title takes the value and an empty value the title.
    void ReadTypeParameters(const PropertyTypeParameters& parameters) override;
    InspectorRow& CreateInspectorRow(InspectorRows* inspector, IQ4XTypedProperty* property) override;
    std::string TitleToValue(const std::string& text) override;

    const std::vector<TqsEnumItem>& Items() const { return items_; }

private:
    std::vector<TqsEnumItem> items_;
};

// A new type object of one of the six names (exact); nil for any other.
IntfPtr<IQ4XPropertyType> CreateStandardPropertyType(std::string_view name);
// Registers the six types in the category "PropertyTypes".
void RegisterPropertyTypes(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
