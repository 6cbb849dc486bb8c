// The current class or interface of the "Class" and "Interface" objects.

#include "output/helpsource/objects/class_or_interface_object.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

void TQ4R_TemplatoObject_ClassOrInterface::SetClassOrInterface(TOPascal_ClassOrInterface* classOrInterface) {
    QS_ASSERT(classOrInterface != nullptr, kUnit);
    classOrInterface_ = classOrInterface;
    SetDocObject(classOrInterface);
}

void TQ4R_TemplatoObject_ClassOrInterface::Clear() {
    classOrInterface_ = nullptr;
    SetDocObject(nullptr);
}

std::string TQ4R_TemplatoObject_ClassOrInterface::GetName() const {
    return classOrInterface_ ? classOrInterface_->Name : std::string();
}

std::string TQ4R_TemplatoObject_ClassOrInterface::GetUnitName() const {
    QS_ASSERT(classOrInterface_ != nullptr, kUnit);
    QS_ASSERT(classOrInterface_->Unit != nullptr, kUnit);
    return classOrInterface_->Unit->Name;
}

}  // namespace vessaro
