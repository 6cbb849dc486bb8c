/*
 * Turns the compact rows of a schema written in code into calls on the schema classes. Define
 * creates a type and returns it, and the other helpers add attributes, children and templates
 * through that pointer, so Define comes first for each type.
 */
#include "foundation/markup/builtin_schemas_building.h"

#include <cstring>

#include "foundation/base/errors.h"

namespace vessaro::schema_building {

namespace {
const char* const kUnit = "QS_BuiltInSchemas";

std::uint8_t Digit(char c) {
    // The limit of 3 covers the highest edge mode in use, the first digit of "310".
    QS_ASSERT(c >= '0' && c <= '3', kUnit);
    return static_cast<std::uint8_t>(c - '0');
}
}  // namespace

TSGML_DTD_Element* Define(TSGML_DTD& schema, const std::string& name, std::uint8_t content,
                          std::uint8_t blocksImplicitEnd, const char* breaks, const char* whitespace) {
    // Checked first, because the lines below index four break and three whitespace characters.
    QS_ASSERT(std::strlen(breaks) == 4 && std::strlen(whitespace) == 3, kUnit);
    TSGML_DTD_Element* type = schema.AddFormattedElementType(name, blocksImplicitEnd, content, Digit(breaks[0]),
                                                             Digit(breaks[1]), Digit(breaks[2]), Digit(breaks[3]));
    type->SetWhitespaceModes(Digit(whitespace[0]), Digit(whitespace[1]), Digit(whitespace[2]));
    return type;
}

void Attributes(TSGML_DTD_Element* type, std::initializer_list<TAttribute> attributes) {
    for (const TAttribute& a : attributes) {
        // An empty value list selects a free-text attribute.
        if (a.values.empty())
            type->AddAttributeDef(a.name, true, a.state, a.defaultValue);
        else
            type->AddEnumeratedAttributeDef(a.name, a.values, a.state, a.defaultValue);
    }
}

void AllowCommon(TSGML_DTD_Element* type, const std::vector<std::string>& plus,
                 const std::vector<std::string>& minus) {
    // Additions go in before removals, so a name in both lists ends up not allowed.
    type->SetAllowedSubElementsEx(plus, true);
    type->RemoveAllowedSubElements(minus);
}

void Allow(TSGML_DTD_Element* type, const std::vector<std::string>& names) {
    type->SetAllowedSubElementsEx(names, false);
}

void Templates(TSGML_DTD_Element* type, const std::string& start, const std::string& end) {
    type->StartTemplate = start;
    type->EndTemplate = end;
}

}  // namespace vessaro::schema_building
