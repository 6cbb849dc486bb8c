#pragma once
// The semantic model of a unit as indented text, two blanks per level, one
// line per object or tag: for developers and golden tests. Free texts
// (declarations, tag contents, bodies) are quoted with C-style escapes.

#include <string>

namespace vessaro {

class TOPascal_Unit;

std::string DumpUnit(const TOPascal_Unit& unit);

}  // namespace vessaro
