/*
 * Turns descriptions of attributes and association ends into property objects on their object
 * types, and supplies the value type, accessor and interface names that belong to each property.
 * An attribute becomes one property, with names fixed when its relation type is created. An
 * association becomes two properties, linked to each other before either is added, and its names
 * are worked out at each call from the property passed in. The create functions at the end hand
 * out the relation types, a new object per call.
 */
#include "objectmodel/relation_types.h"

#include "foundation/base/errors.h"
#include "objectmodel/associations.h"
#include "objectmodel/relations.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_RelationTypes_Imp";

// Reduces the four multiplicities to one question: can the end hold more than one object? Whether
// an end may be empty plays no part. Any other value raises an assertion instead of counting as
// one of the two.
bool IsToMany(IQ4X_AssocInfo* end) {
    switch (end->GetMultiplicity()) {
        case kMultiplicityZeroOrOne:
        case kMultiplicityOne: return false;
        case kMultiplicityMany:
        case kMultiplicityOneOrMore: return true;
        default: RaiseAssertionFailed(kUnit, __LINE__);
    }
}

// Asserts that the property is an object property, so the callers can use the result without a
// check.
IntfPtr<IQ4X_Property_Objects> Objects(IQ4X_Property* property) {
    IntfPtr<IQ4X_Property_Objects> objects = Supports<IQ4X_Property_Objects>(property);
    QS_ASSERT(objects, kUnit);
    return objects;
}

}  // namespace

TSimpleDelphiRelationInfo::TSimpleDelphiRelationInfo(std::string valueType, std::string getter, std::string setter,
                                                     std::string interface)
    : valueType_(std::move(valueType)),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      interface_(std::move(interface)) {}

std::string TAssociationDelphiRelationInfo::GetValueTypeName(IQ4X_Property* property) {
    return Objects(property)->GetIsToMany() ? "IQ4X_ObjectList" : "IQ4X_Object";
}

std::string TAssociationDelphiRelationInfo::GetGetterName(IQ4X_Property* property) {
    return Objects(property)->GetIsToMany() ? "GetObjects" : "GetObject";
}

// A to-many end gets an empty name; only a to-one end has a setter to name.
std::string TAssociationDelphiRelationInfo::GetSetterName(IQ4X_Property* property) {
    return Objects(property)->GetIsToMany() ? "" : "SetObject";
}

// The interfaces are tried in this order and the first one supported gives the name; a property
// with none of them raises.
std::string TAssociationDelphiRelationInfo::GetPropertyInterfaceName(IQ4X_Property* property) {
    if (SupportsInterface<IQ4X_Property_OneToOne>(property)) return "IQ4X_Property_OneToOne";
    if (SupportsInterface<IQ4X_Property_ManyToMany>(property)) return "IQ4X_Property_ManyToMany";
    if (SupportsInterface<IQ4X_Property_OneToMany>(property)) return "IQ4X_Property_OneToMany";
    if (SupportsInterface<IQ4X_Property_ManyToOne>(property)) return "IQ4X_Property_ManyToOne";
    RaiseAssertionFailed(kUnit, __LINE__, "Unknown object relation type");
}

// This body can stay outside the header because the create functions below instantiate each
// combination in use. A combination needed in another source file would not find it.
template <class Tag, class Relation>
void RelationTypeAttribute<Tag, Relation>::AddProperty(IQ4X_PropertyInfo* info) {
    QS_ASSERT(info, kUnit);
    const IntfPtr<IQ4X_ObjectType> type = info->GetObjectType();
    IntfPtr<IQ4X_Property> relation(new Relation(info->GetName(), IntfPtr<IQ4X_PropertyType>(this), false));
    AddPropertyToType(type.get(), relation);
}

// One info object serves every association of this type, since it keeps no state and looks only at
// the property it is given.
TQ4X_RelationType_Association::TQ4X_RelationType_Association() : info_(new TAssociationDelphiRelationInfo) {}

void TQ4X_RelationType_Association::AddAssociation(IQ4X_AssocInfo* endA, IQ4X_AssocInfo* endB) {
    QS_ASSERT(endA && endB, kUnit);
    QS_ASSERT(endA->GetObjectType() && endB->GetObjectType(), kUnit);
    // Both multiplicities are settled before anything is made, so an unknown one raises with
    // neither object type changed.
    const bool aToMany = IsToMany(endA);
    const bool bToMany = IsToMany(endB);
    const IntfPtr<IQ4X_PropertyType> self(this);
    // The tag is a null pointer that is never read; its type alone tells the lambda which class to
    // make. The new end takes its name and cascade flag from its own description, but its target
    // type from the partner's.
    const auto make = [&](IQ4X_AssocInfo* end, IQ4X_AssocInfo* partner, auto* tag) {
        using End = std::remove_pointer_t<decltype(tag)>;
        return IntfPtr<End>(new End(end->GetName(), self, end->GetCascadeDelete(), partner->GetObjectType()));
    };
    IntfPtr<IQ4X_Property> a;
    IntfPtr<IQ4X_Property> b;
    if (!aToMany && !bToMany) {
        const auto endOfA = make(endA, endB, static_cast<TQ4X_Relation_OneToOneAssoc*>(nullptr));
        const auto endOfB = make(endB, endA, static_cast<TQ4X_Relation_OneToOneAssoc*>(nullptr));
        endOfA->SetOpposite(endOfB);
        endOfB->SetOpposite(endOfA);
        a = endOfA;
        b = endOfB;
    } else if (!aToMany && bToMany) {
        // The last word of a class name follows the end's own multiplicity, the first its
        // partner's. With kMultiplicityOne at A and kMultiplicityMany at B, A's property is
        // many-to-one and holds one object, while B's is one-to-many and holds a list.
        const auto endOfA = make(endA, endB, static_cast<TQ4X_Relation_ManyToOneAssoc*>(nullptr));
        const auto endOfB = make(endB, endA, static_cast<TQ4X_Relation_OneToManyAssoc*>(nullptr));
        endOfA->SetOpposite(endOfB);
        endOfB->SetOpposite(endOfA);
        a = endOfA;
        b = endOfB;
    } else if (aToMany && !bToMany) {
        const auto endOfA = make(endA, endB, static_cast<TQ4X_Relation_OneToManyAssoc*>(nullptr));
        const auto endOfB = make(endB, endA, static_cast<TQ4X_Relation_ManyToOneAssoc*>(nullptr));
        endOfA->SetOpposite(endOfB);
        endOfB->SetOpposite(endOfA);
        a = endOfA;
        b = endOfB;
    } else {
        const auto endOfA = make(endA, endB, static_cast<TQ4X_Relation_ManyToManyAssoc*>(nullptr));
        const auto endOfB = make(endB, endA, static_cast<TQ4X_Relation_ManyToManyAssoc*>(nullptr));
        endOfA->SetOpposite(endOfB);
        endOfB->SetOpposite(endOfA);
        a = endOfA;
        b = endOfB;
    }
    // Added only now, when both ends exist and know their opposites, so no object type receives an
    // unlinked end.
    AddPropertyToType(endA->GetObjectType().get(), a);
    AddPropertyToType(endB->GetObjectType().get(), b);
}

// The first text is the relation type's own name; the other four are the value type, getter,
// setter and property interface, in that order. All are plain strings, so a swapped pair would
// still compile.
IntfPtr<IQ4X_PropertyType> CreateBooleanRelationType() {
    return IntfPtr<IQ4X_PropertyType>(new RelationTypeAttribute<IQ4X_PropertyType_Boolean, TQ4X_Relation_Boolean>(
        "Boolean", IntfPtr<IQ4X_DelphiRelationInfo>(new TSimpleDelphiRelationInfo(
                       "Wordbool", "GetAsBoolean", "SetAsBoolean", "IQ4X_Property_Boolean"))));
}

IntfPtr<IQ4X_PropertyType> CreateStringRelationType() {
    return IntfPtr<IQ4X_PropertyType>(new RelationTypeAttribute<IQ4X_PropertyType_String, TQ4X_Relation_String>(
        "String", IntfPtr<IQ4X_DelphiRelationInfo>(new TSimpleDelphiRelationInfo(
                      "Widestring", "GetAsString", "SetAsString", "IQ4X_Property_String"))));
}

IntfPtr<IQ4X_PropertyType> CreateIntegerRelationType() {
    return IntfPtr<IQ4X_PropertyType>(new RelationTypeAttribute<IQ4X_PropertyType_Integer, TQ4X_Relation_Integer>(
        "Integer", IntfPtr<IQ4X_DelphiRelationInfo>(new TSimpleDelphiRelationInfo(
                       "Integer", "GetAsInteger", "SetAsInteger", "IQ4X_Property_Integer"))));
}

IntfPtr<IQ4X_PropertyType> CreateInterfaceRelationType() {
    return IntfPtr<IQ4X_PropertyType>(
        new RelationTypeAttribute<IQ4X_PropertyType_Interface, TQ4X_Relation_Interface>(
            "Interface", IntfPtr<IQ4X_DelphiRelationInfo>(new TSimpleDelphiRelationInfo(
                             "IUnknown", "GetAsInterface", "SetAsInterface", "IQ4X_Property_Interface"))));
}

// Takes no texts, unlike the attribute types, because the names depend on which end is asked
// about.
IntfPtr<IQ4X_PropertyType> CreateAssociationRelationType() {
    return IntfPtr<IQ4X_PropertyType>(new TQ4X_RelationType_Association);
}

}  // namespace vessaro
