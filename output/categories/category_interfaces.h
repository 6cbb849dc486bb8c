#pragma once
// The category system of one build: a tree of categories under an unnamed
// root, a flat list of every category for look-ups by name, and per
// category the entries of the symbols put into it. Category files declare
// the categories; @Category tags add entries.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class TqsSymbolName;
class IqsCategory;
class IqsCategories;
class IqsCategoryEntries;
class IqsCategoryEntry;
class IqsCategoryEntryGroups;

class IqsCategorySystem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{8F9F1701-8C20-11D4-988F-0080ADC83DCD}");
    // "Units", "Classes", ...; an unknown kind is an assertion.
    virtual std::string GetPluralCaptionFor(std::uint8_t symbolKind) = 0;
    virtual IntfPtr<IqsCategory> GetRootCategory() = 0;
    // A new empty root and a new empty flat list.
    virtual void Clear() = 0;
    // Reads one category file into the root; false when the file or the
    // schema is missing or no document results. Parse errors raise.
    virtual bool LoadFromFile(const std::string& fileName, int unused) = 0;
    // Under the parent, or under the root when it is null; also appended to
    // the flat list.
    virtual IntfPtr<IqsCategory> CreateCategory(IqsCategory* parent, const std::string& name) = 0;
    // The Title of the first category of that name; empty when none.
    virtual std::string GetCategoryTitle(std::string_view name) = 0;
    virtual bool HasEntries() = 0;
    virtual IntfPtr<IqsCategories> GetCategories() = 0;
    virtual IntfPtr<IqsCategories> GetTopLevelCategories() = 0;
    virtual IntfPtr<IqsCategoryEntryGroups> CreateEntryGroups() = 0;
    // The first category of that name, else a new one under the root.
    virtual IntfPtr<IqsCategory> FindOrCreateCategory(const std::string& name) = 0;
    // An entry without symbol and text, in no category yet.
    virtual IntfPtr<IqsCategoryEntry> CreateEntry() = 0;
};

// (name, category) pairs in the order of addition; names compare ignoring
// case and may repeat.
class IqsCategories : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{96A1C981-8EF3-11D4-9894-0080ADC83DCD}");
    virtual void Add(IqsCategory* category) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsCategory> GetCategory(int index) = 0;
    // The first of that name; null when none.
    virtual IntfPtr<IqsCategory> FindCategory(std::string_view name) = 0;
};

class IqsCategory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{8F9F1702-8C20-11D4-988F-0080ADC83DCD}");
    virtual std::string GetName() = 0;
    virtual std::string GetTitle() = 0;
    virtual std::string GetDesc() = 0;
    virtual std::string GetSummary() = 0;
    // The category key of the name, made once.
    virtual std::string GetKey() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDesc(const std::string& desc) = 0;
    virtual void SetSummary(const std::string& summary) = 0;
    virtual IntfPtr<IqsCategory> CreateSubCategory(const std::string& name) = 0;
    virtual IntfPtr<IqsCategories> GetSubCategories() = 0;
    virtual void AddEntry(IqsCategoryEntry* entry) = 0;
    virtual bool HasEntryOfKind(std::uint8_t symbolKind) = 0;
    // An entry here or content in some sub-category.
    virtual bool HasContent() = 0;
    // Some entry's kind differs from the first entry's.
    virtual bool HasMixedEntryKinds() = 0;
    virtual IntfPtr<IqsCategoryEntries> GetEntries() = 0;
};

class IqsCategoryEntries : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{AAF035A1-8F21-11D4-9894-0080ADC83DCD}");
    // Returns the entry's index.
    virtual int Add(IqsCategoryEntry* entry) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsCategoryEntry> GetEntry(int index) = 0;
    // Every entry must carry a symbol (assertion).
    virtual bool HasMixedKinds() = 0;
};

class IqsCategoryEntry : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{8F9F1703-8C20-11D4-988F-0080ADC83DCD}");
    // Null until set.
    virtual TqsSymbolName* GetSymbol() = 0;
    // The entry owns the symbol from now on.
    virtual void SetSymbol(std::unique_ptr<TqsSymbolName> symbol) = 0;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

class IqsCategoryEntryGroup : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{7C999122-8FEE-11D4-9899-0080ADC83DCD}");
    virtual std::string GetCaption() = 0;
    virtual IntfPtr<IqsCategoryEntries> GetEntries() = 0;
    virtual std::uint8_t GetKind() = 0;
};

// The entries of a category grouped by symbol kind, groups in the order
// their kinds first occur.
class IqsCategoryEntryGroups : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{7C999123-8FEE-11D4-9899-0080ADC83DCD}");
    virtual void Clear() = 0;
    virtual void AddCategoryEntries(IqsCategory* category) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsCategoryEntryGroup> GetGroup(int index) = 0;
};

}  // namespace vessaro
