/*
 * Steps through the instances of an object type along the chain that links each object to the
 * next. The variant with subtypes takes its list of types once, on construction, and asks each
 * type in turn for an enumerator of its own instances. Both begin before the first instance, so
 * MoveNext must have returned true before the current object is asked for.
 */
#include "objectmodel/instance_enumerators.h"

#include "foundation/base/errors.h"
#include "objectmodel/object_type.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ObjectModel_Imp";
}

TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes::TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes(
    IntfPtr<IQ4X_ObjectType> type)
    : type_(std::move(type)) {
    QS_ASSERT(type_, kUnit);
}

bool TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes::MoveNext() {
    // Null stands for the reset state and for the end alike, which is why a move after the end
    // starts over.
    current_ = current_ ? current_->GetNext() : type_->GetFirstInstance();
    return static_cast<bool>(current_);
}

IntfPtr<IQ4X_Object> TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes::GetCurrentObject() {
    if (!current_) RaiseEnumeratorInResetState("IQ4X_ObjectType enumerator");
    return current_;
}

IntfPtr<IOCLValue> TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes::GetCurrent() {
    return Supports<IOCLValue>(GetCurrentObject().get());
}

TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes::TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes(
    IntfPtr<IQ4X_ObjectType> type) {
    // The closure is offered by the implementing class only, so null or another implementation of
    // the interface fails the assertion.
    auto* internal = dynamic_cast<TQ4X_ObjectType*>(type.get());
    QS_ASSERT(internal, kUnit);
    types_ = internal->SubTypeClosure();
}

bool TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes::MoveNext() {
    // The loop passes over types without instances: if the second of three types is empty, the
    // move after the last instance of the first goes straight to the third.
    while (true) {
        if (current_ && current_->MoveNext()) return true;
        if (position_ + 1 >= static_cast<int>(types_.size())) {
            // The position stays at the size, so a further move returns false again until Reset.
            position_ = static_cast<int>(types_.size());
            current_.reset();
            return false;
        }
        ++position_;
        current_ = types_[static_cast<size_t>(position_)]->GetInstanceEnumerator(false);
    }
}

void TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes::Reset() {
    position_ = -1;
    current_.reset();
}

IntfPtr<IQ4X_Object> TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes::GetCurrentObject() {
    // Position -1 means no move yet, while a missing enumerator at a later position means the end,
    // so each state raises its own error.
    if (position_ < 0) RaiseEnumeratorInResetState("IQ4X_ObjectType (with subtypes) enumerator");
    if (!current_) RaiseEnumeratorAfterEnd("IQ4X_ObjectType (with subtypes) enumerator");
    return current_->GetCurrentObject();
}

IntfPtr<IOCLValue> TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes::GetCurrent() {
    return Supports<IOCLValue>(GetCurrentObject().get());
}

}  // namespace vessaro
