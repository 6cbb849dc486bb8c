// The "Routine" object: its current overload, name and symbol.

#include "output/helpsource/objects/routine_object.h"

#include "foundation/base/errors.h"
#include "output/helpsource/objects/declaration_links.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Presents one overload of a routine. SetRoutine stores it in the base class, and the name, unit,
// topic ID and URL are derived from it on request. The ID and URL need a current routine, because
// GetUnitName asserts one.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

void TQ4R_TemplatoObject_Routine::SetRoutine(TOPascal_Routine* routine) { SetRoutineOrMethod(routine); }

TOPascal_Routine* TQ4R_TemplatoObject_Routine::GetRoutine() const {
    // The static cast depends on SetRoutine having stored the item.
    return static_cast<TOPascal_Routine*>(GetRoutineOrMethod());
}

std::string TQ4R_TemplatoObject_Routine::GetName() const {
    const TOPascal_Routine* routine = GetRoutine();
    // The group is tested before the name is asked for, so a routine outside a group yields an
    // empty name.
    return routine && routine->Group ? routine->GetRoutineName() : std::string();
}

std::string TQ4R_TemplatoObject_Routine::GetUnitName() const {
    QS_ASSERT(GetRoutine() != nullptr, kUnit);
    return GetRoutine()->GetUnitName();
}

std::string TQ4R_TemplatoObject_Routine::GetTopicID() {
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsRoutine(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_Routine::GetTopicURL() {
    // Must fill the symbol just as GetTopicID does, or link and topic would part.
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsRoutine(GetUnitName(), GetName()); });
}

}  // namespace vessaro
