/*
 * Holds one interface per object type of a single namespace in a vector, so a lookup is a direct
 * index. The object variants fetch the object's type and forward to the type variants, which run
 * Check before touching the vector.
 */
#include "objectmodel/type_to_interface_map.h"

#include "foundation/base/errors.h"

namespace vessaro {

TQ4X_ObjectTypeToInterfaceMap::TQ4X_ObjectTypeToInterfaceMap(IntfPtr<IQ4X_ObjectModelNamespace> nameSpace, int count)
    : namespace_(std::move(nameSpace)), entries_(static_cast<size_t>(count)) {}

void TQ4X_ObjectTypeToInterfaceMap::Check(IQ4X_ObjectType* type) {
    QS_ASSERT(type, "Q4X_ObjectModel_Imp");
    // Namespaces are compared by identity, not by name: an index has a meaning only inside the
    // namespace that gave it.
    if (type->GetNamespace().get() != namespace_.get())
        throw Exception("Internal (or addin) error. ObjectTypeToInterfaceMap tries to access value for type: " +
                        type->GetQualifiedName() + " while the mapping was set up for namespace: " +
                        namespace_->GetName());
}

IntfPtr<IInterface> TQ4X_ObjectTypeToInterfaceMap::GetForType(IQ4X_ObjectType* type) {
    Check(type);
    const size_t index = static_cast<size_t>(type->GetIndexInNamespace());
    // An index past the end reads as null, the same as a slot never set.
    return index < entries_.size() ? entries_[index] : nullptr;
}

IntfPtr<IInterface> TQ4X_ObjectTypeToInterfaceMap::GetForObject(IQ4X_Object* object) {
    return GetForType(object->GetObjectType().get());
}

void TQ4X_ObjectTypeToInterfaceMap::SetForType(IQ4X_ObjectType* type, IntfPtr<IInterface> value) {
    Check(type);
    const size_t index = static_cast<size_t>(type->GetIndexInNamespace());
    // The count given at construction is only a starting size: with 3 slots, setting index 5 grows
    // the table to 6 and leaves 3 and 4 null.
    if (index >= entries_.size()) entries_.resize(index + 1);
    entries_[index] = std::move(value);
}

void TQ4X_ObjectTypeToInterfaceMap::SetForObject(IQ4X_Object* object, IntfPtr<IInterface> value) {
    SetForType(object->GetObjectType().get(), std::move(value));
}

void TQ4X_ObjectTypeToInterfaceMap::Clear() {
    // Releases the interfaces but keeps the slots.
    for (IntfPtr<IInterface>& entry : entries_) entry.reset();
}

}  // namespace vessaro
