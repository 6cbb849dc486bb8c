#pragma once
// Freeing lists of owned objects, and the pool of reusable string lists.
// Every routine ignores a null list.

#include <memory>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TStringList;

// A list of objects whose owner frees them with the routines below.
using TObjectList = std::vector<TObject*>;

// Frees every item, then empties the list.
void FreeObjectsAndClearList(TObjectList* list);
inline void ClearOwnedList(TObjectList* list) { FreeObjectsAndClearList(list); }
inline void ClearOwnedObjects(TObjectList* list) { FreeObjectsAndClearList(list); }
// Frees every item, then the list; the variable is left null.
void FreeObjectsAndList(TObjectList*& list);
inline void FreeOwnedList(TObjectList*& list) { FreeObjectsAndList(list); }

// Frees every string's object, then empties the list.
void FreeObjectsAndClearStrings(TStringList* list);
inline void ClearOwnedStrings(TStringList* list) { FreeObjectsAndClearStrings(list); }
inline void ClearOwnedStringObjects(TStringList* list) { FreeObjectsAndClearStrings(list); }
// Frees every string's object, then the list; the variable is left null.
void FreeObjectsAndStrings(TStringList*& list);
inline void FreeStringListAndObjects(TStringList*& list) { FreeObjectsAndStrings(list); }
inline void FreeOwnedStrings(TStringList*& list) { FreeObjectsAndStrings(list); }
// Frees every string's object and sets it to null; the strings stay.
void FreeStringObjects(TStringList* list);

// Pool of idle string lists. Callers empty a list (freeing its objects)
// before they recycle it.
class TL1StringListRecycler {
public:
    TL1StringListRecycler();
    ~TL1StringListRecycler();
    // The most recently recycled list, or a new empty one. The caller owns it
    // until it recycles it.
    TStringList* Acquire();
    void Recycle(TStringList* list);
    int IdleCount() const { return static_cast<int>(idle_.size()); }

private:
    std::vector<std::unique_ptr<TStringList>> idle_;
};

TL1StringListRecycler& StringListRecycler();

}  // namespace vessaro
