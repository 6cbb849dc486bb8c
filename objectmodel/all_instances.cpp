/*
 * Presents an object type's instances as an OCL set by passing each question on to the type, so no
 * element is stored here. The constructor needs a non-null type, from which it also has the OCL
 * factory make the matching set type.
 */
#include "objectmodel/all_instances.h"

#include "foundation/base/errors.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

TQ4X_ObjectType_OCLSetWrapper::TQ4X_ObjectType_OCLSetWrapper(IntfPtr<IQ4X_ObjectType> type) : type_(std::move(type)) {
    QS_ASSERT(type_, "Q4X_ObjectModel_AllInstances_Imp");
    setType_ = GetOCLTypeFactory()->CreateSetType(Supports<IOCLType>(type_.get()));
}

std::string TQ4X_ObjectType_OCLSetWrapper::AsString() { return OCLCollectionText(this); }

IntfPtr<IOCLValue> TQ4X_ObjectType_OCLSetWrapper::IsEqualTo(IOCLValue*) {
    throw Exception("Not implemented yet: TQ4X_ObjectType_OCLSetWrapper.IsEqualTo");
}

IntfPtr<IOCLValue> TQ4X_ObjectType_OCLSetWrapper::IsNotEqualTo(IOCLValue*) {
    throw Exception("Not implemented yet: TQ4X_ObjectType_OCLSetWrapper.IsNotEqualTo");
}

IntfPtr<IOCLEnumerator> TQ4X_ObjectType_OCLSetWrapper::GetEnumerator() {
    // Passes the same true as GetCount, so that both cover the same instances.
    return IntfPtr<IOCLEnumerator>(type_->GetInstanceEnumerator(true).get());
}

}  // namespace vessaro
