#pragma once
// Routines on string lists. Routines that look strings up in a "sorted list"
// use the list's binary search, so the list must be sorted by its own order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/string_list.h"

namespace vessaro {

// Splits at every separator, skipping empty pieces (a piece of blanks that
// trimming empties is kept as ""); returns the list's count.
int SplitString(std::string_view text, char separator, bool trim, TStringList* list);
std::string JoinStrings(const TStringList* list, std::string_view separator);
std::unique_ptr<TStringList> StringArrayToList(const std::vector<std::string>& strings);
std::unique_ptr<TStringList> MakeStringList(const std::vector<std::string>& strings);
std::unique_ptr<TStringList> MakeSortedStringList(const std::vector<std::string>& strings);

// extension includes its dot.
void ChangeFileExts(TStringList* list, std::string_view extension);
void AddTrailingBackslashToAll(TStringList* list);

// Deletes from sortedList every string of strings it holds (freeing its
// object first when asked); returns the number deleted.
int RemoveStringsFromSortedList(TStringList* sortedList, const TStringList* strings, bool freeObjects);
bool RemoveStringFromSortedList(TStringList* sortedList, std::string_view text, bool freeObject);
// Adds every name whose file does not exist, with its object, to target.
int CollectMissingFiles(const TStringList* fileNames, TStringList* target);
// base, or base followed by the first number 1..9999 that makes it new.
std::string MakeUniqueName(const TStringList* sortedList, std::string_view base);
// Adds the source strings the target lacks, with their objects, then sorts
// the target; returns the number added.
int MergeStringLists(TStringList* sortedTarget, const TStringList* source);
// Pads the list with empty strings up to count; true when it grew.
bool EnsureStringListCount(TStringList* list, int count);
bool StringListContains(const TStringList* sortedList, std::string_view text);
TObject* FindObjectByName(const TStringList* sortedList, std::string_view text);
// Creates the list when it is nullptr (the caller owns it), then gives it the
// source's strings, or clears it when source is nullptr.
TStringList* AssignOrCreateStringList(TStringList* list, const TStringList* source);

}  // namespace vessaro
