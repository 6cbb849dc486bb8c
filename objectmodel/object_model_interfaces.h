/*
 * Declares a model whose types are themselves data: the service holds namespaces, these hold
 * object types, and the types hold properties. A value is reached by finding the property on the
 * object's type and then handing the object to that property, which reads or writes the value.
 * Associations are properties too, seen from either end, and they differ by how many objects each
 * end can hold. Everything here is abstract apart from the constants, and results are mostly
 * handed out as counted pointers while parameters are often bare ones.
 */
#pragma once
// The interfaces of the run-time object model: the object-models service,
// namespaces, object types, objects, properties (relations) and relation
// types, association ends and their object lists.

#include <cstdint>
#include <string>

#include "objectmodel/ocl/ocl_interfaces.h"

namespace vessaro {

// Declared ahead because the interfaces below name one another in their results and parameters.
class IQ4X_ObjectModels;
class IQ4X_ObjectModelNamespace;
class IQ4X_Property;
class IQ4X_PropertyType;
class IQ4X_PropertyList;
class IQ4X_ObjectTypeList;
class IQ4X_ObjectTypeToInterfaceMap;

// Value kinds of a relation.
inline constexpr std::uint8_t kIntegerBasedValue = 0;
inline constexpr std::uint8_t kObjectBasedValue = 1;
inline constexpr std::uint8_t kInterfaceBasedValue = 2;

// Deletion states of an object.
inline constexpr std::uint8_t kObjectLive = 0;
inline constexpr std::uint8_t kObjectDeleted = 1;
// The numbers do not follow an object's life, as state 2 comes before state 1 in time, so compare
// with the constants and not by order.
inline constexpr std::uint8_t kObjectBeingDeleted = 2;

// Shared by namespaces and object types. The name has no setter here, while the two texts can be
// changed later.
class IQ4X_ObjectModelElement : public virtual IInterface {
public:
    virtual std::string GetName() = 0;
    virtual std::string GetSummary() = 0;
    virtual std::string GetDescription() = 0;
    virtual void SetSummary(const std::string& text) = 0;
    virtual void SetDescription(const std::string& text) = 0;
};

class IQ4X_ObjectModels : public virtual IInterface {
public:
    virtual int GetNamespaceCount() = 0;
    virtual IntfPtr<IQ4X_ObjectModelNamespace> GetNamespace(int index) = 0;
    virtual int GetUniversePopulation() = 0;
    virtual void DeleteAllInstances() = 0;
    virtual IntfPtr<IQ4X_ObjectModelNamespace> FindOrAddNamespace(const std::string& name) = 0;
    // With mustFind a missing name raises, so KeptNamespace can use the result without a check.
    virtual IntfPtr<IQ4X_ObjectModelNamespace> FindNamespace(const std::string& name, bool mustFind) = 0;
    // Takes both names in one call; the kept lookups go in two steps instead, because they keep
    // the namespace as well.
    virtual IntfPtr<IQ4X_ObjectType> FindObjectType(const std::string& nameSpace, const std::string& typeName,
                                                    bool mustFind) = 0;
    virtual IntfPtr<IQ4X_PropertyType> FindRelationType(const std::string& name, bool mustFind) = 0;
    virtual bool GetCompleted() = 0;
    virtual void CompleteModels() = 0;
};
// The object model's own code asks for this one.
class IQ4X_ObjectModels_Internal : public virtual IQ4X_ObjectModels {};

class IQ4X_ObjectModelNamespace : public virtual IQ4X_ObjectModelElement {
public:
    // The way back up, so code that holds a namespace can reach the service without a global
    // lookup.
    virtual IntfPtr<IQ4X_ObjectModels> GetObjectModels() = 0;
    virtual int GetObjectTypeCount() = 0;
    virtual IntfPtr<IQ4X_ObjectType> GetObjectType(int index) = 0;
    virtual int GetInstanceCount() = 0;
    virtual IntfPtr<IQ4X_ObjectType> FindObjectType(const std::string& name, bool mustFind) = 0;
    virtual IntfPtr<IQ4X_ObjectType> FindOrAddObjectType(const std::string& name) = 0;
    virtual IntfPtr<IQ4X_ObjectType> CreateObjectType(const std::string& name) = 0;
    virtual IntfPtr<IQ4X_ObjectType> FindOrAddQualifiedObjectType(const std::string& name) = 0;
    virtual void DeleteAllInstances() = 0;
    virtual IntfPtr<IQ4X_ObjectTypeToInterfaceMap> CreateTypeToInterfaceMap() = 0;
};

// Supertypes are a list, so types form a graph and not a tree, and one subtype can be reached by
// several paths. Code that walks the subtypes has to visit each type once, as the closure used by
// the subtype enumerator does.
class IQ4X_ObjectType : public virtual IQ4X_ObjectModelElement {
public:
    virtual IntfPtr<IQ4X_ObjectTypeList> GetSuperTypes() = 0;
    virtual IntfPtr<IQ4X_ObjectTypeList> GetSubTypes() = 0;
    virtual int GetInstanceCount(bool withSubTypes) = 0;
    virtual std::string GetQualifiedName() = 0;
    virtual std::int32_t GetTypeNumber() = 0;
    virtual std::int32_t GetIndexInNamespace() = 0;
    virtual bool GetIsAbstract() = 0;
    virtual IntfPtr<IQ4X_ObjectModelNamespace> GetNamespace() = 0;
    // The type is settled here for good as far as callers go, since IQ4X_Object has no setter for
    // it.
    virtual IntfPtr<IQ4X_Object> CreateInstance() = 0;
    virtual void DeleteAllInstances(bool withSubTypes) = 0;
    // Head of the chain that GetNext continues. It is null for a type without instances, which
    // makes the first move of an enumerator return false.
    virtual IntfPtr<IQ4X_Object> GetFirstInstance() = 0;
    virtual IntfPtr<IOCLValue> GetAllInstances() = 0;
    virtual bool InheritsFrom(IQ4X_ObjectType* type) = 0;
    virtual bool ConformsTo(IQ4X_ObjectType* type) = 0;
    // False gives the type's own instances only. The enumerator with subtypes depends on that: it
    // asks each type of its closure with false, so that no instance comes twice.
    virtual IntfPtr<IOCLObjectEnumerator> GetInstanceEnumerator(bool withSubTypes) = 0;
    virtual IntfPtr<IQ4X_PropertyList> GetProperties() = 0;
    virtual IntfPtr<IQ4X_PropertyList> GetAllProperties() = 0;
    // Inherited relations are found too. With mustFind false the answer can be null, which the
    // model dump uses to probe for relations that only some types have; with true a missing name
    // raises.
    virtual IntfPtr<IQ4X_Property> FindProperty(const std::string& name, bool mustFind) = 0;
    virtual IntfPtr<IQ4X_Property> FindPropertyInHierarchy(const std::string& name) = 0;
    virtual void AddSuperType(const std::string& name, bool linkBack) = 0;
    virtual void AddSubType(const std::string& name, bool linkBack) = 0;
    virtual void SetIsAbstract(bool isAbstract) = 0;
    virtual void Complete() = 0;
    virtual void RemoveInstance(IQ4X_Object* object) = 0;
    virtual std::string GetDisplayName(IQ4X_Object* object) = 0;
    virtual void SetDisplayNameProperty(const std::string& text) = 0;
    // The parser is not used: only a property name is supported.
    virtual void PrepareDisplayName(IInterface* parser) = 0;
};
// Adds no method. Code that needs more than the interface casts to the implementing class, as the
// subtype enumerator does to get the closure.
class IQ4X_ObjectType_Internal : public virtual IQ4X_ObjectType {};

class IQ4X_LinkTextProvider : public virtual IInterface {
public:
    virtual std::string GetLinkText(IOCLValue* value) = 0;
};

class IQ4X_PropertyList : public virtual IInterface {
public:
    // By relation id.
    virtual bool Contains(IQ4X_Property* property) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IQ4X_Property> GetItem(int index) = 0;
    virtual void Add(IntfPtr<IQ4X_Property> property) = 0;
    // Ignoring case, the first match.
    virtual IntfPtr<IQ4X_Property> FindByName(const std::string& name, bool mustFind) = 0;
};

// Offers no way to take a type out again, so through this interface a list can only grow.
class IQ4X_ObjectTypeList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual IntfPtr<IQ4X_ObjectType> GetItem(int index) = 0;
    virtual void Add(IntfPtr<IQ4X_ObjectType> type) = 0;
};

// Ties interfaces to types and objects from outside, so neither needs a member for what a user of
// the model wants to attach.
class IQ4X_ObjectTypeToInterfaceMap : public virtual IInterface {
public:
    virtual IntfPtr<IInterface> GetForType(IQ4X_ObjectType* type) = 0;
    virtual IntfPtr<IInterface> GetForObject(IQ4X_Object* object) = 0;
    virtual void SetForType(IQ4X_ObjectType* type, IntfPtr<IInterface> value) = 0;
    virtual void SetForObject(IQ4X_Object* object, IntfPtr<IInterface> value) = 0;
    virtual void Clear() = 0;
};

// Model data is stored under the relation it belongs to, not in members of its own. Callers
// normally go through a typed property, such as SetAsString with the object as argument, rather
// than through the value accessors here.
class IQ4X_Object : public virtual IInterface {
public:
    virtual std::string GetDisplayName() = 0;
    // The integer- and object-based values share one array; an object-based
    // value is the text a String relation keeps for the object.
    virtual bool GetIntegerBasedValue(IQ4X_Property* relation, std::int32_t& value) = 0;
    virtual bool GetObjectBasedValue(IQ4X_Property* relation, std::string& value) = 0;
    virtual bool GetInterfaceBasedValue(IQ4X_Property* relation, IntfPtr<IInterface>& value) = 0;
    virtual void SetIntegerBasedValue(IQ4X_Property* relation, std::int32_t value) = 0;
    virtual void SetObjectBasedValue(IQ4X_Property* relation, const std::string& value) = 0;
    virtual void SetInterfaceBasedValue(IQ4X_Property* relation, IntfPtr<IInterface> value) = 0;
    virtual IntfPtr<IQ4X_ObjectType> GetObjectType() = 0;
    // Answers one of the three deletion states. Deleted and being deleted are both nonzero, so
    // comparing with kObjectLive is the test for a live object.
    virtual std::uint8_t GetDeletionState() = 0;
    // Can take other objects along, through relations that cascade, so a caller that holds related
    // objects should look at their deletion state afterwards.
    virtual void Delete() = 0;
    // Null at the end of the chain, which is what ends an enumeration of the type's instances.
    virtual IntfPtr<IQ4X_Object> GetNext() = 0;
    virtual IntfPtr<IQ4X_Object> GetPrevious() = 0;
    virtual void SetNext(IntfPtr<IQ4X_Object> next) = 0;
    virtual void SetPrevious(IntfPtr<IQ4X_Object> previous) = 0;
};
class IQ4X_Object_Internal : public virtual IQ4X_Object {};

// ---- relation types and relations

class IQ4X_DelphiRelationInfo : public virtual IInterface {
public:
    // The answers are names as text and depend on the property passed, so one info object can
    // serve many properties of the same relation type.
    virtual std::string GetValueTypeName(IQ4X_Property* property) = 0;
    virtual std::string GetGetterName(IQ4X_Property* property) = 0;
    virtual std::string GetSetterName(IQ4X_Property* property) = 0;
    virtual std::string GetPropertyInterfaceName(IQ4X_Property* property) = 0;
};

// The kind of a relation, not a relation itself: a property belongs to an object type and leads
// here through GetPropertyType.
class IQ4X_PropertyType : public virtual IInterface {
public:
    virtual IntfPtr<IQ4X_DelphiRelationInfo> GetDelphiRelationInfo() = 0;
    virtual std::string GetName() = 0;
};

// What AddProperty is given: the object type and the name are enough for an attribute, while an
// association needs the fuller IQ4X_AssocInfo for each end.
class IQ4X_PropertyInfo : public virtual IInterface {
public:
    virtual IntfPtr<IQ4X_ObjectType> GetObjectType() = 0;
    virtual std::string GetName() = 0;
};

class IQ4X_PropertyType_Attribute : public virtual IQ4X_PropertyType {
public:
    // Returns nothing, so a caller that wants the property afterwards has to look it up on the
    // object type.
    virtual void AddProperty(IQ4X_PropertyInfo* info) = 0;
};

// Multiplicity codes of an association end.
inline constexpr std::uint8_t kMultiplicityZeroOrOne = 0;
// Codes 0 and 1 are for ends with at most one object, 2 and 3 for ends that can hold several. The
// lower bound does not grow with the number: 0 and 2 allow none, 1 and 3 need at least one.
inline constexpr std::uint8_t kMultiplicityOne = 1;
inline constexpr std::uint8_t kMultiplicityMany = 2;
inline constexpr std::uint8_t kMultiplicityOneOrMore = 3;

class IQ4X_AssocInfo : public virtual IInterface {
public:
    // Given for each end, so a deletion can cascade from an owner to its items without cascading
    // back.
    virtual bool GetCascadeDelete() = 0;
    virtual IntfPtr<IQ4X_ObjectType> GetObjectType() = 0;
    virtual std::string GetMultiplicityText() = 0;
    virtual std::uint8_t GetMultiplicity() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetPhrase() = 0;
};

class IQ4X_PropertyType_Association : public virtual IQ4X_PropertyType {
public:
    // Takes both ends in one call because each has the other as its opposite. The pointers are
    // uncounted, so the caller keeps both infos alive during the call.
    virtual void AddAssociation(IQ4X_AssocInfo* endA, IQ4X_AssocInfo* endB) = 0;
};

// These four add no method; which of them a relation type supports is itself the information, and
// code asks for it by a cast.
class IQ4X_PropertyType_Boolean : public virtual IQ4X_PropertyType_Attribute {};
class IQ4X_PropertyType_String : public virtual IQ4X_PropertyType_Attribute {};
class IQ4X_PropertyType_Integer : public virtual IQ4X_PropertyType_Attribute {};
class IQ4X_PropertyType_Interface : public virtual IQ4X_PropertyType_Attribute {};

class IQ4X_MultiplicityElement : public virtual IInterface {
public:
    virtual bool GetMultiplicityFlag() = 0;
    virtual std::int32_t GetLowerbound() = 0;
    virtual std::int32_t GetUpperbound() = 0;
    virtual void SetLowerbound(std::int32_t n) = 0;
    virtual void SetUpperbound(std::int32_t n) = 0;
};

// One relation as its object type sees it. A single property serves many objects, so the accessors
// of the derived interfaces take the object as an argument, and a property once found can be kept
// and used again.
class IQ4X_Property : public virtual IQ4X_MultiplicityElement {
public:
    virtual std::string GetName() = 0;
    // Identifies the relation in a property list, whose Contains goes by this id while FindByName
    // goes by the name.
    virtual std::int32_t GetId() = 0;
    // One of the value kinds above, which match the three pairs of value accessors on IQ4X_Object.
    virtual std::uint8_t GetValueKind() = 0;
    virtual IntfPtr<IQ4X_Property> GetOppositeProperty() = 0;
    virtual IntfPtr<IQ4X_PropertyType> GetPropertyType() = 0;
    virtual IntfPtr<IOCLType> GetOCLType() = 0;
    virtual IntfPtr<IOCLValue> GetOCLValue(IQ4X_Object* object) = 0;
    virtual IntfPtr<IQ4X_ObjectType> GetOwnerSlot() = 0;
    // Whether deleting an owner deletes what this property holds.
    virtual bool GetCascadeDelete() = 0;
};

class IQ4X_ObjectBasedRelation_Internal : public virtual IQ4X_Property {
public:
    // The text comes by non-const reference, so an implementation can change the caller's copy.
    virtual void RemoveObjectBasedValue(IQ4X_Object* object, std::string& value) = 0;
};

class IQ4X_InterfaceBasedRelation_Internal : public virtual IQ4X_Property {
public:
    virtual void RemoveInterfaceBasedValue(IQ4X_Object* object, IntfPtr<IInterface>& value) = 0;
};

class IQ4X_Property_String : public virtual IQ4X_Property {
public:
    virtual std::string GetAsString(IQ4X_Object* object) = 0;
    virtual void SetAsString(IQ4X_Object* object, const std::string& text) = 0;
    // The caller picks the candidates through the enumerator, for instance the objects at one
    // association end, where FindObject starts from an object type.
    virtual IntfPtr<IQ4X_Object> FindObjectInEnumerator(IOCLObjectEnumerator* enumerator, const std::string& text) = 0;
    virtual IntfPtr<IQ4X_Object> FindObject(IQ4X_ObjectType* type, const std::string& text) = 0;
};

class IQ4X_Property_Boolean : public virtual IQ4X_Property {
public:
    // Takes no object: the default belongs to the property and is the same for all its objects.
    virtual bool GetDefault() = 0;
    virtual void SetDefault(bool value) = 0;
    virtual bool GetAsBoolean(IQ4X_Object* object) = 0;
    virtual void SetAsBoolean(IQ4X_Object* object, bool value) = 0;
};

class IQ4X_Property_Integer : public virtual IQ4X_Property {
public:
    // Also carries coded values: a member's visibility is such an integer, and the model dump
    // shows 2 as "public".
    virtual std::int32_t GetAsInteger(IQ4X_Object* object) = 0;
    virtual void SetAsInteger(IQ4X_Object* object, std::int32_t value) = 0;
};

class IQ4X_Property_Interface : public virtual IQ4X_Property {
public:
    virtual IntfPtr<IInterface> GetAsInterface(IQ4X_Object* object) = 0;
    virtual void SetAsInterface(IQ4X_Object* object, IntfPtr<IInterface> value) = 0;
};

// ---- association ends

class IQ4X_ObjectList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    // Indexes start at 0, so a list of three is read with 0, 1 and 2, as the model dump does.
    virtual IntfPtr<IQ4X_Object> GetItem(int index) = 0;
    // Links of a to-many end are changed through its list, as the property itself has no setter
    // for them.
    virtual void Add(IQ4X_Object* object) = 0;
    virtual void Remove(IQ4X_Object* object) = 0;
    virtual void Clear() = 0;
};

// Declared ahead because the two ends name each other in GetOpposite.
class IQ4X_Property_OneToMany;
class IQ4X_Property_ManyToOne;

class IQ4X_Property_Objects : public virtual IQ4X_Property {
public:
    virtual IntfPtr<IQ4X_ObjectType> GetTargetType() = 0;
    virtual bool GetIsToMany() = 0;
    // Offered for to-one ends as well, so code can walk an association end without first asking
    // which kind it is.
    virtual IntfPtr<IOCLObjectEnumerator> GetObjectEnumerator(IQ4X_Object* object) = 0;
};

class IQ4X_Property_OneToOne : public virtual IQ4X_Property_Objects {
public:
    // Null when there is no partner; the model dump reads a missing Documentation this way.
    virtual IntfPtr<IQ4X_Object> GetObject(IQ4X_Object* object) = 0;
    virtual void SetObject(IQ4X_Object* object, IQ4X_Object* partner) = 0;
};

class IQ4X_Property_ManyToOne : public virtual IQ4X_Property_Objects {
public:
    // Narrows GetOppositeProperty to the kind this end must be paired with, which spares the
    // caller a cast.
    virtual IntfPtr<IQ4X_Property_OneToMany> GetOpposite() = 0;
    virtual IntfPtr<IQ4X_Object> GetObject(IQ4X_Object* object) = 0;
    virtual void SetObject(IQ4X_Object* object, IQ4X_Object* owner) = 0;
    virtual void ClearObject(IQ4X_Object* object) = 0;
};

class IQ4X_Property_OneToMany : public virtual IQ4X_Property_Objects {
public:
    virtual IntfPtr<IQ4X_Property_ManyToOne> GetOpposite() = 0;
    // The model dump uses the list without a null check, so an owner without items has to give an
    // empty list and not null.
    virtual IntfPtr<IQ4X_ObjectList> GetObjects(IQ4X_Object* object) = 0;
};

// Has no typed GetOpposite, so the other end is reached through GetOppositeProperty.
class IQ4X_Property_ManyToMany : public virtual IQ4X_Property_Objects {
public:
    virtual IntfPtr<IQ4X_ObjectList> GetObjects(IQ4X_Object* object) = 0;
};

// Breaks the counted links between relations (an association's two ends)
// when the models are torn down.
class RelationLinksInternal : public virtual IInterface {
public:
    // Two ends that hold each other counted never reach a count of zero by themselves, so the
    // cycle has to be cut here before the last outside reference goes.
    virtual void ReleaseLinks() = 0;
};

// Not derived from IQ4X_Property, so code that holds a property gets here by a cast.
class IQ4X_XtoOneRelation_Internal : public virtual IInterface {
public:
    virtual void SetRaw(IQ4X_Object* object, IQ4X_Object* value) = 0;
};

class IQ4X_XtoManyRelation_Internal : public virtual IInterface {
public:
    // The first argument is the object whose list changes, the second the one that enters or
    // leaves it; swapping them compiles without complaint.
    virtual void AddRaw(IQ4X_Object* object, IQ4X_Object* item) = 0;
    virtual void RemoveRaw(IQ4X_Object* object, IQ4X_Object* item) = 0;
};

}  // namespace vessaro
