/*
 * Builds, edits and searches string lists that the caller supplies or receives. Lookups go through
 * the list's Find, either directly or by way of StringListContains, so a list out of order gives
 * wrong answers without an error. Routines that rewrite item texts in place therefore sort a
 * sorted list again afterwards. Objects travel with their strings as plain pointers and are
 * deleted only where a removal is asked to free them. Null lists are asserted against, except in
 * AssignOrCreateStringList, which accepts them.
 */
#include "foundation/files/string_list_routines.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1String";

// Quotes inside the text are doubled: it's becomes 'it''s'.
std::string QuotedStr(std::string_view text) {
    std::string result = "'";
    for (char c : text) {
        if (c == '\'') result += '\'';
        result += c;
    }
    return result + "'";
}

}  // namespace

int SplitString(std::string_view text, char separator, bool trim, TStringList* list) {
    QS_ASSERT(list, kUnit);
    list->Clear();
    auto add = [&](std::string_view piece) { list->Add(trim ? TrimText(piece) : std::string(piece)); };
    size_t start = 0;
    for (size_t n = 0; n < text.size(); ++n) {
        if (text[n] != separator) continue;
        // Emptiness is tested before trimming. With ',' the text ",a,,b" adds "a" at the third
        // character, skips the empty piece after it, and leaves "b" to the check after the loop.
        if (n > start) add(text.substr(start, n - start));
        start = n + 1;
    }
    if (start < text.size()) add(text.substr(start));
    return list->Count();
}

std::string JoinStrings(const TStringList* list, std::string_view separator) {
    QS_ASSERT(list, kUnit);
    std::string result;
    for (int i = 0; i < list->Count(); ++i) {
        // The separator goes in front of every string but the first, so an empty list gives "" and
        // a single string stands alone.
        if (i > 0) result += separator;
        result += (*list)[i];
    }
    return result;
}

std::unique_ptr<TStringList> StringArrayToList(const std::vector<std::string>& strings) {
    auto list = std::make_unique<TStringList>();
    for (const std::string& s : strings) list->Add(s);
    return list;
}

std::unique_ptr<TStringList> MakeStringList(const std::vector<std::string>& strings) {
    return StringArrayToList(strings);
}

std::unique_ptr<TStringList> MakeSortedStringList(const std::vector<std::string>& strings) {
    auto list = StringArrayToList(strings);
    list->SetSorted(true);
    return list;
}

void ChangeFileExts(TStringList* list, std::string_view extension) {
    QS_ASSERT(list, kUnit);
    for (TStringList::Item& item : list->Items()) item.text = ChangeFileExt(item.text, extension);
    // The new texts were written straight into the items, which keeps their old positions; without
    // this sort a later Find could miss strings.
    if (list->Sorted()) list->Sort();
}

void AddTrailingBackslashToAll(TStringList* list) {
    QS_ASSERT(list, kUnit);
    for (TStringList::Item& item : list->Items()) item.text = AddTrailingBackslash(item.text);
    if (list->Sorted()) list->Sort();
}

int RemoveStringsFromSortedList(TStringList* sortedList, const TStringList* strings, bool freeObjects) {
    QS_ASSERT(sortedList && strings, kUnit);
    int removed = 0;
    // Each entry removes at most one match, so a text named twice in strings counts twice only if
    // sortedList held it twice.
    for (int i = 0; i < strings->Count(); ++i)
        if (RemoveStringFromSortedList(sortedList, (*strings)[i], freeObjects)) ++removed;
    return removed;
}

bool RemoveStringFromSortedList(TStringList* sortedList, std::string_view text, bool freeObject) {
    QS_ASSERT(sortedList, kUnit);
    int index = 0;
    if (!sortedList->Find(text, index)) return false;
    if (freeObject) {
        delete sortedList->Objects(index);
        // The slot is emptied before the item goes, so the list never holds a pointer to a freed
        // object.
        sortedList->SetObject(index, nullptr);
    }
    sortedList->Delete(index);
    return true;
}

int CollectMissingFiles(const TStringList* fileNames, TStringList* target) {
    QS_ASSERT(fileNames && target, kUnit);
    int added = 0;
    for (const TStringList::Item& item : fileNames->Items()) {
        if (FileExists(item.text)) continue;
        // Both lists now point to the same object, so only one of them may free it. The lists must
        // differ, since adding changes the items being walked.
        target->Add(item.text, item.object);
        ++added;
    }
    return added;
}

std::string MakeUniqueName(const TStringList* sortedList, std::string_view base) {
    QS_ASSERT(sortedList, kUnit);
    if (!StringListContains(sortedList, base)) return std::string(base);
    // With "Page" and "Page1" taken, n = 1 is refused and "Page2" is returned; when 9999 is taken
    // too, the exception follows.
    for (int n = 1; n <= 9999; ++n) {
        std::string candidate = std::string(base) + std::to_string(n);
        if (!StringListContains(sortedList, candidate)) return candidate;
    }
    throw Exception("Gave up trying to find a unique name based upon " + QuotedStr(base) + " in the list");
}

int MergeStringLists(TStringList* sortedTarget, const TStringList* source) {
    QS_ASSERT(sortedTarget && source, kUnit);
    // Decide for every source string before the target changes.
    std::vector<const TStringList::Item*> missing;
    for (const TStringList::Item& item : source->Items())
        if (!StringListContains(sortedTarget, item.text)) missing.push_back(&item);
    // The pointers stay valid because source is not changed here; merging a list into itself finds
    // nothing missing.
    for (const TStringList::Item* item : missing) sortedTarget->Add(item->text, item->object);
    sortedTarget->Sort();
    return static_cast<int>(missing.size());
}

bool EnsureStringListCount(TStringList* list, int count) {
    QS_ASSERT(list, kUnit);
    if (list->Count() >= count) return false;
    list->SetCapacity(count);
    // Inserted directly: a sorted list would ignore the duplicates, and the
    // empty string sorts first.
    auto& items = list->Items();
    // A list of 3 asked for 5 gets 2 empty items. The early return above keeps this difference
    // positive before the cast to an unsigned type.
    items.insert(list->Sorted() ? items.begin() : items.end(), static_cast<size_t>(count - list->Count()),
                 TStringList::Item{});
    return true;
}

bool StringListContains(const TStringList* sortedList, std::string_view text) {
    QS_ASSERT(sortedList, kUnit);
    int index = 0;
    return sortedList->Find(text, index);
}

TObject* FindObjectByName(const TStringList* sortedList, std::string_view text) {
    QS_ASSERT(sortedList, kUnit);
    int index = 0;
    // A string that is present without an object also gives nullptr; use StringListContains to
    // tell the two cases apart.
    return sortedList->Find(text, index) ? sortedList->Objects(index) : nullptr;
}

TStringList* AssignOrCreateStringList(TStringList* list, const TStringList* source) {
    // A list created here is reachable only through the return value, so the caller must keep it.
    if (!list) list = new TStringList;
    if (source)
        list->Assign(*source);
    else
        list->Clear();
    return list;
}

}  // namespace vessaro
