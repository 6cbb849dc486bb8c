// Look-ups of the library symbol table over its sorted lists.

#include "foundation/base/errors.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1OPascalSymbolTable";

template <class T>
T* Found(const TStringList& list, std::string_view name) {
    const int index = BisectNameList(&list, name);
    return index >= 0 ? ItemAt<T>(list, index) : nullptr;
}

bool Holds(const TStringList& list, std::string_view name) { return BisectNameList(&list, name) >= 0; }

// Member lists are kept in the order of their declarations.
bool ListsMember(const TStringList& members, std::string_view name) { return members.IndexOf(name) >= 0; }

template <class Entry>
bool HasMember(const Entry* owner, TqsSymbolKind kind, std::string_view name) {
    if (!owner) return false;
    switch (kind) {
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::InterfaceProperty:
            return ListsMember(owner->Properties(), name);
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::InterfaceMethod:
            return ListsMember(owner->Methods(), name);
        default:
            return ListsMember(owner->Events(), name);
    }
}

}  // namespace

TL1OPascalSymbolTable_Unit* TL1OPascalSymbolTable::FindUnit(std::string_view name) const {
    return Found<TL1OPascalSymbolTable_Unit>(*units_, name);
}

bool TL1OPascalSymbolTable::HasClass(std::string_view name) const { return Holds(classes_, name); }

bool TL1OPascalSymbolTable::HasInterface(std::string_view name) const { return Holds(interfaces_, name); }

bool TL1OPascalSymbolTable::HasOtherType(std::string_view name) const {
    QS_ASSERT(merged_, kUnit);
    return Holds(otherTypes_, name);
}

bool TL1OPascalSymbolTable::HasVariable(std::string_view name) const {
    QS_ASSERT(merged_, kUnit);
    return Holds(variables_, name);
}

bool TL1OPascalSymbolTable::HasConstant(std::string_view name) const {
    QS_ASSERT(merged_, kUnit);
    return Holds(constants_, name);
}

bool TL1OPascalSymbolTable::HasResourceString(std::string_view name) const {
    QS_ASSERT(merged_, kUnit);
    return Holds(resourceStrings_, name);
}

TL1OPascalSymbolTable_Class* TL1OPascalSymbolTable::FindClass(std::string_view name) const {
    return Found<TL1OPascalSymbolTable_Class>(classes_, name);
}

TL1OPascalSymbolTable_Interface* TL1OPascalSymbolTable::FindInterface(std::string_view name) const {
    return Found<TL1OPascalSymbolTable_Interface>(interfaces_, name);
}

std::string TL1OPascalSymbolTable::FindUnitOfRoutine(std::string_view routineName) const {
    for (int i = 0; i < UnitCount(); ++i)
        if (GetUnit(i)->HasRoutine(routineName)) return GetUnit(i)->GetName();
    return {};
}

bool TL1OPascalSymbolTable::IsUniqueClassName(std::string_view name) {
    EnsureMergedLists();
    return IsUniqueNameInSortedList(&classes_, name);
}

bool TL1OPascalSymbolTable::IsUniqueRoutineName(std::string_view name) {
    EnsureMergedLists();
    return IsUniqueNameInSortedList(&routines_, name);
}

int TL1OPascalSymbolTable::AddRoutineWithUnits(std::string_view routineName, TStringList& target) const {
    TStringList found;
    for (int i = 0; i < UnitCount(); ++i)
        if (GetUnit(i)->HasRoutine(routineName))
            found.Add(std::string(routineName) + " (" + GetUnit(i)->GetName() + ")");
    found.Sort();
    for (int i = 0; i < found.Count(); ++i) target.Add(found[i]);
    return found.Count();
}

bool TL1OPascalSymbolTable::ResolveSymbolName(TqsSymbolName& symbol) const {
    switch (symbol.Kind) {
        case TqsSymbolKind::UnresolvedType:
            if (HasClass(symbol.MiddleName))
                symbol.Kind = TqsSymbolKind::Class;
            else if (HasInterface(symbol.MiddleName))
                symbol.Kind = TqsSymbolKind::Interface;
            else if (HasOtherType(symbol.MiddleName))
                symbol.Kind = TqsSymbolKind::OtherType;
            else
                return false;
            return true;
        case TqsSymbolKind::Routine:
            if (!symbol.OuterName.empty()) return true;
            symbol.OuterName = FindUnitOfRoutine(symbol.MiddleName);
            return !symbol.OuterName.empty();
        default:
            if (static_cast<int>(symbol.Kind) > static_cast<int>(TqsSymbolKind::ResourceString))
                RaiseAssertionFailed(kUnit, __LINE__, "Unknown symbol type");
            return true;
    }
}

bool TL1OPascalSymbolTable::ContainsSymbol(TqsSymbolName& symbol) const {
    if (static_cast<int>(symbol.Kind) > static_cast<int>(TqsSymbolKind::ResourceString)) return false;
    QS_ASSERT(merged_, kUnit);
    if (!ResolveSymbolName(symbol)) return false;
    switch (symbol.Kind) {
        case TqsSymbolKind::Unit:
            return FindUnit(symbol.OuterName) != nullptr;
        case TqsSymbolKind::Class:
            return HasClass(symbol.MiddleName);
        case TqsSymbolKind::Interface:
            return HasInterface(symbol.MiddleName);
        case TqsSymbolKind::OtherType:
            return HasOtherType(symbol.MiddleName);
        case TqsSymbolKind::Routine: {
            const TL1OPascalSymbolTable_Unit* unit = FindUnit(symbol.OuterName);
            return unit && unit->HasRoutine(symbol.MiddleName);
        }
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::ClassEvent:
            return HasMember(FindClass(symbol.MiddleName), symbol.Kind, symbol.InnerName);
        case TqsSymbolKind::InterfaceProperty:
        case TqsSymbolKind::InterfaceMethod:
        case TqsSymbolKind::InterfaceEvent:
            return HasMember(FindInterface(symbol.MiddleName), symbol.Kind, symbol.InnerName);
        case TqsSymbolKind::Variable:
            return HasVariable(symbol.MiddleName);
        case TqsSymbolKind::Constant:
            return HasConstant(symbol.MiddleName);
        case TqsSymbolKind::ResourceString:
            return HasResourceString(symbol.MiddleName);
        default:
            return false;
    }
}

}  // namespace vessaro
