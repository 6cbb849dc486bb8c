/*
 * Stores an object's property values in two lists, one for interface values and one shared by
 * integers and texts, and matches entries by the relation's id. Setters overwrite an existing
 * entry or append a new one, so a relation has at most one entry per list. Deletion hands the
 * stored interface and text values to their relations for removal, then takes the object out of
 * its type's instance chain. The deletion state guards that sequence against running twice.
 */
#include "objectmodel/objects.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ObjectModel_Imp";
}

// The check reads the member, not the parameter, which is already moved from at that point.
TQ4X_Object::TQ4X_Object(IntfPtr<IQ4X_ObjectType> type) : type_(std::move(type)) { QS_ASSERT(type_, kUnit); }

std::string TQ4X_Object::GetDisplayName() { return type_->GetDisplayName(this); }

// The pointer leads into plainValues_ and holds only until an entry is added, as growth can move
// the entries.
TQ4X_Object::ObjectOrIntegerBasedValue* TQ4X_Object::FindPlain(IQ4X_Property* relation) {
    QS_ASSERT(relation, kUnit);
    for (ObjectOrIntegerBasedValue& entry : plainValues_)
        if (entry.relation->GetId() == relation->GetId()) return &entry;
    return nullptr;
}

// Answers false and leaves value untouched when the relation has no entry, so a caller can tell an
// unset property from a stored 0.
bool TQ4X_Object::GetIntegerBasedValue(IQ4X_Property* relation, std::int32_t& value) {
    const ObjectOrIntegerBasedValue* entry = FindPlain(relation);
    if (!entry) return false;
    value = entry->integer;
    return true;
}

bool TQ4X_Object::GetObjectBasedValue(IQ4X_Property* relation, std::string& value) {
    const ObjectOrIntegerBasedValue* entry = FindPlain(relation);
    if (!entry) return false;
    value = entry->text;
    return true;
}

bool TQ4X_Object::GetInterfaceBasedValue(IQ4X_Property* relation, IntfPtr<IInterface>& value) {
    QS_ASSERT(relation, kUnit);
    for (const InterfaceBasedValue& entry : interfaceValues_)
        if (entry.relation->GetId() == relation->GetId()) {
            value = entry.value;
            return true;
        }
    return false;
}

void TQ4X_Object::AddPlain(ObjectOrIntegerBasedValue&& entry) {
    // Most objects hold two or more (a name and a kind, say): room for two
    // at once spares growing from one.
    if (plainValues_.empty()) plainValues_.reserve(2);
    plainValues_.push_back(std::move(entry));
}

void TQ4X_Object::SetIntegerBasedValue(IQ4X_Property* relation, std::int32_t value) {
    if (ObjectOrIntegerBasedValue* entry = FindPlain(relation))
        entry->integer = value;
    else
        AddPlain({IntfPtr<IQ4X_Property>(relation), value, {}});
}

void TQ4X_Object::SetObjectBasedValue(IQ4X_Property* relation, const std::string& value) {
    if (ObjectOrIntegerBasedValue* entry = FindPlain(relation))
        entry->text = value;
    else
        AddPlain({IntfPtr<IQ4X_Property>(relation), 0, value});
}

// A null value is stored like any other: the entry stays, and GetInterfaceBasedValue then answers
// true with null.
void TQ4X_Object::SetInterfaceBasedValue(IQ4X_Property* relation, IntfPtr<IInterface> value) {
    QS_ASSERT(relation, kUnit);
    for (InterfaceBasedValue& entry : interfaceValues_)
        if (entry.relation->GetId() == relation->GetId()) {
            entry.value = std::move(value);
            return;
        }
    // Most objects hold two or more (their owner and a list or a partner):
    // room for two at once spares growing from one.
    if (interfaceValues_.empty()) interfaceValues_.reserve(2);
    interfaceValues_.push_back({IntfPtr<IQ4X_Property>(relation), std::move(value)});
}

void TQ4X_Object::RemoveValues() {
    // By index: a relation may add entries to this object while it works.
    for (size_t i = 0; i < interfaceValues_.size(); ++i) {
        const IntfPtr<IQ4X_Property> relation = interfaceValues_[i].relation;
        if (!relation) continue;
        const IntfPtr<IQ4X_InterfaceBasedRelation_Internal> internal =
            Supports<IQ4X_InterfaceBasedRelation_Internal>(relation.get());
        QS_ASSERT(internal, kUnit);
        // A local copy, because the relation may add entries during the call and so move the
        // vector's storage; a reference into the entry could then dangle.
        IntfPtr<IInterface> value = interfaceValues_[i].value;
        internal->RemoveInterfaceBasedValue(this, value);
        // Looked up again by index for the same reason. The entry itself stays, emptied, so the
        // indexes of the others do not shift under the loop.
        interfaceValues_[i].value.reset();
    }
    for (size_t i = 0; i < plainValues_.size(); ++i) {
        const IntfPtr<IQ4X_Property> relation = plainValues_[i].relation;
        // Integer values refer to nothing outside the object, so only text entries go to their
        // relation.
        if (!relation || relation->GetValueKind() != kObjectBasedValue) continue;
        const IntfPtr<IQ4X_ObjectBasedRelation_Internal> internal =
            Supports<IQ4X_ObjectBasedRelation_Internal>(relation.get());
        QS_ASSERT(internal, kUnit);
        internal->RemoveObjectBasedValue(this, plainValues_[i].text);
    }
}

void TQ4X_Object::Delete() {
    // Makes nested calls harmless: if removing a relation's value leads back to this object, the
    // second Delete returns here at once.
    if (deletionState_ == kObjectDeleted || deletionState_ == kObjectBeingDeleted) return;
    QS_ASSERT(deletionState_ == kObjectLive, kUnit);
    const IntfPtr<IQ4X_Object> self(this);  // the chain may hold the last reference
    deletionState_ = kObjectBeingDeleted;
    // Runs when Delete is left, normally or by an exception from RemoveValues, so the object
    // leaves the chain either way. Being declared after self, it is destroyed first, while self
    // still keeps the object alive. Its catch matters because an exception escaping a destructor
    // would end the program.
    struct Finish {
        TQ4X_Object& object;
        ~Finish() {
            object.deletionState_ = kObjectDeleted;
            try {
                object.type_->RemoveInstance(&object);
            } catch (const std::exception&) {
                // The chain's own check failed; nothing more can be undone here.
            }
        }
    } finish{*this};
    RemoveValues();
}

IntfPtr<IOCLType> TQ4X_Object::GetType() { return Supports<IOCLType>(type_.get()); }

IntfPtr<IOCLValue> TQ4X_Object::IsEqualTo(IOCLValue*) {
    throw Exception("Not implemented yet: TQ4X_Object.IsEqualTo");
}

IntfPtr<IOCLValue> TQ4X_Object::IsNotEqualTo(IOCLValue*) {
    throw Exception("Not implemented yet: TQ4X_Object.IsNotEqualTo");
}

}  // namespace vessaro
