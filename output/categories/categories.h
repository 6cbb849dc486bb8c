#pragma once
// Categories and lists of categories. A category keeps a plain pointer to
// the system that made it: the system outlives every category (they are
// reached only through it).

#include <string>
#include <utility>
#include <vector>

#include "output/categories/category_interfaces.h"

namespace vessaro {

class TqsCategorySystem;

class TqsCategories : public TInterfacedObject, public IqsCategories {
public:
    explicit TqsCategories(TqsCategorySystem* system) : system_(system) {}

    // Not null (assertion); listed under the category's Name.
    void Add(IqsCategory* category) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    IntfPtr<IqsCategory> GetCategory(int index) override;
    IntfPtr<IqsCategory> FindCategory(std::string_view name) override;

private:
    TqsCategorySystem* system_;
    std::vector<std::pair<std::string, IntfPtr<IqsCategory>>> items_;
};

class TqsCategory : public TInterfacedObject, public IqsCategory {
public:
    // The system is required (assertion).
    TqsCategory(TqsCategorySystem* system, std::string name);

    std::string GetName() override { return name_; }
    std::string GetTitle() override { return title_; }
    std::string GetDesc() override { return desc_; }
    std::string GetSummary() override { return summary_; }
    std::string GetKey() override;
    void SetTitle(const std::string& title) override { title_ = title; }
    void SetDesc(const std::string& desc) override { desc_ = desc; }
    void SetSummary(const std::string& summary) override { summary_ = summary; }
    IntfPtr<IqsCategory> CreateSubCategory(const std::string& name) override;
    IntfPtr<IqsCategories> GetSubCategories() override { return subCategories_; }
    // Not null (assertion).
    void AddEntry(IqsCategoryEntry* entry) override;
    bool HasEntryOfKind(std::uint8_t symbolKind) override;
    bool HasContent() override;
    bool HasMixedEntryKinds() override;
    IntfPtr<IqsCategoryEntries> GetEntries() override { return entries_; }

private:
    std::string name_;
    std::string title_;
    std::string desc_;
    std::string summary_;
    std::string key_;
    bool keyMade_ = false;
    IntfPtr<IqsCategoryEntries> entries_;
    IntfPtr<IqsCategories> subCategories_;
    TqsCategorySystem* system_;
};

}  // namespace vessaro
