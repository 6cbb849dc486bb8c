/*
 * Creates the model's name lists and supplies the deleter that frees a list together with its
 * objects.
 */
#include "sourceanalysis/model/owned_name_list.h"

#include "foundation/base/owned_lists.h"

namespace vessaro {

void TOwnedNameListDeleter::operator()(TStringList* list) const {
    TStringList* owned = list;
    FreeObjectsAndStrings(owned);
}

TOwnedNameList NewOwnedNameList() { return TOwnedNameList(new TStringList()); }

}  // namespace vessaro
