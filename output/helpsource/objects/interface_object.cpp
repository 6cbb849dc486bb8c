// The "Interface" object: its current interface and symbol.

#include "output/helpsource/objects/interface_object.h"

#include "output/helpsource/objects/declaration_links.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

TQ4R_TemplatoObject_Interface::TQ4R_TemplatoObject_Interface() { SortMembers(); }

void TQ4R_TemplatoObject_Interface::SetInterface(TOPascal_Interface* interfaceItem) {
    SetClassOrInterface(interfaceItem);
}

TOPascal_Interface* TQ4R_TemplatoObject_Interface::GetInterface() const {
    return static_cast<TOPascal_Interface*>(GetClassOrInterface());
}

std::string TQ4R_TemplatoObject_Interface::GetTopicID() {
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsInterface(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_Interface::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsInterface(GetUnitName(), GetName()); });
}

}  // namespace vessaro
