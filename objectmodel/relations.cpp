/*
 * Reads and writes attribute values that live in the objects: a relation passes itself as the key,
 * and the object stores or looks up the string, integer or interface kept under it. The typed
 * getters turn a missing value into an empty result or a default, and the String, Boolean and
 * Integer OCL values are built on those getters, so both views agree. Adding a relation to a type
 * also registers a component for it.
 */
#include "objectmodel/relations.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/host/dialogs.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "objectmodel/object_models.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_Relations_Imp";
// Shared by all relation kinds, so ids follow construction order: the first relation made gets 1,
// the next 2, whatever their types.
std::int32_t nextRelationId = 1;

}  // namespace

TQ4X_Relation_Base::TQ4X_Relation_Base(std::string name, IntfPtr<IQ4X_PropertyType> propertyType, bool cascadeDelete)
    : name_(std::move(name)), id_(nextRelationId++), propertyType_(std::move(propertyType)), cascadeDelete_(cascadeDelete) {}

IntfPtr<IOCLType> TQ4X_Relation_Base::GetOCLType() {
    if (!oclType_) oclType_ = CreateOCLType();
    // Catches an override that returns null, which would otherwise be handed out and asked for
    // again on each call.
    QS_ASSERT(oclType_, kUnit);
    return oclType_;
}

void AddPropertyToType(IQ4X_ObjectType* type, IntfPtr<IQ4X_Property> property) {
    // The registry is checked before the list changes, so a failed assertion leaves no property
    // listed without its component. For Children of type Parent in namespace M, the path is
    // TypePath("M", "Parent") plus "/Properties/Children".
    QS_ASSERT(type && property && TheComponentRegistry(), kUnit);
    type->GetProperties()->Add(property);
    TheComponentRegistry()->FindOrAddComponentByPath(TypePath(type->GetNamespace()->GetName(), type->GetName()) +
                                                     "/Properties/" + property->GetName());
}

// ---- String

std::string TQ4X_Relation_String::GetAsString(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    std::string text;
    object->GetObjectBasedValue(this, text);
    return text;
}

void TQ4X_Relation_String::SetAsString(IQ4X_Object* object, const std::string& text) {
    QS_ASSERT(object, kUnit);
    object->SetObjectBasedValue(this, text);
}

// A string has no links to other objects, so clearing the passed storage is enough and the object
// is not needed.
void TQ4X_Relation_String::RemoveObjectBasedValue(IQ4X_Object*, std::string& value) { value.clear(); }

IntfPtr<IQ4X_Object> TQ4X_Relation_String::FindObjectInEnumerator(IOCLObjectEnumerator* enumerator,
                                                                   const std::string& text) {
    QS_ASSERT(enumerator, kUnit);
    // Starts from the beginning even if the caller has already walked part of the way. Unset
    // values read as empty, so a search for "" finds the first object without a value.
    enumerator->Reset();
    while (enumerator->MoveNext()) {
        IntfPtr<IQ4X_Object> object = enumerator->GetCurrentObject();
        if (AnsiSameText(GetAsString(object.get()), text)) return object;
    }
    return nullptr;
}

IntfPtr<IQ4X_Object> TQ4X_Relation_String::FindObject(IQ4X_ObjectType* type, const std::string& text) {
    QS_ASSERT(type, kUnit);
    return FindObjectInEnumerator(type->GetInstanceEnumerator(true).get(), text);
}

IntfPtr<IOCLType> TQ4X_Relation_String::CreateOCLType() { return GetOCLTypeFactory()->GetStringType(); }

IntfPtr<IOCLValue> TQ4X_Relation_String::GetOCLValue(IQ4X_Object* object) {
    return GetOCLValueFactory()->CreateString(GetAsString(object));
}

// ---- Boolean

bool TQ4X_Relation_Boolean::GetAsBoolean(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    std::int32_t value = 0;
    // The default answers only for an object with no stored value: with a default of true, a
    // stored 0 still reads as false.
    return object->GetIntegerBasedValue(this, value) ? value != 0 : default_;
}

void TQ4X_Relation_Boolean::SetAsBoolean(IQ4X_Object* object, bool value) {
    QS_ASSERT(object, kUnit);
    object->SetIntegerBasedValue(this, value ? -1 : 0);
}

IntfPtr<IOCLType> TQ4X_Relation_Boolean::CreateOCLType() { return GetOCLTypeFactory()->GetBooleanType(); }

IntfPtr<IOCLValue> TQ4X_Relation_Boolean::GetOCLValue(IQ4X_Object* object) {
    return GetOCLValueFactory()->CreateBoolean(GetAsBoolean(object));
}

// ---- Integer

std::int32_t TQ4X_Relation_Integer::GetAsInteger(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    std::int32_t value = 0;
    return object->GetIntegerBasedValue(this, value) ? value : default_;
}

void TQ4X_Relation_Integer::SetAsInteger(IQ4X_Object* object, std::int32_t value) {
    QS_ASSERT(object, kUnit);
    object->SetIntegerBasedValue(this, value);
}

IntfPtr<IOCLType> TQ4X_Relation_Integer::CreateOCLType() { return GetOCLTypeFactory()->GetIntegerType(); }

IntfPtr<IOCLValue> TQ4X_Relation_Integer::GetOCLValue(IQ4X_Object* object) {
    return GetOCLValueFactory()->CreateInteger(GetAsInteger(object));
}

// ---- Interface

IntfPtr<IInterface> TQ4X_Relation_Interface::GetAsInterface(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    IntfPtr<IInterface> value;
    object->GetInterfaceBasedValue(this, value);
    return value;
}

void TQ4X_Relation_Interface::SetAsInterface(IQ4X_Object* object, IntfPtr<IInterface> value) {
    QS_ASSERT(object, kUnit);
    object->SetInterfaceBasedValue(this, std::move(value));
}

void TQ4X_Relation_Interface::RemoveInterfaceBasedValue(IQ4X_Object* object, IntfPtr<IInterface>& value) {
    // Releases the passed reference first, then has the object store null. Unlike in the
    // accessors, the object may be null, and then only the reference is released.
    value.reset();
    if (object) object->SetInterfaceBasedValue(this, nullptr);
}

IntfPtr<IOCLType> TQ4X_Relation_Interface::CreateOCLType() {
    // Control must not come back from this call, as nothing follows to supply a result. GetOCLType
    // therefore keeps nothing for this kind, and each call ends here again.
    ShowNotImplemented("TQ4X_Relation_Interface.CreateOCLType");
}

IntfPtr<IOCLValue> TQ4X_Relation_Interface::GetOCLValue(IQ4X_Object*) {
    ShowNotImplemented("TQ4X_Relation_Interface.GetOCLValue");
}

}  // namespace vessaro
