#pragma once
// The registry of @-tag names: every tag type under its base name, and the
// base names and aliases by which comments name them. Names are compared
// ignoring case.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "sourceanalysis/doctags/javadoc_tags.h"

namespace vessaro {

class TJavaDocTagDef : public TObject {
public:
    TJavaDocTagDef(TJavaDocTagType type, std::int32_t maxArity) : TagType(type), MaxArity(maxArity) {}

    TJavaDocTagType TagType;
    // How many arguments the comment parser takes from the tag's text.
    std::int32_t MaxArity;
};

class TJavaDocTagManager : public TObject {
public:
    TJavaDocTagManager() = default;
    ~TJavaDocTagManager() override;

    // Raises when the type is registered with another maximum arity.
    void RegisterTag(std::string_view name, TJavaDocTagType type, std::int32_t maxArity);
    // Raises when the base name is not registered.
    void RegisterAlias(std::string_view alias, std::string_view baseName);
    void RegisterAliases(std::initializer_list<std::string_view> aliases, std::string_view baseName);
    // The standard vocabulary.
    void RegisterStandardTags();

    // Look-ups; null when absent.
    TJavaDocTagDef* FindBaseTag(std::string_view name) const;
    // Base names and aliases.
    TJavaDocTagDef* FindTagByName(std::string_view name) const;
    // By code taken modulo 128.
    TJavaDocTagDef* GetTagDef(TJavaDocTagType type) const;

    std::unique_ptr<TJavaDocTag> CreateTag(const TJavaDocTagDef& def) const;

    // Indexed by type code: the base name, with the definition as object
    // (owned); unregistered codes below the highest are empty entries.
    const TStringList& BaseNames() const { return baseNames_; }
    // Every base name and alias with its definition (not owned).
    const TStringList& AllNames() const { return allNames_; }

private:
    TStringList baseNames_;
    TStringList allNames_;
};

}  // namespace vessaro
