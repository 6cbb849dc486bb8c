#pragma once
// The semantic model of a unit as indented text, two blanks per level, one
// line per object or tag: for developers and golden tests. Free texts
// (declarations, tag contents, bodies) are quoted with C-style escapes.

#include <string>
#include <string_view>

namespace vessaro {

class TOPascal_Unit;

std::string DumpUnit(const TOPascal_Unit& unit);

// A free text in double quotes with C-style escapes, as the dumps write it.
std::string QuotedDumpText(std::string_view text);

}  // namespace vessaro
