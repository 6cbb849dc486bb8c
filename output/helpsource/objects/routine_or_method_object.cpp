// The queries of one routine or method overload.

#include "output/helpsource/objects/routine_or_method_object.h"

#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

TQ4R_TemplatoObject_RoutineOrMethod::TQ4R_TemplatoObject_RoutineOrMethod() {
    using Kind = TOPascal_RoutineKind;
    RegisterTextQuery("Type", [this] {
        if (routineOrMethod_) Output(GetRoutineKindText(static_cast<std::uint8_t>(routineOrMethod_->Kind)));
    });
    RegisterTextQuery("Parameters", [this] {
        if (routineOrMethod_ && !routineOrMethod_->Parameters.empty()) Output("(" + routineOrMethod_->Parameters + ")");
    });
    RegisterTextQuery("ResultType", [this] {
        if (routineOrMethod_) Output(routineOrMethod_->ResultType);
    });
    RegisterTextQuery("Implementation", [this] { Output(GetImplementation()); });
    RegisterTextQuery("Index", [this] {
        if (routineOrMethod_) Output(std::to_string(routineOrMethod_->OverloadIndex));
    });
    RegisterBooleanQuery("IsFunction", [this] {
        return routineOrMethod_ &&
               (routineOrMethod_->Kind == Kind::Function || routineOrMethod_->Kind == Kind::ClassFunction);
    });
    RegisterBooleanQuery("HasImplementation", [this] { return !GetImplementation().empty(); });
    SortMembers();
}

void TQ4R_TemplatoObject_RoutineOrMethod::SetRoutineOrMethod(TOPascal_RoutineOrMethod* routineOrMethod) {
    routineOrMethod_ = routineOrMethod;
    SetDocObject(routineOrMethod);
}

std::string TQ4R_TemplatoObject_RoutineOrMethod::GetImplementation() const {
    return routineOrMethod_ ? routineOrMethod_->Body : std::string();
}

}  // namespace vessaro
