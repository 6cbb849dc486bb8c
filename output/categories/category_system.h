#pragma once
// The category system: the value of the build variable "CategorySystem".

#include "output/categories/category_interfaces.h"

namespace vessaro {

// The fixed plural caption of a symbol kind; an unknown kind is an assertion.
std::string CategoryPluralCaption(std::uint8_t symbolKind);

class TqsCategorySystem : public TInterfacedObject, public IqsCategorySystem {
public:
    // Categories of files nest at most this deep; a deeper file is refused.
    static constexpr int kMaxCategoryDepth = 256;

    TqsCategorySystem();

    std::string GetPluralCaptionFor(std::uint8_t symbolKind) override { return CategoryPluralCaption(symbolKind); }
    IntfPtr<IqsCategory> GetRootCategory() override { return root_; }
    void Clear() override;
    // A file that does not exist gives false; a missing "QSCategoryDoc"
    // schema a user warning and false; categories nested deeper than
    // kMaxCategoryDepth raise, naming the file, before any is made.
    bool LoadFromFile(const std::string& fileName, int unused) override;
    IntfPtr<IqsCategory> CreateCategory(IqsCategory* parent, const std::string& name) override;
    std::string GetCategoryTitle(std::string_view name) override;
    bool HasEntries() override;
    IntfPtr<IqsCategories> GetCategories() override { return all_; }
    IntfPtr<IqsCategories> GetTopLevelCategories() override { return root_->GetSubCategories(); }
    IntfPtr<IqsCategoryEntryGroups> CreateEntryGroups() override;
    IntfPtr<IqsCategory> FindOrCreateCategory(const std::string& name) override;
    IntfPtr<IqsCategoryEntry> CreateEntry() override;

private:
    IntfPtr<IqsCategory> root_;
    IntfPtr<IqsCategories> all_;
};

}  // namespace vessaro
