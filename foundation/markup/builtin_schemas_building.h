#pragma once
// Helpers for schemas defined in code, so that each element type reads as one
// row: content kind, BlocksImplicitEnd, break flags, whitespace modes,
// attributes, allowed children.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/documents/schema.h"

namespace vessaro::schema_building {

// breaks: four '0'/'1' for before start tag, after start tag, before end
// tag, after end tag. whitespace: three digits for the edge mode, preserve
// and block.
TSGML_DTD_Element* Define(TSGML_DTD& schema, const std::string& name, std::uint8_t content,
                          std::uint8_t blocksImplicitEnd, const char* breaks, const char* whitespace);

// Free text and implied without default unless said otherwise; values make
// the attribute enumerated.
struct TAttribute {
    TAttribute(const char* name) : name(name) {}
    TAttribute(std::string name, std::uint8_t state, std::string defaultValue, std::vector<std::string> values = {})
        : name(std::move(name)), state(state), defaultValue(std::move(defaultValue)), values(std::move(values)) {}

    std::string name;
    std::uint8_t state = kAttributeImplied;
    std::string defaultValue;
    std::vector<std::string> values;
};

inline TAttribute Required(std::string name, std::string defaultValue = {}) {
    return {std::move(name), kAttributeRequired, std::move(defaultValue)};
}

// Added in the order given.
void Attributes(TSGML_DTD_Element* type, std::initializer_list<TAttribute> attributes);

// The schema's common set, with names added and removed.
void AllowCommon(TSGML_DTD_Element* type, const std::vector<std::string>& plus = {},
                 const std::vector<std::string>& minus = {});
void Allow(TSGML_DTD_Element* type, const std::vector<std::string>& names);

void Templates(TSGML_DTD_Element* type, const std::string& start, const std::string& end);

}  // namespace vessaro::schema_building
