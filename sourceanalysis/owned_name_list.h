#pragma once
// Name lists of the semantic model that own the objects hung on their
// strings. Names compare without regard to case; the lists are not sorted
// by themselves: the model sorts them where it has to.

#include <memory>

#include "foundation/string_list.h"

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

}  // namespace vessaro
