/*
 * Implements an object type: its place in the inheritance graph, its properties, the chain of its
 * instances and its behavior as an OCL type and value. Links and own properties arrive during
 * loading; Complete then gathers inherited properties, and PrepareDisplayName picks the property
 * that shows an instance. Once the models count as completed, FindProperty reads the gathered list
 * alone. CreateInstance and RemoveInstance keep the chain in step with instanceCount_. Types refer
 * to each other in both directions, so Teardown must cut the links before they can be freed.
 */
#include "objectmodel/object_type.h"

#include <algorithm>
#include <cstdint>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "objectmodel/all_instances.h"
#include "objectmodel/instance_enumerators.h"
#include "objectmodel/object_type_lists.h"
#include "objectmodel/objects.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_ObjectModel_Imp";
// Runs across all namespaces, starting at 1, whereas the index in a namespace starts at 0 in each
// of them.
std::int32_t nextTypeNumber = 1;

// Compares without regard to case. Complete uses it to keep the root type from becoming its own
// supertype, which would make it run into itself and report a cycle.
bool IsSystemObject(const std::string& nameSpace, const std::string& name) {
    return AnsiSameText(nameSpace, "System") && AnsiSameText(name, "Object");
}

TQ4X_ObjectType& Internal(IQ4X_ObjectType* type) {
    auto* internal = dynamic_cast<TQ4X_ObjectType*>(type);
    QS_ASSERT(internal, kUnit);
    return *internal;
}

// Resets the completion state on the way out, also when an exception passes.
struct CompletionGuard {
    // Refers to completionState_, where 0 means not started, 1 in progress and 2 finished.
    std::uint8_t& state;
    ~CompletionGuard() { state = 2; }
};

}  // namespace

TQ4X_ObjectType::TQ4X_ObjectType(const std::string& name, IQ4X_ObjectModelNamespace* nameSpace,
                                 std::int32_t indexInNamespace)
    : ObjectTypeElementFace(name),
      typeNumber_(nextTypeNumber++),
      indexInNamespace_(indexInNamespace),
      namespace_(nameSpace),
      properties_(new TQ4X_PropertyList),
      allProperties_(new TQ4X_PropertyList),
      superTypes_(new TQ4X_ObjectTypeList),
      subTypes_(new TQ4X_ObjectTypeList),
      metaType_(new TQ4X_ObjectTypeType(this)) {}

// Hands out the live list, not a copy, so links added later show up in it and changes by the
// caller reach this type.
IntfPtr<IQ4X_ObjectTypeList> TQ4X_ObjectType::GetSuperTypes() { return IntfPtr<IQ4X_ObjectTypeList>(superTypes_.get()); }
IntfPtr<IQ4X_ObjectTypeList> TQ4X_ObjectType::GetSubTypes() { return IntfPtr<IQ4X_ObjectTypeList>(subTypes_.get()); }
IntfPtr<IQ4X_PropertyList> TQ4X_ObjectType::GetProperties() { return IntfPtr<IQ4X_PropertyList>(properties_.get()); }
IntfPtr<IQ4X_PropertyList> TQ4X_ObjectType::GetAllProperties() {
    return IntfPtr<IQ4X_PropertyList>(allProperties_.get());
}

// Walks depth first with a stack and puts this type first. Subtypes are pushed in reverse so that
// they come off in declared order: with subtypes A and B, and C below A, the result is this, A, C,
// B. A type reached by two routes is kept once, which also ends the walk on a cycle.
std::vector<IntfPtr<IQ4X_ObjectType>> TQ4X_ObjectType::SubTypeClosure() {
    std::vector<IntfPtr<IQ4X_ObjectType>> closure;
    std::vector<IntfPtr<IQ4X_ObjectType>> pending{IntfPtr<IQ4X_ObjectType>(this)};
    while (!pending.empty()) {
        IntfPtr<IQ4X_ObjectType> type = pending.back();
        pending.pop_back();
        if (std::find(closure.begin(), closure.end(), type) != closure.end()) continue;
        closure.push_back(type);
        const IntfPtr<IQ4X_ObjectTypeList> subTypes = type->GetSubTypes();
        for (int i = subTypes->GetCount() - 1; i >= 0; --i) pending.push_back(subTypes->GetItem(i));
    }
    return closure;
}

int TQ4X_ObjectType::GetInstanceCount(bool withSubTypes) {
    if (!withSubTypes) return instanceCount_;
    int count = 0;
    // Each type in the closure gives only its direct count, so an instance below two supertypes is
    // still counted once.
    for (const IntfPtr<IQ4X_ObjectType>& type : SubTypeClosure()) count += type->GetInstanceCount(false);
    return count;
}

std::string TQ4X_ObjectType::GetQualifiedName() {
    QS_ASSERT(namespace_, kUnit);
    return namespace_->GetName() + "::" + TQ4X_ObjectModelElement::GetName();
}

IntfPtr<IQ4X_ObjectModelNamespace> TQ4X_ObjectType::GetNamespace() {
    return IntfPtr<IQ4X_ObjectModelNamespace>(namespace_);
}

// Puts the new instance at the head. After creating A and then B the chain runs B, A, and
// firstInstance_ is B. Both neighbors must be linked before the head moves, or the old chain would
// be lost.
IntfPtr<IQ4X_Object> TQ4X_ObjectType::CreateInstance() {
    IntfPtr<IQ4X_Object> made(new TQ4X_Object(IntfPtr<IQ4X_ObjectType>(this)));
    if (firstInstance_) {
        made->SetNext(firstInstance_);
        firstInstance_->SetPrevious(made);
    }
    firstInstance_ = made;
    ++instanceCount_;
    return made;
}

void TQ4X_ObjectType::DeleteAllInstances(bool withSubTypes) {
    // Always the chain's head: a cascade may delete any other instance, and a
    // deleted instance always leaves the chain.
    std::string firstFailure;
    bool failed = false;
    while (firstInstance_) {
        // This reference keeps the instance alive while Delete takes it out of the chain.
        const IntfPtr<IQ4X_Object> instance = firstInstance_;
        try {
            instance->Delete();
        } catch (const Exception& e) {
            // Keeps the first message and goes on, so one failing cascade does not stop the rest.
            // The error is raised again only after the loops.
            if (!failed) firstFailure = e.Message();
            failed = true;
        }
        // Guards the loop's progress: a Delete that left the head in place would repeat forever.
        QS_ASSERT(firstInstance_ != instance, kUnit);
    }
    if (withSubTypes) {
        const std::vector<IntfPtr<IQ4X_ObjectType>> closure = SubTypeClosure();
        // Starts at 1 because entry 0 of the closure is this type, whose own chain was emptied
        // above.
        for (size_t i = 1; i < closure.size(); ++i) closure[i]->DeleteAllInstances(false);
    }
    if (failed) throw Exception(firstFailure);
}

IntfPtr<IOCLValue> TQ4X_ObjectType::GetAllInstances() {
    return IntfPtr<IOCLValue>(new TQ4X_ObjectType_OCLSetWrapper(IntfPtr<IQ4X_ObjectType>(this)));
}

// Tells about proper ancestors only. This type starts out as visited, so it does not count as its
// own ancestor, even on a cycle; ConformsTo adds the case where both are the same.
bool TQ4X_ObjectType::InheritsFrom(IQ4X_ObjectType* type) {
    // Breadth over the supertype closure; each type visited once.
    std::vector<IQ4X_ObjectType*> visited{this};
    std::vector<IntfPtr<IQ4X_ObjectType>> pending;
    for (int i = 0; i < superTypes_->GetCount(); ++i) pending.push_back(superTypes_->GetItem(i));
    for (size_t next = 0; next < pending.size(); ++next) {
        IQ4X_ObjectType* candidate = pending[next].get();
        if (std::find(visited.begin(), visited.end(), candidate) != visited.end()) continue;
        visited.push_back(candidate);
        if (candidate == type) return true;
        const IntfPtr<IQ4X_ObjectTypeList> supers = candidate->GetSuperTypes();
        for (int i = 0; i < supers->GetCount(); ++i) pending.push_back(supers->GetItem(i));
    }
    return false;
}

bool TQ4X_ObjectType::ConformsTo(IQ4X_ObjectType* type) {
    return type == static_cast<IQ4X_ObjectType*>(this) || InheritsFrom(type);
}

IntfPtr<IOCLObjectEnumerator> TQ4X_ObjectType::GetInstanceEnumerator(bool withSubTypes) {
    if (withSubTypes)
        return IntfPtr<IOCLObjectEnumerator>(
            new TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes(IntfPtr<IQ4X_ObjectType>(this)));
    return IntfPtr<IOCLObjectEnumerator>(
        new TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes(IntfPtr<IQ4X_ObjectType>(this)));
}

// Reads the gathered list first. Before completion that list may still lack properties, so a miss
// is traced and the hierarchy is searched directly. After completion a miss is final: null, or an
// exception when mustFind is set.
IntfPtr<IQ4X_Property> TQ4X_ObjectType::FindProperty(const std::string& name, bool mustFind) {
    IntfPtr<IQ4X_Property> found = allProperties_->FindByName(name, false);
    if (!found && namespace_ && namespace_->GetObjectModels() && !namespace_->GetObjectModels()->GetCompleted()) {
        TracepaneClient().WriteLine("Trying to find property: " + name + " on objecttype: " + GetQualifiedName() +
                                    " before models have been completed.");
        found = FindPropertyInHierarchy(name);
    }
    if (!found && mustFind)
        throw Exception("The object type: " + GetQualifiedName() + " doesn't support the property named: " + name);
    return found;
}

// Searches this type's own properties, then each supertype with all its ancestors before the next
// one. With supertypes A and B, and C above A, the order is this, A, C, B, the same in which
// Complete gathers. The first match wins, so a nearer property hides one of the same name further
// up that line.
IntfPtr<IQ4X_Property> TQ4X_ObjectType::FindPropertyInHierarchy(const std::string& name) {
    std::vector<IQ4X_ObjectType*> visited;
    std::vector<IntfPtr<IQ4X_ObjectType>> pending{IntfPtr<IQ4X_ObjectType>(this)};
    while (!pending.empty()) {
        IntfPtr<IQ4X_ObjectType> type = pending.back();
        pending.pop_back();
        if (std::find(visited.begin(), visited.end(), type.get()) != visited.end()) continue;
        visited.push_back(type.get());
        if (IntfPtr<IQ4X_Property> found = type->GetProperties()->FindByName(name, false)) return found;
        const IntfPtr<IQ4X_ObjectTypeList> supers = type->GetSuperTypes();
        for (int i = supers->GetCount() - 1; i >= 0; --i) pending.push_back(supers->GetItem(i));
    }
    return nullptr;
}

// Adds the type if it is not there yet, so a type may name a supertype or subtype that is declared
// later or in another namespace.
IntfPtr<IQ4X_ObjectType> TQ4X_ObjectType::Resolve(const std::string& name) {
    QS_ASSERT(namespace_, kUnit);
    IntfPtr<IQ4X_ObjectType> resolved = namespace_->FindOrAddQualifiedObjectType(name);
    QS_ASSERT(resolved, kUnit);
    return resolved;
}

// Mirrors a fact about this type in the registry, for example under
// ".../Types/Order/SuperTypes/Document". Finding or adding makes repeated calls harmless to the
// tree.
void TQ4X_ObjectType::AddComponent(const std::string& group, const std::string& name) {
    QS_ASSERT(namespace_ && TheComponentRegistry(), kUnit);
    TheComponentRegistry()->FindOrAddComponentByPath(
        TypePath(namespace_->GetName(), TQ4X_ObjectModelElement::GetName()) + "/" + group + "/" + name);
}

void TQ4X_ObjectType::AddSuperType(const std::string& name, bool linkBack) {
    AddComponent("SuperTypes", name);
    const IntfPtr<IQ4X_ObjectType> resolved = Resolve(name);
    // A link declared twice (from both sides, say) is kept once.
    if (!superTypes_->Contains(resolved.get())) superTypes_->Add(resolved);
    if (!linkBack) return;
    // The other type's private list is written directly, so it must be this implementation. Going
    // through its AddSubType with linkBack set would call back here without end.
    TQ4X_ObjectType& other = Internal(resolved.get());
    if (!other.subTypes_->Contains(this)) other.subTypes_->Add(IntfPtr<IQ4X_ObjectType>(this));
    other.AddComponent("SubTypes", TQ4X_ObjectModelElement::GetName());
}

void TQ4X_ObjectType::AddSubType(const std::string& name, bool linkBack) {
    AddComponent("SubTypes", name);
    const IntfPtr<IQ4X_ObjectType> resolved = Resolve(name);
    if (!subTypes_->Contains(resolved.get())) subTypes_->Add(resolved);
    if (!linkBack) return;
    TQ4X_ObjectType& other = Internal(resolved.get());
    // The mirror image of AddSuperType: the other type gains this one as a supertype, which
    // Complete will later draw properties from.
    if (!other.superTypes_->Contains(this)) other.superTypes_->Add(IntfPtr<IQ4X_ObjectType>(this));
    other.AddComponent("SuperTypes", TQ4X_ObjectModelElement::GetName());
}

// Gathers own and inherited properties once. If A has supertype B and B has supertype A,
// completing A sets its state to 1 and completes B, which calls A again; state 1 then raises the
// cycle error naming A. A type shared by several subtypes is in state 2 on later calls and returns
// at once.
void TQ4X_ObjectType::Complete() {
    switch (completionState_) {
        case 0: break;
        case 1: throw Exception("There seems to be a cyclic dependency involving the object type: " + GetQualifiedName());
        case 2: return;
        default: RaiseAssertionFailed(kUnit, __LINE__);
    }
    completionState_ = 1;
    CompletionGuard guard{completionState_};
    // Own properties go in before inherited ones.
    for (int i = 0; i < properties_->GetCount(); ++i) {
        const IntfPtr<IQ4X_Property> property = properties_->GetItem(i);
        if (!allProperties_->Contains(property.get())) allProperties_->Add(property);
    }
    if (!IsSystemObject(namespace_->GetName(), TQ4X_ObjectModelElement::GetName())) {
        // Each type except the root gets System::Object as a supertype, after the declared ones,
        // so its properties are gathered last. If it was declared already, the link is not
        // doubled.
        AddSuperType("System::Object", true);
        for (int s = 0; s < superTypes_->GetCount(); ++s) {
            const IntfPtr<IQ4X_ObjectType> super = superTypes_->GetItem(s);
            // Must come before reading the supertype's list, which is complete only after this
            // call.
            super->Complete();
            const IntfPtr<IQ4X_PropertyList> inherited = super->GetAllProperties();
            for (int i = 0; i < inherited->GetCount(); ++i) {
                const IntfPtr<IQ4X_Property> property = inherited->GetItem(i);
                // Two supertypes with a common ancestor both offer its properties; the check keeps
                // a single entry.
                if (!allProperties_->Contains(property.get())) allProperties_->Add(property);
            }
        }
    }
    for (int i = 0; i < allProperties_->GetCount(); ++i) AddComponent("AllProperties", allProperties_->GetItem(i)->GetName());
}

// Takes the object out of the chain and joins its neighbors. The caller must hold a reference,
// because moving the head or a neighbor's link may drop the one the chain held, and the object is
// still used below.
void TQ4X_ObjectType::RemoveInstance(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    const IntfPtr<IQ4X_Object> next = object->GetNext();
    const IntfPtr<IQ4X_Object> previous = object->GetPrevious();
    if (previous) {
        previous->SetNext(next);
        if (next) next->SetPrevious(previous);
    } else {
        // An object without a predecessor must be the head. Anything else was never in this chain
        // or has already been removed.
        QS_ASSERT(firstInstance_.get() == object, kUnit);
        firstInstance_ = next;
        if (next) next->SetPrevious(nullptr);
    }
    // The links are cleared so that a removed object neither keeps its old neighbors alive nor
    // leads back into the chain.
    object->SetNext(nullptr);
    object->SetPrevious(nullptr);
    --instanceCount_;
}

std::string TQ4X_ObjectType::GetDisplayName(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    // Chosen by PrepareDisplayName; until that has run this is null.
    if (displayProperty_) return displayProperty_->GetAsString(object);
    if (!displayNameText_.empty()) return "Todo: Need to implement full displayname support!";
    return "Object($" + std::to_string(reinterpret_cast<std::uintptr_t>(static_cast<IInterface*>(object))) + ")";
}

void TQ4X_ObjectType::PrepareDisplayName(IInterface*) {
    // Drops an earlier choice so that a repeated call decides afresh.
    displayProperty_.reset();
    if (!displayNameText_.empty()) {
        displayProperty_ = Supports<IQ4X_Property_String>(FindProperty(displayNameText_, false).get());
        if (!displayProperty_) RaiseAssertionFailed(kUnit, __LINE__, "todo: Parse DisplayName expression");
        return;
    }
    // With no display rule declared, a property called "Name" serves if it yields strings,
    // inherited or not. If there is none the field stays null, and GetDisplayName falls back to
    // the object's address.
    displayProperty_ = Supports<IQ4X_Property_String>(FindProperty("Name", false).get());
}

// The any type accepts every object type. Otherwise the other side must describe instances of an
// object type, and conformance is decided between the two object types.
bool TQ4X_ObjectType::ConformsTo(IOCLType* type) {
    QS_ASSERT(type, kUnit);
    if (type->GetTypeKind() == kOCLAnyTypeKind) return true;
    const IntfPtr<IOCLModelElementInstanceType> instanceType = Supports<IOCLModelElementInstanceType>(type);
    return instanceType && ConformsTo(instanceType->GetObjectType().get());
}

IntfPtr<IOCLValue> TQ4X_ObjectType::Compare(IOCLValue* other, bool equal) {
    QS_ASSERT(other, kUnit);
    const IntfPtr<IOCLType> otherType = other->GetType();
    if (!otherType || otherType->GetTypeKind() != kOCLMetaTypeKind) return IntfPtr<IOCLValue>(other);
    // Compares identity, not content: both sides are brought to the same base interface so that
    // the pointers can be compared. For the same type IsEqualTo gives true == true, so true, and
    // IsNotEqualTo gives true == false, so false.
    const bool same = dynamic_cast<IInterface*>(other) == static_cast<IInterface*>(static_cast<IOCLValue*>(this));
    return GetOCLValueFactory()->CreateBoolean(same == equal);
}

IntfPtr<IOCLValue> TQ4X_ObjectType::IsEqualTo(IOCLValue* other) { return Compare(other, true); }
IntfPtr<IOCLValue> TQ4X_ObjectType::IsNotEqualTo(IOCLValue* other) { return Compare(other, false); }

// Accepts only model objects; any other value raises an error that names its type and text.
std::string TQ4X_ObjectType::GetLinkText(IOCLValue* value) {
    QS_ASSERT(value, kUnit);
    IQ4X_Object* object = dynamic_cast<IQ4X_Object*>(value);
    if (!object)
        throw Exception("Internal error:  TQ4X_ObjectType.GetLinkText not supposed to get values of type: " +
                        value->GetType()->GetName() + " (value was: " + value->AsString() + ")");
    return GetDisplayName(object);
}

// Expects the instances to be deleted already, as the service does first. Links are released while
// properties_ still lists the properties that hold them; clearing the type lists then breaks the
// cycles between supertypes and subtypes. Afterwards GetQualifiedName asserts, as the namespace is
// gone.
void TQ4X_ObjectType::Teardown() {
    for (int i = 0; i < properties_->GetCount(); ++i)
        if (const IntfPtr<RelationLinksInternal> links =
                Supports<RelationLinksInternal>(properties_->GetItem(i).get()))
            links->ReleaseLinks();
    displayProperty_.reset();
    firstInstance_.reset();
    properties_->Clear();
    allProperties_->Clear();
    superTypes_->Clear();
    subTypes_->Clear();
    namespace_ = nullptr;
}

// Metatypes follow their object types: if Employee inherits from Person, the metatype of Employee
// conforms to that of Person, but not the other way round. A type that is neither a metatype nor
// the any type is refused.
bool TQ4X_ObjectTypeType::ConformsTo(IOCLType* other) {
    QS_ASSERT(other, "Q4X_ObjectModel_Imp");
    if (other->GetTypeKind() == kOCLAnyTypeKind) return true;
    const IntfPtr<IOCLModelElementType> meta = Supports<IOCLModelElementType>(other);
    if (!meta) return false;
    return static_cast<IQ4X_ObjectType*>(type_)->ConformsTo(meta->GetInstanceType()->GetObjectType().get());
}

}  // namespace vessaro
