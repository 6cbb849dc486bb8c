/*
 * Pairs strings with counted interfaces in two ways. The insertion-ordered list keeps two parallel
 * containers, so adding, deleting and clearing must change both. The sorted list hangs a holder on
 * each string's object slot instead, so that sorting the strings carries the interfaces along;
 * adds and text changes only set a flag, and the next read by index or string sorts first.
 */
#include "foundation/base/interface_strings.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1InterfaceStrings";
}

// --- TqsInterfaceStringlist

IntfPtr<IInterface> TqsInterfaceStringlist::GetInterface(int index) {
    strings_[index];  // bounds check
    return interfaces_[static_cast<size_t>(index)];
}

void TqsInterfaceStringlist::SetInterface(int index, IntfPtr<IInterface> item) {
    strings_[index];
    interfaces_[static_cast<size_t>(index)] = std::move(item);
}

std::string TqsInterfaceStringlist::GetString(int index) { return strings_[index]; }

void TqsInterfaceStringlist::SetString(int index, const std::string& text) { strings_.SetString(index, text); }

int TqsInterfaceStringlist::Count() {
    QS_ASSERT(static_cast<size_t>(strings_.Count()) == interfaces_.size(), kUnit);
    return strings_.Count();
}

int TqsInterfaceStringlist::AddWithInterface(const std::string& text, IntfPtr<IInterface> item) {
    interfaces_.push_back(std::move(item));
    return strings_.Add(text);
}

int TqsInterfaceStringlist::Add(const std::string& text) { return AddWithInterface(text, nullptr); }

void TqsInterfaceStringlist::Delete(int index) {
    strings_.Delete(index);
    interfaces_.erase(interfaces_.begin() + index);
}

void TqsInterfaceStringlist::Clear() {
    strings_.Clear();
    interfaces_.clear();
}

int TqsInterfaceStringlist::IndexOf(const std::string& text) { return strings_.IndexOf(text); }

IntfPtr<IInterface> TqsInterfaceStringlist::InterfaceOf(const std::string& text) {
    const int index = IndexOf(text);
    return index < 0 ? nullptr : interfaces_[static_cast<size_t>(index)];
}

// --- TqsSortedInterfaceStrings

TqsSortedInterfaceStrings::TqsSortedInterfaceStrings() { strings_.SetDuplicates(TDuplicates::Accept); }

void TqsSortedInterfaceStrings::SortIfNeeded() {
    if (!needsSorting_) return;
    strings_.Sort();
    needsSorting_ = false;
}

void TqsSortedInterfaceStrings::Sort() { SortIfNeeded(); }

IntfPtr<IInterface> TqsSortedInterfaceStrings::GetInterface(int index) {
    SortIfNeeded();
    // The cast holds because AddWithInterface is the only place that fills the slots, and it puts
    // a Holder there.
    return static_cast<Holder*>(strings_.Objects(index))->item;
}

void TqsSortedInterfaceStrings::SetInterface(int index, IntfPtr<IInterface> item) {
    SortIfNeeded();
    static_cast<Holder*>(strings_.Objects(index))->item = std::move(item);
}

std::string TqsSortedInterfaceStrings::GetString(int index) {
    SortIfNeeded();
    return strings_[index];
}

void TqsSortedInterfaceStrings::SetString(int index, const std::string& text) {
    // Sorted first, so that index means the position a reader sees; the new text may break that
    // order, hence the flag afterwards.
    SortIfNeeded();
    strings_.SetString(index, text);
    needsSorting_ = true;
}

int TqsSortedInterfaceStrings::Count() {
    // Only the sizes agree: keepAlive_ stays in order of adding, so its positions say nothing
    // about the strings.
    QS_ASSERT(static_cast<size_t>(strings_.Count()) == keepAlive_.size(), kUnit);
    return strings_.Count();
}

int TqsSortedInterfaceStrings::AddWithInterface(const std::string& text, IntfPtr<IInterface> item) {
    // The slot gets a raw pointer, which stays valid when the vector grows because the holder is a
    // heap object of its own.
    keepAlive_.push_back(std::make_unique<Holder>(std::move(item)));
    const int index = strings_.Add(text, keepAlive_.back().get());
    needsSorting_ = true;
    // This position dates from before the pending sort, so a later read may find the entry
    // elsewhere.
    return index;
}

void TqsSortedInterfaceStrings::Clear() {
    strings_.Clear();
    keepAlive_.clear();
    needsSorting_ = false;
}

int TqsSortedInterfaceStrings::IndexOf(const std::string& text) {
    SortIfNeeded();
    int index = 0;
    return strings_.Find(text, index) ? index : -1;
}

IntfPtr<IInterface> TqsSortedInterfaceStrings::InterfaceOf(const std::string& text) {
    // IndexOf has already sorted, so the index fits the slots read here.
    const int index = IndexOf(text);
    return index < 0 ? nullptr : static_cast<Holder*>(strings_.Objects(index))->item;
}

}  // namespace vessaro
