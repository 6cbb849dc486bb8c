/*
 * Keeps strings in the order they were added, duplicates included, and sends lookup and removal
 * alike through IndexOf, so that both follow the same case rule.
 */
#include "framework/components/q4x_strings.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_Basis_Imp";
}

std::string TQ4XStrings::GetString(int index) {
    if (index < 0 || index >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return strings_[static_cast<size_t>(index)];
}

int TQ4XStrings::Add(const std::string& text) {
    strings_.push_back(text);
    return GetCount() - 1;
}

void TQ4XStrings::AddFromStrings(const TStringList* strings) {
    QS_ASSERT(strings, kUnit);
    for (const auto& item : strings->Items()) strings_.push_back(item.text);
}

void TQ4XStrings::AddStrings(IQ4XStrings* other) {
    QS_ASSERT(other, kUnit);
    // The count is taken before the loop, so a list added to itself doubles once instead of
    // growing without end.
    const int count = other->GetCount();
    for (int i = 0; i < count; ++i) strings_.push_back(other->GetString(i));
}

void TQ4XStrings::AppendToStrings(TStringList* strings) {
    QS_ASSERT(strings, kUnit);
    for (const std::string& s : strings_) strings->Add(s);
}

// Scans from the front, so the first of several equal entries wins; with the default setting "ABC"
// finds "abc".
int TQ4XStrings::IndexOf(const std::string& text) const {
    for (size_t i = 0; i < strings_.size(); ++i)
        if (caseSensitive_ ? strings_[i] == text : EqualText(strings_[i], text)) return static_cast<int>(i);
    return -1;
}

int TQ4XStrings::Remove(const std::string& text) {
    const int index = IndexOf(text);
    // Later entries move down by one, and a second equal entry stays in the list.
    if (index >= 0) strings_.erase(strings_.begin() + index);
    return index;
}

}  // namespace vessaro
