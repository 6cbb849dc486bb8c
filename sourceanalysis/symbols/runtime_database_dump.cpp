/*
 * Renders a symbol table as indented text by appending to one string that is passed down by
 * reference. DumpSymbolTable walks the units and hands classes and interfaces to
 * DumpClassOrInterface, which lists their members through DumpMembers, while plain name lists go
 * through DumpNames. Nothing is sorted here, so the text follows the order of the table's own
 * lists.
 */
#include "sourceanalysis/symbols/runtime_database_dump.h"

#include <cstdio>

#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

void DumpMembers(const char* kind, const TStringList& members, std::string& out) {
    for (int i = 0; i < members.Count(); ++i) {
        // Room for two hex digits and the closing zero: a byte of 27 prints as 1B, and 5 as 05.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", InfoByteAt(members, i));
        out += std::string("    ") + kind + " " + members[i] + " " + hex + "\n";
    }
}

void DumpClassOrInterface(const char* kind, const TL1OPascalSymbolTable_ClassOrInterface& entry, std::string& out) {
    // The parentheses are written even when the ancestor name is empty, giving "()".
    out += std::string("  ") + kind + " " + entry.GetName() + "(" + entry.AncestorName + ")\n";
    DumpMembers("property", entry.Properties(), out);
    DumpMembers("method", entry.Methods(), out);
    DumpMembers("event", entry.Events(), out);
}

void DumpNames(const char* kind, const TStringList& names, std::string& out) {
    for (int i = 0; i < names.Count(); ++i) out += std::string("  ") + kind + " " + names[i] + "\n";
}

}  // namespace

std::string DumpSymbolTable(const TL1OPascalSymbolTable& table) {
    std::string out;
    for (int u = 0; u < table.UnitCount(); ++u) {
        const TL1OPascalSymbolTable_Unit& unit = *table.GetUnit(u);
        out += "unit " + unit.GetName() + "\n";
        for (int i = 0; i < unit.ClassCount(); ++i) DumpClassOrInterface("class", *unit.GetClass(i), out);
        for (int i = 0; i < unit.InterfaceCount(); ++i) DumpClassOrInterface("interface", *unit.GetInterface(i), out);
        DumpNames("routine", unit.Routines(), out);
        DumpNames("type", unit.OtherTypes(), out);
        DumpNames("variable", unit.Variables(), out);
        DumpNames("constant", unit.Constants(), out);
        DumpNames("resourcestring", unit.ResourceStrings(), out);
    }
    return out;
}

}  // namespace vessaro
