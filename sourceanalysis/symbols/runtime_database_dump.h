#pragma once
// A readable listing of a library symbol table, for the diagnostics tool and
// the tests: per unit, in the table's order, its classes and interfaces with
// their ancestors and members (each with its information byte in hex), then
// routines, other types, variables, constants and resource strings.

#include <string>

namespace vessaro {

class TL1OPascalSymbolTable;

// One line per entry, each ended by "\n":
//   unit SmplShapes
//     class TShape(TComponent)
//       property Width 1B
//       method Paint 29
//       event OnChange 1B
//     interface IShape(IUnknown)
//     routine Max
//     type TPoint
//     variable DefaultShape
//     constant MaxShapes
//     resourcestring SShape
std::string DumpSymbolTable(const TL1OPascalSymbolTable& table);

}  // namespace vessaro
