#pragma once
// Named element sets of a schema file ("SetDefs"), through which content
// models include whole groups of names.

#include <cstdint>
#include <map>
#include <string>

#include "foundation/base/ansi_text.h"
#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TSGML_element;

class IqsSchemaElementSets : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1E401495-3AB9-11D3-9628-0080ADC83DCD}");
    // The resolved names of the set; nil when no set has that name.
    virtual const TStringList* GetSetElementNames(const std::string& setName) = 0;
    // The set's wildcard (0 to 3, from its Any child); the default when no
    // set has that name.
    virtual std::uint8_t GetSetWildcard(const std::string& setName, std::uint8_t defaultValue) = 0;
};

// The sets of one schema document. A set's children apply in order:
// IncludeElement and IncludeSet add names, ExcludeElement and ExcludeSet
// remove them; a set that includes itself, directly or not, adds nothing
// more the second time.
class TqsSchemaElementSets : public TInterfacedObject, public IqsSchemaElementSets {
public:
    // setDefs is the "SetDefs" element, or nil for a schema without sets.
    explicit TqsSchemaElementSets(const TSGML_element* setDefs);

    const TStringList* GetSetElementNames(const std::string& setName) override;
    std::uint8_t GetSetWildcard(const std::string& setName, std::uint8_t defaultValue) override;

private:
    struct NameLess {
        bool operator()(const std::string& a, const std::string& b) const { return AnsiCompareText(a, b) < 0; }
    };
    struct Set {
        const TSGML_element* definition = nullptr;
        bool resolving = false;
        bool resolved = false;
        TStringList names;
        std::uint8_t wildcard = 0;
    };

    Set* Resolve(const std::string& setName);

    std::map<std::string, Set, NameLess> sets_;
};

}  // namespace vessaro
