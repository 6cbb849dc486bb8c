/*
 * Collects the units of a build and answers lookups and index reads over them and their
 * declarations. AddUnit takes each unit into an owning list and records it under its upper-cased
 * file name. Link, defined with the other linking code, then sorts the units and fills the merged
 * lists with pointers to objects the units own. Lookups by unit name or event type name are binary
 * searches, so they need that sorting first, while the search by file name works as soon as a unit
 * is added. The counts, getters and inclusion questions read the merged lists as they stand and
 * change nothing.
 */
#include "sourceanalysis/model/unit_structure.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1OPascalSemantics";
// Room reserved up front for each merged list; it is not a limit that the code adding entries
// checks.
constexpr int kMergedListCapacity = 1000;
constexpr int kEventTypeListCapacity = 100;

// T has to be the type the list was filled with: the list keeps untyped objects, and nothing
// checks the cast.
template <class T>
bool AnyIncluded(const TStringList& list) {
    return AnyOf<T>(&list, [](T& object) { return object.IsIncluded(); });
}

}  // namespace

TQ4RUnitStructure::TQ4RUnitStructure() : units_(NewOwnedNameList()) {
    for (TStringList* list : {&classes_, &interfaces_, &routineGroups_, &constants_, &variables_, &otherTypes_,
                              &resourceStrings_})
        list->SetCapacity(kMergedListCapacity);
    eventTypes_.SetCapacity(kEventTypeListCapacity);
}

// Members go in reverse order of declaration. units_ is declared first and so is freed last, after
// the lists and the map whose pointers lead into its units.
TQ4RUnitStructure::~TQ4RUnitStructure() = default;

// Finds nothing useful before Link, which fills and sorts the list that the binary search reads. A
// negative index means no such name and becomes null.
TOPascal_EventType* TQ4RUnitStructure::FindEventType(std::string_view name) const {
    const int index = BisectNameList(&eventTypes_, name);
    return index >= 0 ? ItemAt<TOPascal_EventType>(eventTypes_, index) : nullptr;
}

// The index returned is the position at the time of adding. Link sorts the units by name, so an
// index kept from here may then stand for another unit.
int TQ4RUnitStructure::AddUnit(std::unique_ptr<TOPascal_Unit> unit) {
    QS_ASSERT(unit != nullptr, kUnit);
    const std::string name = unit->Name;
    // The list takes the pointer before release gives it up, so if Add raises, the unique_ptr
    // still frees the unit.
    const int index = units_->Add(name, unit.get());
    TOPascal_Unit* added = unit.release();
    // try_emplace leaves an existing entry alone and reports first as false. With Main.pas and
    // then MAIN.PAS, both give the key MAIN.PAS, and the entry turns null to mark a shared name; a
    // third such unit leaves it null.
    const auto [byFileName, first] = unitsByFileName_.try_emplace(AnsiUpperCase(added->FileName), added);
    if (!first) byFileName->second = nullptr;
    return index;
}

int TQ4RUnitStructure::UnitCount() const { return units_->Count(); }

TOPascal_Unit* TQ4RUnitStructure::GetUnit(int index) const { return ItemAt<TOPascal_Unit>(*units_, index); }

// The bisection needs the units sorted by name, so call it after Link.
TOPascal_Unit* TQ4RUnitStructure::GetUnitByShortName(std::string_view name) const {
    const int index = BisectNameList(units_.get(), name);
    if (index < 0)
        RaiseInternalError("Unable to find unit: " + std::string(name),
                           std::string(kClassName) + ".GetUnitByShortName");
    return GetUnit(index);
}

TOPascal_Unit* TQ4RUnitStructure::FindUnitByFileName(std::string_view fileName) const {
    const auto found = unitsByFileName_.find(AnsiUpperCase(fileName));
    if (found == unitsByFileName_.end()) return nullptr;
    // A null entry differs from a missing one: the name is known but shared, and only the walk
    // below can tell which unit comes first in the list's present order.
    if (found->second) return found->second;
    for (int i = 0; i < UnitCount(); ++i)
        if (AnsiSameText(GetUnit(i)->FileName, fileName)) return GetUnit(i);
    return nullptr;
}

void TQ4RUnitStructure::AddLeftOutFile(const std::string& fileName) { leftOutFiles_.push_back(fileName); }

// Compares with each file in turn, ignoring case, so the spelling passed to AddLeftOutFile need
// not match in case.
bool TQ4RUnitStructure::IsLeftOutFile(std::string_view fileName) const {
    for (const std::string& file : leftOutFiles_)
        if (AnsiSameText(file, fileName)) return true;
    return false;
}

// These counts are 0 until Link has built the merged lists.
int TQ4RUnitStructure::ClassCount() const { return classes_.Count(); }
int TQ4RUnitStructure::InterfaceCount() const { return interfaces_.Count(); }
int TQ4RUnitStructure::RoutineGroupCount() const { return routineGroups_.Count(); }
int TQ4RUnitStructure::VariableCount() const { return variables_.Count(); }
int TQ4RUnitStructure::ConstantCount() const { return constants_.Count(); }
int TQ4RUnitStructure::OtherTypeCount() const { return otherTypes_.Count(); }
int TQ4RUnitStructure::ResourceStringCount() const { return resourceStrings_.Count(); }

// The object belongs to its unit, so the pointer returned here, as by the getters below, must not
// be freed and is good only while the structure lives.
TOPascal_Class* TQ4RUnitStructure::GetClass(int index) const { return ItemAt<TOPascal_Class>(classes_, index); }

TOPascal_Interface* TQ4RUnitStructure::GetInterface(int index) const {
    return ItemAt<TOPascal_Interface>(interfaces_, index);
}

TOPascal_RoutineGroup* TQ4RUnitStructure::GetRoutineGroup(int index) const {
    return ItemAt<TOPascal_RoutineGroup>(routineGroups_, index);
}

TOPascal_VariableDeclaration* TQ4RUnitStructure::GetVariable(int index) const {
    return ItemAt<TOPascal_VariableDeclaration>(variables_, index);
}

TOPascal_Constant* TQ4RUnitStructure::GetConstant(int index) const {
    return ItemAt<TOPascal_Constant>(constants_, index);
}

TOPascal_OtherType* TQ4RUnitStructure::GetOtherType(int index) const {
    return ItemAt<TOPascal_OtherType>(otherTypes_, index);
}

TOPascal_ResourceString* TQ4RUnitStructure::GetResourceString(int index) const {
    return ItemAt<TOPascal_ResourceString>(resourceStrings_, index);
}

// Both conditions must hold for one and the same class; a hidden component beside an included
// plain class does not count.
bool TQ4RUnitStructure::HasIncludedComponents() const {
    return AnyOf<TOPascal_Class>(&classes_, [](TOPascal_Class& c) { return c.IsComponent() && c.IsIncluded(); });
}

bool TQ4RUnitStructure::HasIncludedStandardClasses() const {
    return AnyOf<TOPascal_Class>(&classes_,
                                 [](TOPascal_Class& c) { return c.IsStandardClass() && c.IsIncluded(); });
}

bool TQ4RUnitStructure::HasIncludedClasses() const { return AnyIncluded<TOPascal_Class>(classes_); }
bool TQ4RUnitStructure::HasIncludedInterfaces() const { return AnyIncluded<TOPascal_Interface>(interfaces_); }
// The question goes to the routine group, the entry of the merged list, not to its single
// overloads.
bool TQ4RUnitStructure::HasIncludedRoutines() const { return AnyIncluded<TOPascal_RoutineGroup>(routineGroups_); }
bool TQ4RUnitStructure::HasIncludedVariables() const {
    return AnyIncluded<TOPascal_VariableDeclaration>(variables_);
}
bool TQ4RUnitStructure::HasIncludedConstants() const { return AnyIncluded<TOPascal_Constant>(constants_); }
bool TQ4RUnitStructure::HasIncludedOtherTypes() const { return AnyIncluded<TOPascal_OtherType>(otherTypes_); }
bool TQ4RUnitStructure::HasIncludedResourceStrings() const {
    return AnyIncluded<TOPascal_ResourceString>(resourceStrings_);
}

}  // namespace vessaro
