// The "Interface" object: its current interface, symbol and relations.

#include "output/helpsource/objects/interface_object.h"

#include "foundation/base/errors.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/objects/declaration_links.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Lets templates ask about one interface at a time. SetInterface hands the item to the base class,
// and the queries and enumerators registered here read it back when a template calls them. The
// enumerators pass over elements that are not included, load name and parity into a name-only
// object of the engine, and then run the item template. Topic ID and URL are both built from the
// same unit name and interface name.
TQ4R_TemplatoObject_Interface::TQ4R_TemplatoObject_Interface() : TQ4R_TemplatoObject_ClassOrInterface(true) {
    // Looks the item up on each call, so members registered once in the constructor follow later
    // SetInterface calls. The cast relies on the stored item being a TOPascal_Interface.
    auto type = [this]() -> const TOPascal_Interface& { return static_cast<const TOPascal_Interface&>(Required()); };
    RegisterBooleanQuery("HasSubInterfaces", [type] { return type().HasIncludedSubInterfaces(); });
    RegisterBooleanQuery("HasDirectImplementations", [type] { return type().HasImplementations(); });
    RegisterEnumerator("EnumDirectSubInterfaces_NameOnly", [this, type](TqsCompiledTemplate& itemTemplate) {
        TqsTemplatoLanguage_NameOnlyObject& receiver = HelpSourceEngine().Members().InterfaceNameOnly();
        int delivered = 0;
        for (int i = 0; i < type().SubInterfaceCount(); ++i) {
            const TOPascal_Interface* subInterface = type().GetSubInterface(i);
            // A missing sub-interface breaks an invariant here, whereas the implementations loop
            // below simply skips a null entry.
            QS_ASSERT(subInterface != nullptr, "L1Vessaro_TemplatoEngine");
            if (!subInterface->IsIncluded()) continue;
            receiver.SetName(subInterface->Name);
            // Parity follows the delivered items, not i: with entries 0 and 2 included and 1
            // excluded, entry 0 gets true and entry 2 gets false.
            receiver.SetIsEven(delivered++ % 2 == 0);
            itemTemplate.Execute();
        }
    });
    RegisterEnumerator("EnumDirectImplementations_NameOnly", [this, type](TqsCompiledTemplate& itemTemplate) {
        TqsTemplatoLanguage_NameOnlyObject& receiver = HelpSourceEngine().Members().ClassNameOnly();
        int delivered = 0;
        for (int i = 0; i < type().ImplementationCount(); ++i) {
            const TOPascal_Class* implementation = type().GetImplementation(i);
            // The null test must stay first, since IsIncluded is called through the pointer.
            if (!implementation || !implementation->IsIncluded()) continue;
            receiver.SetName(implementation->Name);
            receiver.SetIsEven(delivered++ % 2 == 0);
            itemTemplate.Execute();
        }
    });
    SortMembers();
}

void TQ4R_TemplatoObject_Interface::EnumAncestors(TqsCompiledTemplate& itemTemplate) {
    EnumAncestorNames(HelpSourceEngine().Members().InterfaceNameOnly(), itemTemplate);
}

void TQ4R_TemplatoObject_Interface::SetInterface(TOPascal_Interface* interfaceItem) {
    SetClassOrInterface(interfaceItem);
}

TOPascal_Interface* TQ4R_TemplatoObject_Interface::GetInterface() const {
    return static_cast<TOPascal_Interface*>(GetClassOrInterface());
}

std::string TQ4R_TemplatoObject_Interface::GetTopicID() {
    // Uses the same SetAsInterface call as GetTopicURL; change both together so that ID and URL
    // keep naming the same topic.
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsInterface(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_Interface::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsInterface(GetUnitName(), GetName()); });
}

}  // namespace vessaro
