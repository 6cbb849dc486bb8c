#pragma once
// The objects through which templates write category topics and the
// category lines of tagged symbols: "Categories" (every category of the
// build), "Category" (one category, its texts, link and entries by symbol
// kind) and "CategoryEntry" (one symbol in a category).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/base/object.h"
#include "output/helpsource/q4r_object.h"

namespace vessaro {

class IqsCategory;
class IqsCategoryEntry;
class IqsCategorySystem;
class TJavaDocTag;
class TqsSymbolName;

class TqsTemplatoLanguage_Categories : public TqsTemplatoLanguage_Q4RObject {
public:
    // "EnumCategories" and "HasAnyWithEntries"; both need the engine's
    // category system (assertion).
    TqsTemplatoLanguage_Categories();
    std::string ClassName() const override { return "TqsTemplatoLanguage_Categories"; }
};

class TqsTemplatoLanguage_Category : public TqsTemplatoLanguage_Q4RObject {
public:
    TqsTemplatoLanguage_Category();
    ~TqsTemplatoLanguage_Category() override;
    std::string ClassName() const override { return "TqsTemplatoLanguage_Category"; }

    void SetFromCategory(IqsCategory* category);
    // From a category tag: the category of that name in the engine's
    // system, else one made there, described as not written yet. Without a
    // system or with a tag of another type: assertion.
    void SetFromTag(const TJavaDocTag& tag);
    // As the tag enumerators call it; the position is not used.
    void SetFromTag(const TJavaDocTag& tag, int) { SetFromTag(tag); }
    void Reset();

    const std::string& GetName() const { return name_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetDescription() const { return description_; }
    const std::string& GetSummary() const { return summary_; }
    const std::string& GetValidName() const { return validName_; }
    IqsCategory* GetCategory() const { return category_.get(); }

private:
    void RegisterKindQueries(const char* hasName, const char* enumName, std::initializer_list<std::uint8_t> kinds);
    std::string CategoryTopicID();
    std::string CategoryTopicURL();

    std::string name_;
    std::string title_;
    std::string description_;
    std::string summary_;
    std::string validName_;
    IntfPtr<IqsCategory> category_;
    std::unique_ptr<TqsSymbolName> symbol_;
};

class TqsTemplatoLanguage_CategoryEntry : public TqsTemplatoLanguage_Q4RObject {
public:
    // Every query outputs nothing, or answers false, without an entry.
    TqsTemplatoLanguage_CategoryEntry();
    std::string ClassName() const override { return "TqsTemplatoLanguage_CategoryEntry"; }

    void SetEntry(IqsCategoryEntry* entry);
    IqsCategoryEntry* GetEntry() const { return entry_.get(); }

private:
    IntfPtr<IqsCategoryEntry> entry_;
};

}  // namespace vessaro
