#pragma once
// The fragment templates of one kind of member list ("Property", "Method"
// or "Event") for one owner kind (class or interface): the header of the
// documented type's own section, the header of an ancestor's section and
// one entry. They are looked up once after each reset; a missing one is
// reported once and replaced by a fixed text.

#include <string>

namespace vessaro {

class TqsCompiledTemplate;
class TqsVessaro_TemplatoEngine;

class TqsPMEFragments {
public:
    TqsPMEFragments(std::string kind, bool forInterface);

    // "pmeSmallHeader_<Kind>InCurrent<Owner>", "pmeSmallHeader_<Kind>InDerived<Owner>"
    // and "pmeEntry_<Kind>In<Owner>".
    std::string CurrentHeaderName() const;
    std::string DerivedHeaderName() const;
    std::string EntryName() const;

    // Finds the three templates unless done since the last reset.
    void LookUp(TqsVessaro_TemplatoEngine& engine);
    // Forgets the templates; the next use looks them up again.
    void Reset();

    // Without its template: "In " or "Derived from " and the name of
    // "PMEClass" (of "PMEInterface" for the interface owner), and
    // "template bug: Item name" for an entry.
    void WriteCurrentHeader(TqsVessaro_TemplatoEngine& engine);
    void WriteDerivedHeader(TqsVessaro_TemplatoEngine& engine);
    void WriteEntry(TqsVessaro_TemplatoEngine& engine);

    bool IsLookedUp() const { return lookedUp_; }

private:
    std::string OwnerKind() const { return forInterface_ ? "Interface" : "Class"; }
    const std::string& SectionName(TqsVessaro_TemplatoEngine& engine) const;

    std::string kind_;
    bool forInterface_;
    bool lookedUp_ = false;
    TqsCompiledTemplate* currentHeader_ = nullptr;
    TqsCompiledTemplate* derivedHeader_ = nullptr;
    TqsCompiledTemplate* entry_ = nullptr;
};

}  // namespace vessaro
