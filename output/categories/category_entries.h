/*
 * Stores what a category lists and regroups it by symbol kind for output. An entry owns its symbol
 * and text, and an entry list holds counted references to entries in the order of adding. The
 * groups object reads a category's list and spreads its entries over one group per kind, each with
 * a list of its own. The category system is needed there only to give a group its caption.
 */
#pragma once
// Entries of categories (one per symbol put into a category) and their
// groups by symbol kind.

#include <memory>
#include <string>
#include <vector>

#include "output/categories/category_interfaces.h"

namespace vessaro {

class TqsCategorySystem;

class TqsCategoryEntry : public TInterfacedObject, public IqsCategoryEntry {
public:
    TqsCategoryEntry();
    ~TqsCategoryEntry() override;

    // The entry keeps ownership; the result is null until SetSymbol has supplied a symbol.
    TqsSymbolName* GetSymbol() override { return symbol_.get(); }
    void SetSymbol(std::unique_ptr<TqsSymbolName> symbol) override;
    std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::unique_ptr<TqsSymbolName> symbol_;
    std::string text_;
};

class TqsCategoryEntries : public TInterfacedObject, public IqsCategoryEntries {
public:
    // Not null (assertion).
    int Add(IqsCategoryEntry* entry) override;
    int GetCount() override { return static_cast<int>(entries_.size()); }
    IntfPtr<IqsCategoryEntry> GetEntry(int index) override;
    // Each entry examined must carry a symbol (assertion).
    bool HasMixedKinds() override;

private:
    std::vector<IntfPtr<IqsCategoryEntry>> entries_;
};

class TqsCategoryEntryGroup : public TInterfacedObject, public IqsCategoryEntryGroup {
public:
    // The system is required (assertion).
    TqsCategoryEntryGroup(TqsCategorySystem* system, std::uint8_t kind);

    // Asked of the system on each call, not stored in the group.
    std::string GetCaption() override;
    IntfPtr<IqsCategoryEntries> GetEntries() override { return entries_; }
    std::uint8_t GetKind() override { return kind_; }

private:
    // Not owned: the system must outlive the group.
    TqsCategorySystem* system_;
    std::uint8_t kind_;
    IntfPtr<IqsCategoryEntries> entries_;
};

class TqsCategoryEntryGroups : public TInterfacedObject, public IqsCategoryEntryGroups {
public:
    // The system is required (assertion).
    explicit TqsCategoryEntryGroups(TqsCategorySystem* system);

    // Drops the groups only; the categories keep their entries.
    void Clear() override { groups_.clear(); }
    // Every entry must carry a symbol (assertion).
    void AddCategoryEntries(IqsCategory* category) override;
    int GetCount() override { return static_cast<int>(groups_.size()); }
    IntfPtr<IqsCategoryEntryGroup> GetGroup(int index) override;

private:
    // Not owned; passed on to each group made here.
    TqsCategorySystem* system_;
    std::vector<IntfPtr<IqsCategoryEntryGroup>> groups_;
};

}  // namespace vessaro
