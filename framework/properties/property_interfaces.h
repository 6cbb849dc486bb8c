#pragma once
// The typed property system as all code sees it: property definitions
// (global, project and component), typed values held in sets, property types
// with the type infos that make their inspector rows, and the registry side
// through which global values persist.
//
// Only the property system's set of global values persists: a property of any
// other set never touches the registry, whatever its definition says.

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/list_base.h"
#include "framework/properties/gui_item_documentation.h"

namespace vessaro {

class IQ4XComponent;
class IQ4XComponents;
class IQ4XPropertyClass;
class IQ4XPropertyInspector;
class IQ4XPropertyType;
class IQ4XTypedProperties;
class IQ4XTypedProperty;
class InspectorRows;
struct InspectorRow;

// The class of a project-explorer node; the main window implements it.
class IqsInfoNodeClass : public virtual IInterface {
public:
    virtual std::string GetID() = 0;
};

// A node of the project explorer, as far as the property system asks it.
class IqsInfoNode : public virtual IInterface {
public:
    // Nil when the node has no class.
    virtual IntfPtr<IqsInfoNodeClass> GetNodeClass() = 0;
};

// What a definition's "Type" element says about its type; the definitions
// loader reads it from the element's children: from the first "Filename",
// each "FileType" (attribute Title) with the markup text of its
// "FilePattern" children; from the first "Enumeration", each "EnumItem"
// (attributes Title and Value).
struct PropertyTypeParameters {
    struct FileType {
        std::string title;
        std::vector<std::string> patterns;
    };
    struct EnumItem {
        std::string title;
        std::string value;
    };
    std::vector<FileType> fileTypes;
    std::vector<EnumItem> enumItems;
};

class IQ4XPropertyTypeInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0A4E2131-A155-11D4-98B2-0080ADC83DCD}");
    virtual IntfPtr<IQ4XPropertyType> GetPropertyType() = 0;
    virtual void ReadTypeParameters(const PropertyTypeParameters& parameters) = 0;
    // Adds one row for the property, filled from its value; the row belongs
    // to the inspector.
    virtual InspectorRow& CreateInspectorRow(InspectorRows* inspector, IQ4XTypedProperty* property) = 0;
};

class IQ4XPropertyType : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E6AF3023-A043-11D4-98B1-0080ADC83DCD}");
    virtual std::string GetName() = 0;
    virtual IntfPtr<IQ4XPropertyTypeInfo> GetTypeInfo() = 0;
};

// Type infos whose rows carry a button that opens an editor.
class IQ4XButtonPropertyTypeInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{2A11E922-A1F5-11D4-98B5-0080ADC83DCD}");
    // True when the user accepted the editor.
    virtual bool EditWithButton(IQ4XPropertyInspector* propertyInspector, IQ4XTypedProperty* property,
                                const std::string& currentText, std::string& newText) = 0;
};

class IQ4XEnumerationPropertyTypeInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{AE03BF72-A29A-11D4-98B6-0080ADC83DCD}");
    // The value of the first item titled text (ignoring ASCII case); text
    // itself when none is.
    virtual std::string TitleToValue(const std::string& text) = 0;
};

class IQ4XPropertyClass : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D04814A2-9ABC-11D4-98A8-0080ADC83DCD}");
    virtual std::string GetName() = 0;
    // The ID of the info-node class under which the property is shown.
    virtual std::string GetNode() = 0;
    virtual std::string GetTitle() = 0;
    // Nil when the definition names no registered type.
    virtual IntfPtr<IQ4XPropertyTypeInfo> GetTypeInfo() = 0;
    virtual IntfPtr<IQ4XGUIItemDocumentation> GetDocumentation() = 0;
    virtual std::string GetSummary() = 0;
    // Sub-keys and value name below the base key, separated by "\"; empty
    // when the property is not stored.
    virtual std::string GetRegistryNode() = 0;
    virtual void SetRegistryNode(const std::string& text) = 0;
    virtual std::string GetDefaultValue() = 0;
    virtual void SetDefaultValue(const std::string& text) = 0;
    virtual void SetName(const std::string& text) = 0;
    virtual void SetNode(const std::string& text) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetTypeInfo(IntfPtr<IQ4XPropertyTypeInfo> info) = 0;
    // The components a component property applies to.
    virtual IntfPtr<IQ4XComponents> GetComponents() = 0;
};

class IQ4XPropertyClasses : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{D04814A1-9ABC-11D4-98A8-0080ADC83DCD}");
    // Appends a new empty definition.
    virtual IntfPtr<IQ4XPropertyClass> Add() = 0;
    virtual void Clear() = 0;
    virtual IntfPtr<IQ4XPropertyClass> GetItem(int index) = 0;
    // The first definition of that name, ignoring ASCII case.
    virtual IntfPtr<IQ4XPropertyClass> FindByName(const std::string& name) = 0;
    // A new set with one property per definition, in order; with a component,
    // only the definitions that apply to that very component object.
    virtual IntfPtr<IQ4XTypedProperties> CreateTypedProperties(IQ4XComponent* component) = 0;
};

class IQ4XTypedProperty : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{188B2A73-9BC7-11D4-98A9-0080ADC83DCD}");
    virtual std::string GetName() = 0;
    // The value; the definition's default when it is empty.
    virtual std::string GetValue() = 0;
    virtual IntfPtr<IQ4XPropertyClass> GetPropertyClass() = 0;
    // The definition's title, else the name.
    virtual std::string GetTitle() = 0;
    virtual void SetName(const std::string& text) = 0;
    // Whether the value changed.
    virtual bool SetValue(const std::string& text) = 0;
    virtual void AssignValue(const std::string& text) = 0;
    virtual int GetChangeCount() = 0;
    // The value lives in the registry: a property of the global set whose
    // definition has a registry place.
    virtual bool IsPersistent() = 0;
};

// Called with nil after every edit the user makes in the property inspector.
using TQ4XPropertiesChangedEvent = std::function<void(void* sender)>;

class IQ4XTypedProperties : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{188B2A74-9BC7-11D4-98A9-0080ADC83DCD}");
    virtual IntfPtr<IQ4XTypedProperty> AddFromClass(IQ4XPropertyClass* definition) = 0;
    // Sets the first property of that name; a missing one is made from the
    // bare name when create is true, else an Exception.
    virtual bool SetValueByName(const std::string& name, const std::string& value, bool create) = 0;
    virtual void Clear() = 0;
    // Empties every value, last to first; with removeUndefined also drops
    // the properties without definition.
    virtual void ResetValues(bool removeUndefined) = 0;
    virtual int Add(IntfPtr<IQ4XTypedProperty> property) = 0;
    // The same property objects whose definition is shown under the node's class.
    virtual IntfPtr<IQ4XTypedProperties> SelectForInfoNode(IqsInfoNode* node) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IQ4XTypedProperty> GetItem(int index) = 0;
    virtual IntfPtr<IQ4XTypedProperty> FindByName(const std::string& name) = 0;
    virtual TQ4XPropertiesChangedEvent GetOnChanged() = 0;
    virtual void SetOnChanged(TQ4XPropertiesChangedEvent event) = 0;
    virtual std::string GetValueDef(const std::string& name, const std::string& defaultValue) = 0;
    virtual bool GetBooleanDef(const std::string& name, bool defaultValue) = 0;
    // Stores "Yes" or "No", creating the property when needed.
    virtual bool SetBoolean(const std::string& name, bool value) = 0;
    // The property system's set of global values (or a selection of it).
    virtual bool IsGlobal() = 0;
};

// Declared here, implemented by the main program.
class IQ4XPropertiesForInfoNodeProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{437630BD-C1B7-4FF2-BBC0-D33290D328E3}");
    virtual IntfPtr<IQ4XTypedProperties> GetPropertiesForInfoNode(IqsInfoNode* node) = 0;
};

class IQ4XPropertySystem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D04814A3-9ABC-11D4-98A8-0080ADC83DCD}");
    virtual IntfPtr<IQ4XPropertyClasses> GetGlobalPropertyClasses() = 0;
    virtual IntfPtr<IQ4XTypedProperties> GetGlobalProperties() = 0;
    virtual IntfPtr<IQ4XPropertyClasses> GetProjectPropertyClasses() = 0;
    virtual IntfPtr<IQ4XPropertyClasses> GetComponentPropertyClasses() = 0;
    // The component of that name in the registry category "PropertyTypes".
    virtual IntfPtr<IQ4XPropertyType> FindPropertyType(const std::string& name) = 0;
    virtual IntfPtr<IQ4XPropertiesForInfoNodeProvider> GetPropertiesForInfoNodeProvider() = 0;
    virtual void SetPropertiesForInfoNodeProvider(IntfPtr<IQ4XPropertiesForInfoNodeProvider> provider) = 0;
};

// The registry side of the property system, used by persistent properties.
class IQ4XPropertyValueStore : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{AE03BF73-A29A-11D4-98B6-0080ADC83DCD}");
    // Whether the value exists; never creates a key.
    virtual bool ReadValue(const std::string& key, const std::string& valueName, std::string& value) = 0;
    virtual void WriteValue(const std::string& key, const std::string& valueName, const std::string& value) = 0;
    virtual std::string GetBaseKey() = 0;
};

}  // namespace vessaro
