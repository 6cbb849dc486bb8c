// Category entries and their groups by kind.

#include "output/categories/category_entries.h"

#include "foundation/base/errors.h"
#include "output/categories/category_system.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_Categories_Imp";

// Grouping and kind comparison both read the kind through here, so an entry must have its symbol
// set before either is used.
std::uint8_t KindOf(IqsCategoryEntry& entry) {
    const TqsSymbolName* symbol = entry.GetSymbol();
    QS_ASSERT(symbol != nullptr, kUnit);
    return static_cast<std::uint8_t>(symbol->Kind);
}

}  // namespace

// Constructor and destructor are defined here, where symbol_name.h is included, because deleting
// the owned symbol needs its complete type.
TqsCategoryEntry::TqsCategoryEntry() = default;
TqsCategoryEntry::~TqsCategoryEntry() = default;

// Takes ownership and destroys the previous symbol, so pointers from an earlier GetSymbol call
// become invalid.
void TqsCategoryEntry::SetSymbol(std::unique_ptr<TqsSymbolName> symbol) { symbol_ = std::move(symbol); }

// Returns the new entry's index; the same entry can be added twice.
int TqsCategoryEntries::Add(IqsCategoryEntry* entry) {
    QS_ASSERT(entry != nullptr, kUnit);
    entries_.emplace_back(entry);
    return GetCount() - 1;
}

IntfPtr<IqsCategoryEntry> TqsCategoryEntries::GetEntry(int index) {
    QS_ASSERT(index >= 0 && index < GetCount(), kUnit);
    return entries_[static_cast<size_t>(index)];
}

// Compares each kind with the first and stops at the first difference: kinds 3, 3, 5 give true at
// the third entry. An empty list is not mixed, and must be ruled out before front() is used.
bool TqsCategoryEntries::HasMixedKinds() {
    if (entries_.empty()) return false;
    const std::uint8_t first = KindOf(*entries_.front());
    for (const IntfPtr<IqsCategoryEntry>& entry : entries_)
        if (KindOf(*entry) != first) return true;
    return false;
}

TqsCategoryEntryGroup::TqsCategoryEntryGroup(TqsCategorySystem* system, std::uint8_t kind)
    : system_(system), kind_(kind), entries_(new TqsCategoryEntries) {
    QS_ASSERT(system_ != nullptr, kUnit);
}

std::string TqsCategoryEntryGroup::GetCaption() { return system_->GetPluralCaptionFor(kind_); }

TqsCategoryEntryGroups::TqsCategoryEntryGroups(TqsCategorySystem* system) : system_(system) {
    QS_ASSERT(system_ != nullptr, kUnit);
}

// Sorts the category's own entries into groups by kind, leaving subcategories out. Groups stand in
// the order their kinds first appear: kinds 5, 2, 5 give group 5 with two entries, then group 2
// with one. Repeated calls add to the existing groups until Clear, so several categories can be
// merged.
void TqsCategoryEntryGroups::AddCategoryEntries(IqsCategory* category) {
    QS_ASSERT(category != nullptr, kUnit);
    const IntfPtr<IqsCategoryEntries> entries = category->GetEntries();
    for (int i = 0; i < entries->GetCount(); ++i) {
        const IntfPtr<IqsCategoryEntry> entry = entries->GetEntry(i);
        const std::uint8_t kind = KindOf(*entry);
        IntfPtr<IqsCategoryEntryGroup> group;
        for (const IntfPtr<IqsCategoryEntryGroup>& candidate : groups_)
            if (candidate->GetKind() == kind) {
                group = candidate;
                break;
            }
        if (!group) {
            group = IntfPtr<IqsCategoryEntryGroup>(new TqsCategoryEntryGroup(system_, kind));
            groups_.push_back(group);
        }
        // The group refers to the same entry object as the category, not a copy.
        group->GetEntries()->Add(entry.get());
    }
}

IntfPtr<IqsCategoryEntryGroup> TqsCategoryEntryGroups::GetGroup(int index) {
    QS_ASSERT(index >= 0 && index < GetCount(), kUnit);
    return groups_[static_cast<size_t>(index)];
}

}  // namespace vessaro
