/*
 * Lists a container's child elements of one name under two keys, Name alone and Name with Params,
 * and answers look-ups with the element itself. CollectAndMarkItems fills both lists in a single
 * pass and has to run before a look-up can find anything; each run replaces what the previous one
 * collected.
 */
#include "sourceanalysis/unitdocs/unit_doc_routine_update_helper.h"

#include "foundation/documents/document_element.h"

namespace vessaro {

namespace {
TSGML_element* ElementAt(const TStringList& list, int index) {
    return index >= 0 ? static_cast<TSGML_element*>(list.Objects(index)) : nullptr;
}
}  // namespace

void TqsVessaroDocFileUpdater_RoutineAndMethodUpdateHelper::CollectAndMarkItems(TSGML_element& container,
                                                                               const std::string& itemName) {
    container_ = &container;
    itemName_ = itemName;
    byName_.Clear();
    byKey_.Clear();
    container.IterateSubElementsNamed(itemName, [this](TSGML_element* item, bool&) {
        const std::string name = item->GetAttributeValueNoDefaultQuiet("Name");
        byName_.Add(name, item);
        // Name "Foo" with Params "Integer" is filed as "Foo#Integer", so overloads that share an
        // entry name in byName_ stay distinguishable here.
        byKey_.Add(Key(name, item->GetAttributeValueNoDefaultQuiet("Params")), item);
        item->SetAttributeValue("Exists", "false");
    });
}

TSGML_element* TqsVessaroDocFileUpdater_RoutineAndMethodUpdateHelper::FindByKey(const std::string& name,
                                                                                const std::string& params) const {
    return ElementAt(byKey_, byKey_.IndexOf(Key(name, params)));
}

TSGML_element* TqsVessaroDocFileUpdater_RoutineAndMethodUpdateHelper::FindByName(const std::string& name) const {
    return ElementAt(byName_, byName_.IndexOf(name));
}

}  // namespace vessaro
