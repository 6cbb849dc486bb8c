#pragma once
// Searching the sorted name lists of the semantic model. Every binary search
// of the model is the same bisection: it stops at the first probe that
// equals the sought name, so among several entries of one name the result is
// the one the bisection meets first, not necessarily the first in order.

#include <string>
#include <string_view>

#include "foundation/base/string_list.h"

namespace vessaro {

// Index of an entry of that name (compared as the list compares), -1 when
// there is none. A null list holds nothing.
int BisectNameList(const TStringList* list, std::string_view name);

// True when the sorted list holds the name exactly once. Both neighbours of
// the bisection's hit are looked at, since the hit may be any entry of a run.
bool IsUniqueNameInSortedList(const TStringList* list, std::string_view name);

// Inserts at the sorted place of a sorted list (before entries of the same
// name); returns the index.
int InsertSorted(TStringList& list, std::string name, TObject* object);

// The text without tabs, line feeds, carriage returns and blanks.
std::string RemoveSignatureWhiteSpace(std::string_view text);
// Equal once that white space is removed from both, ignoring case.
bool SameSignatureIgnoringWhiteSpace(std::string_view a, std::string_view b);

}  // namespace vessaro
