// The "Class" object: its current class and symbol.

#include "output/helpsource/objects/class_object.h"

#include "output/helpsource/objects/declaration_links.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

TQ4R_TemplatoObject_Class::TQ4R_TemplatoObject_Class() { SortMembers(); }

void TQ4R_TemplatoObject_Class::SetClass(TOPascal_Class* classItem) { SetClassOrInterface(classItem); }

TOPascal_Class* TQ4R_TemplatoObject_Class::GetClass() const {
    return static_cast<TOPascal_Class*>(GetClassOrInterface());
}

std::string TQ4R_TemplatoObject_Class::GetTopicID() {
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsClass(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_Class::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsClass(GetUnitName(), GetName()); });
}

}  // namespace vessaro
