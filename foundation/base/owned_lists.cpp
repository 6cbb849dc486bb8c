/*
 * Frees owned objects through raw pointers held in lists, and keeps a last-in, first-out pool of
 * idle string lists.
 */
#include "foundation/base/owned_lists.h"

#include "foundation/base/string_list.h"

namespace vessaro {

void FreeObjectsAndClearList(TObjectList* list) {
    if (!list) return;
    // The slot is nulled before the object's destructor runs, so no freed pointer stays in the
    // list. An object must stand in the list only once, or it is freed twice.
    for (TObject*& item : *list) delete std::exchange(item, nullptr);
    list->clear();
}

void FreeObjectsAndList(TObjectList*& list) {
    FreeObjectsAndClearList(list);
    delete std::exchange(list, nullptr);
}

void FreeStringObjects(TStringList* list) {
    if (!list) return;
    for (TStringList::Item& item : list->Items()) delete std::exchange(item.object, nullptr);
}

void FreeObjectsAndClearStrings(TStringList* list) {
    if (!list) return;
    FreeStringObjects(list);
    list->Clear();
}

void FreeObjectsAndStrings(TStringList*& list) {
    FreeObjectsAndClearStrings(list);
    delete std::exchange(list, nullptr);
}

TL1StringListRecycler::TL1StringListRecycler() = default;
TL1StringListRecycler::~TL1StringListRecycler() = default;

TStringList* TL1StringListRecycler::Acquire() {
    if (idle_.empty()) return new TStringList;
    // release() hands over ownership first, so pop_back destroys only an empty pointer and not the
    // list being returned.
    TStringList* list = idle_.back().release();
    idle_.pop_back();
    return list;
}

void TL1StringListRecycler::Recycle(TStringList* list) {
    if (list) idle_.emplace_back(list);
}

TL1StringListRecycler& StringListRecycler() {
    static TL1StringListRecycler recycler;
    return recycler;
}

}  // namespace vessaro
