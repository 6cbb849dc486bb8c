/*
 * Reads and writes objects of the "Delphi" namespace by looking up types and relations by name. A
 * function that looks something up owns a static slot and passes it on with the name, mostly
 * through the small helpers at the top, which then make the actual read, write or list call. Types
 * are resolved through the namespace, relations through the object passed in. The slots outlive
 * the call and are shared by all callers, so each slot must stay tied to one name and one kind of
 * relation.
 */
#include "objectmodel/delphimodel/delphi_model.h"

#include "objectmodel/delphimodel/typed_model_support.h"

namespace vessaro {

namespace {

using TKeptType = TKeptModelLookup<IQ4X_ObjectType>;
using TKeptList = TKeptModelLookup<IQ4X_Property_OneToMany>;
using TKeptString = TKeptModelLookup<IQ4X_Property_String>;
using TKeptInteger = TKeptModelLookup<IQ4X_Property_Integer>;

// The namespace is asked for on each call, even when the type is already kept. The temporary
// pointer it returns lives until the end of the full expression, so the raw pointer taken from it
// stays valid during the type lookup.
IntfPtr<IQ4X_ObjectType> DelphiModelType(TKeptType& kept, const char* name) {
    return IntfPtr<IQ4X_ObjectType>(KeptObjectType(kept, FindDelphiNamespace().get(), name));
}

// The slot's type fixes which relation interface is used, here one-to-many. The list returned
// belongs to the given owner: adding to it changes that object's relation, not a detached copy.
IntfPtr<IQ4X_ObjectList> DelphiModelList(TKeptList& kept, IQ4X_Object* object, const char* relation) {
    return KeptRelation(kept, object, relation, "a one-to-many relation")->GetObjects(object);
}

// The relation found through the slot is not tied to one object, so the object is passed a second
// time to say whose value is read.
std::string DelphiModelString(TKeptString& kept, IQ4X_Object* object, const char* relation) {
    return KeptRelation(kept, object, relation, "a String property")->GetAsString(object);
}

void SetDelphiModelString(TKeptString& kept, IQ4X_Object* object, const char* relation, const std::string& value) {
    KeptRelation(kept, object, relation, "a String property")->SetAsString(object, value);
}

// The value is handed on as a plain number; no range is checked here.
void SetDelphiModelInteger(TKeptInteger& kept, IQ4X_Object* object, const char* relation, std::int32_t value) {
    KeptRelation(kept, object, relation, "an Integer property")->SetAsInteger(object, value);
}

}  // namespace

// Both type lookups and outside callers come through this one slot, so the name "Delphi" is
// resolved in a single place.
IntfPtr<IQ4X_ObjectModelNamespace> FindDelphiNamespace() {
    static TKeptModelLookup<IQ4X_ObjectModelNamespace> kept;
    return IntfPtr<IQ4X_ObjectModelNamespace>(KeptNamespace(kept, "Delphi"));
}

// One slot serves every kind of item. The builder may fill it with a unit and then pass classes,
// methods or constants, so "Documentation" must be a relation that all these types have in common.
// As the relation is one-to-one, setting a new Doc object releases the item's previous one.
void TDelphi_CodeItem::SetDocumentation(IQ4X_Object* object, IQ4X_Object* documentation) {
    static TKeptModelLookup<IQ4X_Property_OneToOne> kept;
    KeptRelation(kept, object, "Documentation", "a one-to-one relation")->SetObject(object, documentation);
}

// ---- DelphiCode

IntfPtr<IQ4X_ObjectType> TDelphi_DelphiCode::ObjectType() {
    // Each ObjectType has a slot of its own because a slot holds one type; sharing it between two
    // classes would mix up their types.
    static TKeptType kept;
    return DelphiModelType(kept, "DelphiCode");
}
// Goes through ObjectType, so the first instance also triggers the lookup if nothing has done so
// before. The other CreateInstance members work alike.
IntfPtr<IQ4X_Object> TDelphi_DelphiCode::CreateInstance() { return ObjectType()->CreateInstance(); }
// The top of the model's tree: the builder adds one Unit object to this list for each unit it
// fills.
IntfPtr<IQ4X_ObjectList> TDelphi_DelphiCode::GetUnits(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Units");
}

// ---- Unit

IntfPtr<IQ4X_ObjectType> TDelphi_Unit::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Unit");
}
IntfPtr<IQ4X_Object> TDelphi_Unit::CreateInstance() { return ObjectType()->CreateInstance(); }
IntfPtr<IQ4X_ObjectList> TDelphi_Unit::GetClasses(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Classes");
}
IntfPtr<IQ4X_ObjectList> TDelphi_Unit::GetInterfaces(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Interfaces");
}
// Holds more than Variable objects: the builder also puts Constant, PlainType and Resourcestring
// objects here, so a reader must check an item's type before treating it as a variable.
IntfPtr<IQ4X_ObjectList> TDelphi_Unit::GetVariables(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Variables");
}
// The builder adds one item per routine group, so overloads of a routine appear once.
IntfPtr<IQ4X_ObjectList> TDelphi_Unit::GetRoutines(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Routines");
}
std::string TDelphi_Unit::GetName(IQ4X_Object* object) {
    static TKeptString kept;
    return DelphiModelString(kept, object, "Name");
}
// Has its own slot apart from GetName's, so the two find "Name" independently, each on the first
// object it is given.
void TDelphi_Unit::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

// ---- Class

IntfPtr<IQ4X_ObjectType> TDelphi_Class::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Class");
}
IntfPtr<IQ4X_Object> TDelphi_Class::CreateInstance() { return ObjectType()->CreateInstance(); }
// The builder calls this for Interface objects as well as Class objects. Whichever comes first
// fills the slot and the other kind then uses the same relation, so "Properties" must stay common
// to both types. The same holds for GetMethods, GetEvents and SetName below.
IntfPtr<IQ4X_ObjectList> TDelphi_Class::GetProperties(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Properties");
}
IntfPtr<IQ4X_ObjectList> TDelphi_Class::GetMethods(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Methods");
}
IntfPtr<IQ4X_ObjectList> TDelphi_Class::GetEvents(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Events");
}
void TDelphi_Class::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

// ---- Interface

IntfPtr<IQ4X_ObjectType> TDelphi_Interface::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Interface");
}
IntfPtr<IQ4X_Object> TDelphi_Interface::CreateInstance() { return ObjectType()->CreateInstance(); }
// Uses a slot separate from the one in TDelphi_Class, although the relation name is the same.
IntfPtr<IQ4X_ObjectList> TDelphi_Interface::GetProperties(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Properties");
}
IntfPtr<IQ4X_ObjectList> TDelphi_Interface::GetMethods(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Methods");
}
IntfPtr<IQ4X_ObjectList> TDelphi_Interface::GetEvents(IQ4X_Object* object) {
    static TKeptList kept;
    return DelphiModelList(kept, object, "Events");
}
void TDelphi_Interface::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

// ---- Property, Method, Event

IntfPtr<IQ4X_ObjectType> TDelphi_Property::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Property");
}
IntfPtr<IQ4X_Object> TDelphi_Property::CreateInstance() { return ObjectType()->CreateInstance(); }
// The builder passes the numeric value of a TOPascal_Visibility here, for events as well as for
// properties.
void TDelphi_Property::SetVisibility(IQ4X_Object* object, std::int32_t visibility) {
    static TKeptInteger kept;
    SetDelphiModelInteger(kept, object, "Visibility", visibility);
}
// Also names Event objects, so the slot may have been filled by either kind and the relation has
// to fit both.
void TDelphi_Property::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

IntfPtr<IQ4X_ObjectType> TDelphi_Method::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Method");
}
IntfPtr<IQ4X_Object> TDelphi_Method::CreateInstance() { return ObjectType()->CreateInstance(); }
void TDelphi_Method::SetVisibility(IQ4X_Object* object, std::int32_t visibility) {
    static TKeptInteger kept;
    SetDelphiModelInteger(kept, object, "Visibility", visibility);
}
// The name given by the builder is that of the method group, while the visibility comes from the
// group's first method.
void TDelphi_Method::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

IntfPtr<IQ4X_ObjectType> TDelphi_Event::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Event");
}
IntfPtr<IQ4X_Object> TDelphi_Event::CreateInstance() { return ObjectType()->CreateInstance(); }

// ---- the items of a unit's Routines and Variables

IntfPtr<IQ4X_ObjectType> TDelphi_Routine::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Routine");
}
IntfPtr<IQ4X_Object> TDelphi_Routine::CreateInstance() { return ObjectType()->CreateInstance(); }
// AddNamedModelItem in the builder takes the class as a template argument and calls its static
// CreateInstance and SetName. The classes from here on share that shape, and a change of either
// signature breaks the template.
void TDelphi_Routine::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

IntfPtr<IQ4X_ObjectType> TDelphi_Constant::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Constant");
}
IntfPtr<IQ4X_Object> TDelphi_Constant::CreateInstance() { return ObjectType()->CreateInstance(); }
// Each of these item classes keeps its own slot for "Name", so this one is filled only by objects
// passed to this member.
void TDelphi_Constant::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

IntfPtr<IQ4X_ObjectType> TDelphi_Variable::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Variable");
}
IntfPtr<IQ4X_Object> TDelphi_Variable::CreateInstance() { return ObjectType()->CreateInstance(); }
void TDelphi_Variable::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

// Instances go into a unit's "Variables" list, where only their type sets them apart from real
// variables.
IntfPtr<IQ4X_ObjectType> TDelphi_Resourcestring::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "Resourcestring");
}
IntfPtr<IQ4X_Object> TDelphi_Resourcestring::CreateInstance() { return ObjectType()->CreateInstance(); }
void TDelphi_Resourcestring::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

// Stands for the types a unit declares that the structure lists as other types, next to its
// classes and interfaces.
IntfPtr<IQ4X_ObjectType> TDelphi_PlainType::ObjectType() {
    static TKeptType kept;
    return DelphiModelType(kept, "PlainType");
}
IntfPtr<IQ4X_Object> TDelphi_PlainType::CreateInstance() { return ObjectType()->CreateInstance(); }
void TDelphi_PlainType::SetName(IQ4X_Object* object, const std::string& name) {
    static TKeptString kept;
    SetDelphiModelString(kept, object, "Name", name);
}

}  // namespace vessaro
