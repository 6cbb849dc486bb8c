/*
 * Keeps strings with their objects and interfaces in one vector, searched by halving when sorted
 * and from the front otherwise. Add, Find and Sort all order by Compare, so the sorted flag holds
 * only while the items follow the current case setting. Calls that would place a string at a
 * chosen index are therefore refused on a sorted list.
 */
#include "foundation/base/string_list.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {
[[noreturn]] void IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

const TStringList::Item& TStringList::Get(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[static_cast<size_t>(index)];
}

TStringList::Item& TStringList::GetMutable(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[static_cast<size_t>(index)];
}

int TStringList::Compare(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::SetString(int index, std::string text) {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
    GetMutable(index).text = std::move(text);
}

// Duplicates are looked for only in a sorted list; an unsorted one takes every string. When a
// duplicate is ignored, the object passed in is not stored and stays with the caller.
int TStringList::Add(std::string text, TObject* object) {
    if (!sorted_) {
        items_.push_back({std::move(text), object, nullptr});
        return Count() - 1;
    }
    int index = 0;
    if (Find(text, index)) {
        if (duplicates_ == TDuplicates::Ignore) return index;
        if (duplicates_ == TDuplicates::Error) throw EListError("String list does not allow duplicates");
    }
    // Find left the insertion place in index; with Accept that is before the strings equal to this
    // one.
    items_.insert(items_.begin() + index, Item{std::move(text), object, nullptr});
    return index;
}

void TStringList::Insert(int index, std::string text, TObject* object) {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count()) IndexError(index);
    items_.insert(items_.begin() + index, Item{std::move(text), object, nullptr});
}

void TStringList::Delete(int index) {
    // Called only for its range check, which raises before erase could get a bad position.
    Get(index);
    items_.erase(items_.begin() + index);
}

// Copies the items but not the source's sorted, case and duplicates settings. Both lists then
// point to the same objects, so only one of them may free these.
void TStringList::Assign(const TStringList& source) {
    if (&source != this) items_ = source.items_;
    if (sorted_) Sort();
}

// Needs items already in Compare order; on an unsorted list the result means nothing.
bool TStringList::Find(std::string_view text, int& index) const {
    int low = 0, high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = Compare(items_[static_cast<size_t>(mid)].text, text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                // Setting low to mid ends the search at this match. With Accept it goes on to the
                // left for the first equal string: in a, b, b, c a search for b meets index 1,
                // then a at 0, and ends with index 1.
                if (duplicates_ != TDuplicates::Accept) low = mid;
            }
        }
    }
    index = low;
    return found;
}

int TStringList::IndexOf(std::string_view text) const {
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    // Texts of other lengths never compare equal, with or without case: a
    // long unsorted list (a unit's routines while it is parsed) is mostly
    // passed over on the length alone.
    for (int i = 0; i < Count(); ++i) {
        const std::string& item = items_[static_cast<size_t>(i)].text;
        if (item.size() == text.size() && Compare(item, text) == 0) return i;
    }
    return -1;
}

// A null object finds the first string that has none.
int TStringList::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].object == object) return i;
    return -1;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}

void TStringList::Sort() {
    // Stable, so strings that compare equal keep their order, and with it that of their objects.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

void TStringList::SetCaseSensitive(bool value) {
    if (value == caseSensitive_) return;
    caseSensitive_ = value;
    // The old order need not hold under the new comparison, and Find would miss strings.
    if (sorted_) Sort();
}

void TStringList::SetCapacity(int capacity) {
    if (capacity > 0) items_.reserve(static_cast<size_t>(capacity));
}

std::string TStringList::Text() const {
    // Sized once: a generated file's lines join into megabytes, which grown
    // step by step were copied and faulted in again and again.
    size_t size = 0;
    // The 2 is for the CR LF after each string, the last one included.
    for (const Item& item : items_) size += item.text.size() + 2;
    std::string result;
    result.reserve(size);
    for (const Item& item : items_) {
        result += item.text;
        result += "\r\n";
    }
    return result;
}

// Lines go through Add, so a sorted list orders them and applies its duplicates setting. The text
// must not point into this list's own strings, which are cleared first.
void TStringList::SetText(std::string_view text) {
    items_.clear();
    size_t start = 0, i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            Add(std::string(text.substr(start, i - start)));
            // Takes CR LF as one line end; otherwise the LF would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Only a last line without a line end is left here: "a\r\nb" and "a\r\nb\r\n" both give a and
    // b.
    if (start < text.size()) Add(std::string(text.substr(start)));
}

}  // namespace vessaro
