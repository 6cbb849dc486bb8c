#pragma once
// Name lists of the semantic model that own the objects hung on their
// strings. Names compare without regard to case; the lists are not sorted
// by themselves: the model sorts them where it has to.

#include <memory>

#include "foundation/base/string_list.h"

namespace vessaro {

struct TOwnedNameListDeleter {
    void operator()(TStringList* list) const;
};

// Freeing the list frees its objects.
using TOwnedNameList = std::unique_ptr<TStringList, TOwnedNameListDeleter>;

TOwnedNameList NewOwnedNameList();

// The object at the index, as the type the list holds.
template <class T>
T* ItemAt(const TStringList& list, int index) {
    return static_cast<T*>(list.Objects(index));
}

inline int ListCount(const TStringList* list) { return list ? list->Count() : 0; }

inline void SortList(TStringList* list) {
    if (list) list->Sort();
}

// Calls visit with each object of a list that may be absent.
template <class T, class Visit>
void ForEach(const TStringList* list, Visit visit) {
    for (int i = 0; i < ListCount(list); ++i) visit(*ItemAt<T>(*list, i));
}

template <class T, class Predicate>
bool AnyOf(const TStringList* list, Predicate predicate) {
    for (int i = 0; i < ListCount(list); ++i)
        if (predicate(*ItemAt<T>(*list, i))) return true;
    return false;
}

}  // namespace vessaro
