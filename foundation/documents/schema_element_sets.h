#pragma once
// Named element sets of a schema file (its "ElementSetDef" elements), through
// which content models include whole groups of names.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TSGML_element;

// What a schema asks of the sets while it reads its element types.
class IqsElementSetProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1E401495-3AB9-11D3-9628-0080ADC83DCD}");
    // The resolved, sorted names of the set; nil when no set has that name.
    // The list belongs to the provider.
    virtual const TStringList* GetElementSet(const std::string& setName) = 0;
    // The set's namespace wildcard (0 none, 1 "##any", 2 "##other", 3
    // "##local"); the default when no set has that name.
    virtual std::uint8_t GetElementSetWildcard(const std::string& setName, std::uint8_t defaultValue) = 0;
};

// One "ElementSetDef" as the file gives it, and what it resolves to.
struct TPrivate_ElementSetDef {
    std::string name;
    TStringList includedElements;
    TStringList excludedElements;
    TStringList includedSets;
    TStringList excludedSets;
    std::uint8_t wildcard = 0;
    TStringList elements;  // resolved: each name once, sorted ignoring case
    bool resolved = false;
};

// The sets of one schema document, all resolved when it is made:
//  - the sets included by IncludeSet bring their names (and, while the set
//    has no wildcard of its own, the first wildcard among them);
//  - ExcludeSet takes away the names of the sets it names;
//  - then the IncludeElement names are added and the list sorted;
//  - ExcludeElement takes its names away last, so it wins over everything.
// A set is marked resolved before the sets it names are, so a cycle ends (the
// set met again adds what it holds so far). A reference to a set no one
// defines is a user warning and adds nothing. A chain of references deeper
// than 20 sets raises "Probably recursion in the ElementSetDefs in schema,
// schema not loaded!".
class TqsSchemaElementSets : public TInterfacedObject, public IqsElementSetProvider {
public:
    // The "ElementSetDef" elements among the root's children and
    // grandchildren; a root without any (or nil) gives no sets.
    explicit TqsSchemaElementSets(const TSGML_element* root);

    const TStringList* GetElementSet(const std::string& setName) override;
    std::uint8_t GetElementSetWildcard(const std::string& setName, std::uint8_t defaultValue) override;

    // The sets sorted by name ignoring case; of sets of one name the one
    // first in the file comes first, and is the one found by name.
    int Count() const { return static_cast<int>(sets_.size()); }
    const TPrivate_ElementSetDef& Set(int index) const { return *sets_.at(static_cast<std::size_t>(index)); }

    static constexpr int kMaximumDepth = 20;

private:
    TPrivate_ElementSetDef* Find(const std::string& setName) const;
    void Resolve(TPrivate_ElementSetDef& set, int depth);

    std::vector<std::unique_ptr<TPrivate_ElementSetDef>> sets_;
};

}  // namespace vessaro
