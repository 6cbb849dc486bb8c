// Categories and lists of categories.

#include "output/categories/categories.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "output/categories/category_entries.h"
#include "output/categories/category_system.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_Categories_Imp";
}

// The name is read once, here, and FindCategory searches that stored copy. Duplicate names are
// accepted.
void TqsCategories::Add(IqsCategory* category) {
    QS_ASSERT(category != nullptr, kUnit);
    items_.emplace_back(category->GetName(), IntfPtr<IqsCategory>(category));
}

IntfPtr<IqsCategory> TqsCategories::GetCategory(int index) {
    QS_ASSERT(index >= 0 && index < GetCount(), kUnit);
    return items_[static_cast<size_t>(index)].second;
}

// Scans in the order of adding and ignores case, so of two categories named "Shapes" and "SHAPES"
// the one added first is found. Returns null when none matches.
IntfPtr<IqsCategory> TqsCategories::FindCategory(std::string_view name) {
    for (const auto& [itemName, category] : items_)
        if (AnsiSameText(itemName, name)) return category;
    return nullptr;
}

TqsCategory::TqsCategory(TqsCategorySystem* system, std::string name)
    : name_(std::move(name)),
      entries_(new TqsCategoryEntries),
      subCategories_(new TqsCategories(system)),
      system_(system) {
    QS_ASSERT(system_ != nullptr, kUnit);
}

// Made on the first request and then kept; this can't go stale because the name has no setter. The
// separate flag means that even an empty key is computed just once.
std::string TqsCategory::GetKey() {
    if (!keyMade_) {
        key_ = MakeCategoryKey(name_);
        keyMade_ = true;
    }
    return key_;
}

// Goes through the system, with this category as the parent, instead of adding to subCategories_
// directly.
IntfPtr<IqsCategory> TqsCategory::CreateSubCategory(const std::string& name) {
    return system_->CreateCategory(this, name);
}

void TqsCategory::AddEntry(IqsCategoryEntry* entry) {
    QS_ASSERT(entry != nullptr, kUnit);
    entries_->Add(entry);
}

bool TqsCategory::HasEntryOfKind(std::uint8_t symbolKind) {
    for (int i = 0; i < entries_->GetCount(); ++i) {
        const TqsSymbolName* symbol = entries_->GetEntry(i)->GetSymbol();
        // Entries without a symbol are passed over here, while HasMixedEntryKinds asserts on them.
        if (symbol && static_cast<std::uint8_t>(symbol->Kind) == symbolKind) return true;
    }
    return false;
}

// Looks for an entry at any depth: a category whose only entry sits two levels down has content,
// while one with just a title and description has none.
bool TqsCategory::HasContent() {
    if (entries_->GetCount() > 0) return true;
    for (int i = 0; i < subCategories_->GetCount(); ++i)
        if (subCategories_->GetCategory(i)->HasContent()) return true;
    return false;
}

bool TqsCategory::HasMixedEntryKinds() { return entries_->HasMixedKinds(); }

}  // namespace vessaro
