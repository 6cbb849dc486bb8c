// See-also entries: names looked up in the unit structure and written as
// See elements.

#include "output/helpsource/see_also_links.h"

#include <vector>

#include "foundation/base/ansi_text.h"
#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsIdentifier(std::string_view text) {
    if (text.empty() || !IsIdentifierStart(text[0])) return false;
    for (const char c : text)
        if (!IsIdentifierStart(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

template <class Get>
bool Lists(int count, Get get, std::string_view name) {
    for (int i = 0; i < count; ++i)
        if (SameText(get(i)->Name, name)) return true;
    return false;
}

// The See attribute that names a declaration of the unit, or null.
const char* DeclarationAttribute(const TOPascal_Unit& unit, std::string_view name) {
    if (unit.FindClass(name)) return "Class";
    if (unit.FindInterface(name)) return "Interface";
    if (unit.FindEventType(name) ||
        Lists(unit.OtherTypeCount(), [&](int i) { return unit.GetOtherType(i); }, name))
        return "Type";
    if (unit.FindRoutineGroup(name)) return "Routine";
    if (Lists(unit.VariableCount(), [&](int i) { return unit.GetVariable(i); }, name)) return "Var";
    if (Lists(unit.ConstantCount(), [&](int i) { return unit.GetConstant(i); }, name)) return "Const";
    return nullptr;
}

// The See attribute that names a member of the class or interface, or null.
const char* MemberAttribute(const TOPascal_ClassOrInterface& owner, std::string_view name) {
    bool isEvent = false;
    if (owner.FindPropertyOrEvent(name, true, isEvent)) return isEvent ? "Event" : "Property";
    if (owner.FindMethodGroup(name)) return "Method";
    return nullptr;
}

const TOPascal_ClassOrInterface* FindOwner(const TOPascal_Unit& unit, std::string_view name) {
    if (const TOPascal_Class* found = unit.FindClass(name)) return found;
    return unit.FindInterface(name);
}

std::string Attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + std::string(value) + "\"";
}

// The See attributes of a name of a declaration of one of the units (a
// unit-level name, or owner and member), or empty.
std::string DeclarationAttributes(const std::vector<std::string_view>& parts,
                                  const std::vector<const TOPascal_Unit*>& units) {
    for (const TOPascal_Unit* unit : units) {
        if (parts.size() == 1) {
            // Where a unit-level name is found rests on the library's names,
            // what it is on the unit's declarations.
            if (const char* attribute = DeclarationAttribute(*unit, parts[0])) {
                NoteDeclarationsRead(*unit);
                return Attribute(attribute, parts[0]);
            }
        } else if (const TOPascal_ClassOrInterface* owner = FindOwner(*unit, parts[0])) {
            NoteDeclarationsRead(*owner);
            if (const char* attribute = MemberAttribute(*owner, parts[1]))
                return Attribute(owner->IsClass() ? "Class" : "Interface", parts[0]) + Attribute(attribute, parts[1]);
        }
    }
    return {};
}

// The See element of a name as written (identifiers joined by "."), or
// empty when the units declare nothing of that name.
std::string SeeElement(std::string_view reference, const IQ4RUnitStructure& structure) {
    std::vector<std::string_view> parts = Split(reference, '.');
    std::vector<const TOPascal_Unit*> units;
    for (int i = 0; i < structure.UnitCount(); ++i) units.push_back(structure.GetUnit(i));
    std::string attributes;
    // A declaration goes before a unit of the same name, unless a part follows.
    if (parts.size() <= 2) attributes = DeclarationAttributes(parts, units);
    if (attributes.empty()) {
        const TOPascal_Unit* unit = nullptr;
        for (const TOPascal_Unit* candidate : units)
            if (SameText(candidate->Name, parts[0])) unit = candidate;
        if (!unit) return {};
        attributes = Attribute("Unit", parts[0]);
        if (parts.size() > 1) {
            parts.erase(parts.begin());
            if (parts.size() > 2) return {};
            const std::string declaration = DeclarationAttributes(parts, {unit});
            if (declaration.empty()) return {};
            attributes += declaration;
        }
    }
    if (reference.find('.') != std::string_view::npos) attributes += Attribute("Text", reference);
    return "<See" + attributes + "/>";
}

}  // namespace

std::string SeeAlsoHelpSource(std::string_view content, const IQ4RUnitStructure& units) {
    std::vector<std::string_view> names = Split(Trimmed(content), ',');
    for (std::string_view& name : names) {
        name = Trimmed(name);
        for (const std::string_view part : Split(name, '.'))
            if (!IsIdentifier(part)) return std::string(content);
    }
    std::string text;
    for (const std::string_view name : names) {
        if (!text.empty()) text += ", ";
        const std::string see = SeeElement(name, units);
        text += see.empty() ? std::string(name) : see;
    }
    return text;
}

}  // namespace vessaro
