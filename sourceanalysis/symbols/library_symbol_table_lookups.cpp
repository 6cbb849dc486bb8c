// Look-ups of the library symbol table over its sorted lists.

#include "foundation/base/errors.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

// Answers name queries over the table's lists and completes symbols in place. The unit list and
// the merged lists are bisected, so they must be sorted by the time a query arrives, while a
// unit's own lists are compared entry by entry. ContainsSymbol is the widest query: it lets
// ResolveSymbolName settle an open type or a routine's missing unit, looks the symbol up by the
// resulting kind, and copies the declared spelling back into it.
constexpr const char* kUnit = "L1OPascalSymbolTable";

// T must be the type of the entries the list holds. A negative index means the name is absent and
// becomes null here.
template <class T>
T* Found(const TStringList& list, std::string_view name) {
    const int index = BisectNameList(&list, name);
    return index >= 0 ? ItemAt<T>(list, index) : nullptr;
}

bool Holds(const TStringList& list, std::string_view name) { return BisectNameList(&list, name) >= 0; }

// The entry's name replaces the name it was found by: the spelling of the
// declaration, which topic ids use.
bool Spelt(const TStringList& list, int index, std::string& name) {
    if (index < 0) return false;
    name = list[index];
    return true;
}

// Takes the result of a finder directly: null means the look-up failed and leaves the name
// untouched.
bool Spelt(const TqsNamedPersistentObject* entry, std::string& name) {
    if (!entry) return false;
    name = entry->GetName();
    return true;
}

// Member lists are kept in the order of their declarations.
bool ListsMember(const TStringList& members, std::string& name) { return Spelt(members, members.IndexOf(name), name); }

// The list starts as the events and is switched for property and method kinds, so the caller must
// pass a member kind; another kind would be searched among the events. The member is looked up
// before the owner's name is written, so a missing member leaves both names as they were.
template <class Entry>
bool HasMember(const Entry* owner, TqsSymbolKind kind, std::string& ownerName, std::string& name) {
    if (!owner) return false;
    const TStringList* members = &owner->Events();
    if (kind == TqsSymbolKind::ClassProperty || kind == TqsSymbolKind::InterfaceProperty)
        members = &owner->Properties();
    else if (kind == TqsSymbolKind::ClassMethod || kind == TqsSymbolKind::InterfaceMethod)
        members = &owner->Methods();
    return ListsMember(*members, name) && Spelt(owner, ownerName);
}

// The entry of that name a unit's list holds (compared one by one: a unit's
// list is sorted only once stored), or null.
template <class T>
const T* Declared(const TStringList& list, std::string_view name) {
    // The first match in list order wins; a name can occur twice because adding to a unit does not
    // check for duplicates.
    for (int i = 0; i < list.Count(); ++i)
        if (list.Compare(list[i], name) == 0) return ItemAt<T>(list, i);
    return nullptr;
}

bool ListsName(const TStringList& list, std::string& name) { return Spelt(list, BisectNameList(&list, name), name); }

}  // namespace

// AddUnit only appends, so a unit added since the last sort may be missed by the bisection.
TL1OPascalSymbolTable_Unit* TL1OPascalSymbolTable::FindUnit(std::string_view name) const {
    return Found<TL1OPascalSymbolTable_Unit>(*units_, name);
}

// Unlike the four look-ups that assert the merge, this one and HasInterface answer from the list
// as it stands, even before the merged lists are built.
bool TL1OPascalSymbolTable::HasClass(std::string_view name) const { return Holds(classes_, name); }

bool TL1OPascalSymbolTable::HasInterface(std::string_view name) const { return Holds(interfaces_, name); }

bool TL1OPascalSymbolTable::HasOtherType(std::string_view name) const {
    // Without the assertion, a false answer could merely mean that the lists were not filled yet.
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

// With several declaring units the list order decides: if Alpha and Beta both have Trim, the
// sorted list gives Alpha. A miss costs a comparison with every routine of every unit.
std::string TL1OPascalSymbolTable::FindUnitOfRoutine(std::string_view routineName) const {
    for (int i = 0; i < UnitCount(); ++i)
        if (GetUnit(i)->HasRoutine(routineName)) return GetUnit(i)->GetName();
    return {};
}

bool TL1OPascalSymbolTable::IsUniqueClassName(std::string_view name) {
    // This may trigger the one-time build, and entries added afterwards are not merged, so the
    // units should be complete before the first call.
    EnsureMergedLists();
    return IsUniqueNameInSortedList(&classes_, name);
}

bool TL1OPascalSymbolTable::IsUniqueRoutineName(std::string_view name) {
    EnsureMergedLists();
    return IsUniqueNameInSortedList(&routines_, name);
}

int TL1OPascalSymbolTable::AddRoutineWithUnits(std::string_view routineName, TStringList& target) const {
    // Collected apart so that the sort leaves the strings already in the target in their places.
    // For Trim in the units Beta and Alpha, "Trim (Alpha)" and "Trim (Beta)" are appended and 2 is
    // returned. The routine keeps the spelling of the request.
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
            // The order of the tests decides when a name is in several lists: one that is both a
            // class and an interface becomes a class. A name missing from both reaches
            // HasOtherType, which asserts that the merged lists are built.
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
            // A unit already named is accepted without a look-up; ContainsSymbol is what checks
            // that it exists and has the routine.
            if (!symbol.OuterName.empty()) return true;
            symbol.OuterName = FindUnitOfRoutine(symbol.MiddleName);
            return !symbol.OuterName.empty();
        default:
            // The remaining kinds up to ResourceString count as resolved without a look-up, so
            // true does not mean that the library holds the symbol.
            if (static_cast<int>(symbol.Kind) > static_cast<int>(TqsSymbolKind::ResourceString))
                RaiseAssertionFailed(kUnit, __LINE__, "Unknown symbol type");
            return true;
    }
}

bool TL1OPascalSymbolTable::ContainsSymbol(TqsSymbolName& symbol) const {
    // Tested before resolving, because ResolveSymbolName raises an assertion failure for these
    // kinds, whereas here the answer is simply false.
    if (static_cast<int>(symbol.Kind) > static_cast<int>(TqsSymbolKind::ResourceString)) return false;
    QS_ASSERT(merged_, kUnit);
    if (!ResolveSymbolName(symbol)) return false;
    switch (symbol.Kind) {
        case TqsSymbolKind::Unit:
            // The look-up is finished before Spelt assigns, so one string can serve as both search
            // key and result.
            return Spelt(FindUnit(symbol.OuterName), symbol.OuterName);
        case TqsSymbolKind::Class:
            return Spelt(FindClass(symbol.MiddleName), symbol.MiddleName);
        case TqsSymbolKind::Interface:
            return Spelt(FindInterface(symbol.MiddleName), symbol.MiddleName);
        case TqsSymbolKind::OtherType:
            return ListsName(otherTypes_, symbol.MiddleName);
        case TqsSymbolKind::Routine: {
            // Resolving has filled in a missing unit name by now. A named unit that is unknown or
            // lacks the routine gives false, even if another unit has it.
            const TL1OPascalSymbolTable_Unit* unit = FindUnit(symbol.OuterName);
            if (!unit) return false;
            const TStringList& routines = unit->Routines();
            // The unit's list is sorted only once stored: every entry is compared.
            for (int i = 0; i < routines.Count(); ++i)
                if (routines.Compare(routines[i], symbol.MiddleName) == 0) {
                    symbol.OuterName = unit->GetName();
                    symbol.MiddleName = routines[i];
                    return true;
                }
            return false;
        }
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::ClassEvent: {
            // An unknown unit is no failure here, as the merged list is the fallback. If Alpha and
            // Beta both declare TItem, a symbol naming Beta gets Beta's TItem; if that entry lacks
            // the member, the answer is false and the other TItem is not tried.
            const TL1OPascalSymbolTable_Unit* unit = FindUnit(symbol.OuterName);
            const auto* owner =
                unit ? Declared<TL1OPascalSymbolTable_Class>(unit->Classes(), symbol.MiddleName) : nullptr;
            return HasMember(owner ? owner : FindClass(symbol.MiddleName), symbol.Kind, symbol.MiddleName,
                             symbol.InnerName);
        }
        case TqsSymbolKind::InterfaceProperty:
        case TqsSymbolKind::InterfaceMethod:
        case TqsSymbolKind::InterfaceEvent: {
            const TL1OPascalSymbolTable_Unit* unit = FindUnit(symbol.OuterName);
            const auto* owner =
                unit ? Declared<TL1OPascalSymbolTable_Interface>(unit->Interfaces(), symbol.MiddleName) : nullptr;
            return HasMember(owner ? owner : FindInterface(symbol.MiddleName), symbol.Kind, symbol.MiddleName,
                             symbol.InnerName);
        }
        // For variables, constants and resource strings, as for other types, a unit named in the
        // symbol plays no part in the search.
        case TqsSymbolKind::Variable:
            return ListsName(variables_, symbol.MiddleName);
        case TqsSymbolKind::Constant:
            return ListsName(constants_, symbol.MiddleName);
        case TqsSymbolKind::ResourceString:
            return ListsName(resourceStrings_, symbol.MiddleName);
        default:
            return false;
    }
}

}  // namespace vessaro
