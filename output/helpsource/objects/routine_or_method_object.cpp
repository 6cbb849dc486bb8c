// The queries of one routine or method overload.

#include "output/helpsource/objects/routine_or_method_object.h"

#include "output/helpsource/body_reads.h"
#include "output/helpsource/objects/unit_object.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"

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

namespace {

// The unit at the root of an object's owners; null outside a unit's tree.
const TOPascal_Unit* OwningUnit(const TqsDocumentedPersistentObject* object) {
    const TqsDocumentedPersistentObject* root = object;
    while (const TqsDocumentedPersistentObject* owner = root->GetOwner()) root = owner;
    return dynamic_cast<const TOPascal_Unit*>(root);
}

}  // namespace

// A build attaches the bodies of one unit at a time, while that unit's topic
// file is written, and other units' topic files may be written at the same
// time on other threads: while a unit's file is written, a routine of
// another unit has no body, as it has none when the files are written one
// after another.
std::string TQ4R_TemplatoObject_RoutineOrMethod::GetImplementation() const {
    if (!routineOrMethod_) return {};
    const TOPascal_Unit* current = HelpSourceEngine().Unit().GetUnit();
    if (current) {
        const TOPascal_Unit* owner = OwningUnit(routineOrMethod_);
        if (owner && owner != current) return {};
    }
    NoteBodyRead(routineOrMethod_);
    return routineOrMethod_->Body;
}

}  // namespace vessaro
