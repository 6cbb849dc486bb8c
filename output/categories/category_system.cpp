// The category system: captions, creating and finding categories, entries.

#include "output/categories/category_system.h"

#include "foundation/base/errors.h"
#include "output/categories/categories.h"
#include "output/categories/category_entries.h"

namespace vessaro {

// Maps symbol kinds to captions and keeps one build's categories in two views that share the same
// objects: the tree under the root and the flat list that name searches use. CreateCategory enters
// a category in both, so a search finds it at whatever depth it sits. Clear replaces both views,
// and the constructor relies on it to set them up.
std::string CategoryPluralCaption(std::uint8_t symbolKind) {
    // The kind is the index, so the order is fixed: 12 gives "Variables", 18 the last caption,
    // "Columns", and 19 raises.
    static const char* const kCaptions[] = {
        "Units",      "Classes",    "Interfaces", "Types",     "Types",          "Routines",   "Properties",
        "Methods",    "Events",     "Properties", "Methods",   "Events",         "Variables",  "Constants",
        "Resourcestrings", "Categories", "Database Schemas", "Tables", "Columns"};
    if (symbolKind >= std::size(kCaptions))
        RaiseAssertionFailed("L1Vessaro_Categories_Imp", __LINE__, "GetPluralCaptionFor, unknown symbol type");
    return kCaptions[symbolKind];
}

TqsCategorySystem::TqsCategorySystem() { Clear(); }

void TqsCategorySystem::Clear() {
    root_ = IntfPtr<IqsCategory>(new TqsCategory(this, ""));
    all_ = IntfPtr<IqsCategories>(new TqsCategories(this));
}

IntfPtr<IqsCategory> TqsCategorySystem::CreateCategory(IqsCategory* parent, const std::string& name) {
    const IntfPtr<IqsCategory> category(new TqsCategory(this, name));
    all_->Add(category.get());
    (parent ? parent : root_.get())->GetSubCategories()->Add(category.get());
    return category;
}

std::string TqsCategorySystem::GetCategoryTitle(std::string_view name) {
    const IntfPtr<IqsCategory> category = all_->FindCategory(name);
    return category ? category->GetTitle() : std::string();
}

bool TqsCategorySystem::HasEntries() {
    // Clear does not put the root into the flat list, so entries added to the root itself do not
    // count here.
    for (int i = 0; i < all_->GetCount(); ++i)
        if (all_->GetCategory(i)->GetEntries()->GetCount() > 0) return true;
    return false;
}

IntfPtr<IqsCategoryEntryGroups> TqsCategorySystem::CreateEntryGroups() {
    return IntfPtr<IqsCategoryEntryGroups>(new TqsCategoryEntryGroups(this));
}

IntfPtr<IqsCategory> TqsCategorySystem::FindOrCreateCategory(const std::string& name) {
    if (IntfPtr<IqsCategory> found = all_->FindCategory(name)) return found;
    return CreateCategory(nullptr, name);
}

IntfPtr<IqsCategoryEntry> TqsCategorySystem::CreateEntry() { return IntfPtr<IqsCategoryEntry>(new TqsCategoryEntry); }

}  // namespace vessaro
