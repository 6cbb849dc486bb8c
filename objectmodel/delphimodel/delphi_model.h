#pragma once
// Typed access to the object-model namespace "Delphi": one class per object
// type, holding only static members that find the type, create instances
// and read or write the relations of an object. Each member keeps what it
// looks up (see kept_model_lookups.h); a relation member finds its relation
// on the first object it is given and uses it for every later object.

#include <cstdint>
#include <string>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

// The namespace "Delphi", kept; a missing one raises.
IntfPtr<IQ4X_ObjectModelNamespace> FindDelphiNamespace();

// What every declared item has.
class TDelphi_CodeItem {
public:
    TDelphi_CodeItem() = delete;
    // "Documentation": the item's Doc object (one-to-one).
    static void SetDocumentation(IQ4X_Object* object, IQ4X_Object* documentation);
};

class TDelphi_DelphiCode {
public:
    TDelphi_DelphiCode() = delete;
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static IntfPtr<IQ4X_ObjectList> GetUnits(IQ4X_Object* object);
};

class TDelphi_Unit : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static IntfPtr<IQ4X_ObjectList> GetClasses(IQ4X_Object* object);
    static IntfPtr<IQ4X_ObjectList> GetInterfaces(IQ4X_Object* object);
    static IntfPtr<IQ4X_ObjectList> GetVariables(IQ4X_Object* object);
    static IntfPtr<IQ4X_ObjectList> GetRoutines(IQ4X_Object* object);
    static std::string GetName(IQ4X_Object* object);
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_Class : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static IntfPtr<IQ4X_ObjectList> GetProperties(IQ4X_Object* object);
    static IntfPtr<IQ4X_ObjectList> GetMethods(IQ4X_Object* object);
    static IntfPtr<IQ4X_ObjectList> GetEvents(IQ4X_Object* object);
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_Interface : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static IntfPtr<IQ4X_ObjectList> GetProperties(IQ4X_Object* object);
    static IntfPtr<IQ4X_ObjectList> GetMethods(IQ4X_Object* object);
    static IntfPtr<IQ4X_ObjectList> GetEvents(IQ4X_Object* object);
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_Property : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetVisibility(IQ4X_Object* object, std::int32_t visibility);
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_Method : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetVisibility(IQ4X_Object* object, std::int32_t visibility);
    static void SetName(IQ4X_Object* object, const std::string& name);
};

// Named and given a visibility through TDelphi_Property's members.
class TDelphi_Event : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
};

class TDelphi_Routine : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_Constant : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_Variable : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_Resourcestring : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetName(IQ4X_Object* object, const std::string& name);
};

class TDelphi_PlainType : public TDelphi_CodeItem {
public:
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetName(IQ4X_Object* object, const std::string& name);
};

}  // namespace vessaro
