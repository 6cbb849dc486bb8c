#pragma once
// The library symbol table: the compact, library-wide index of what a help
// build documents, filled from the parsed units, stored in the run-time
// database and read back by the browser. Besides the per-unit entries
// (library_symbol_table_entries.h) it holds merged, sorted lists over all
// units and the lists of all members as "Member (Owner)", built once after
// filling or reading.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/string_list.h"
#include "foundation/persistence/persistent_object.h"
#include "sourceanalysis/model/owned_name_list.h"
#include "sourceanalysis/symbols/library_symbol_table_entries.h"

namespace vessaro {

class TqsSymbolName;

class TL1OPascalSymbolTable : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TL1OPascalSymbolTable";

    TL1OPascalSymbolTable();
    ~TL1OPascalSymbolTable() override;

    std::string_view ClassName() const override { return kClassName; }
    // Writing sorts the unit list first; then the name and the units as a
    // keyed object list. Reading sets the units' table and builds the merged
    // lists.
    void ReadWrite(IqsFiler& filer) override;

    // A new unit entry appended to the unit list.
    TL1OPascalSymbolTable_Unit* AddUnit(const std::string& name);
    // The entry made apart (on another thread, say) appended the same way.
    TL1OPascalSymbolTable_Unit* AddUnit(std::unique_ptr<TL1OPascalSymbolTable_Unit> unit);

    // Once: appends every unit's lists to the merged lists, sorts the units
    // and the merged lists, then fills and sorts the member lists from every
    // class and then every interface. Entries added later are not merged.
    void BuildMergedLists();
    void EnsureMergedLists();
    bool MergedListsBuilt() const { return merged_; }
    void SortClasses();
    void SortInterfaces();

    int UnitCount() const { return units_->Count(); }
    TL1OPascalSymbolTable_Unit* GetUnit(int index) const;
    int ClassCount() const { return classes_.Count(); }
    TL1OPascalSymbolTable_Class* GetClass(int index) const;
    // Gives every entry of the merged class list the visibility the output
    // shows at most.
    void SetMaxVisibilityOfClasses(std::uint8_t visibility);
    int InterfaceCount() const { return interfaces_.Count(); }
    TL1OPascalSymbolTable_Interface* GetInterface(int index) const;
    int RoutineCount() const { return routines_.Count(); }
    int VariableCount() const { return variables_.Count(); }
    int AllPropertiesCount() const { return allProperties_.Count(); }
    int AllMethodsCount() const { return allMethods_.Count(); }
    int AllEventsCount() const { return allEvents_.Count(); }
    // "Member (Owner)" with the member's information byte (InfoByteAt).
    const TStringList& AllProperties() const { return allProperties_; }
    const TStringList& AllMethods() const { return allMethods_; }
    const TStringList& AllEvents() const { return allEvents_; }
    // The sorted lists with their entries as objects (routines, other types,
    // variables, constants and resource strings carry none), as the browser
    // lists them.
    const TStringList& Units() const { return *units_; }
    const TStringList& Classes() const { return classes_; }
    const TStringList& Interfaces() const { return interfaces_; }
    const TStringList& Routines() const { return routines_; }
    const TStringList& OtherTypes() const { return otherTypes_; }
    const TStringList& Variables() const { return variables_; }
    const TStringList& Constants() const { return constants_; }
    const TStringList& ResourceStrings() const { return resourceStrings_; }

    // Look-ups ignore case and bisect the sorted lists; absent names give
    // null, false or the empty text.
    TL1OPascalSymbolTable_Unit* FindUnit(std::string_view name) const;
    bool HasClass(std::string_view name) const;
    bool HasInterface(std::string_view name) const;
    // These four need the merged lists built (assertion).
    bool HasOtherType(std::string_view name) const;
    bool HasVariable(std::string_view name) const;
    bool HasConstant(std::string_view name) const;
    bool HasResourceString(std::string_view name) const;
    TL1OPascalSymbolTable_Class* FindClass(std::string_view name) const;
    TL1OPascalSymbolTable_Interface* FindInterface(std::string_view name) const;
    // The first unit, in unit-list order, that has the routine.
    std::string FindUnitOfRoutine(std::string_view routineName) const;
    // The name stands exactly once in the merged class (routine) list;
    // builds the merged lists when needed.
    bool IsUniqueClassName(std::string_view name);
    bool IsUniqueRoutineName(std::string_view name);
    // "Routine (Unit)" for every unit that has the routine, sorted, appended
    // to the target; returns their number.
    int AddRoutineWithUnits(std::string_view routineName, TStringList& target) const;
    // Completes the symbol in place: an unresolved type becomes a class,
    // interface or other type; a routine without unit gets the unit that
    // declares it. True when the symbol is resolved. Kinds above 14 are an
    // assertion failure.
    bool ResolveSymbolName(TqsSymbolName& symbol) const;
    // Whether the library holds the symbol: it is resolved first (in place,
    // as above), then looked up by its kind: a member in its owner's member
    // list, a routine in its unit (any unit when none is named), the others
    // in the merged lists, which must be built; a member's owner is the one
    // its unit declares when the symbol names such a unit (two units may
    // declare one name), else the one of the merged lists. Categories and database
    // symbols are never part of the library. A symbol found gets the names
    // as its declarations spell them, so a link made from it leads to the
    // topic of the declaration whatever case the reference was written in.
    bool ContainsSymbol(TqsSymbolName& symbol) const;

private:
    // Owned, by unit name.
    TOwnedNameList units_;
    // Refer to the units' entries.
    TStringList interfaces_;
    TStringList classes_;
    TStringList routines_;
    TStringList otherTypes_;
    TStringList variables_;
    TStringList constants_;
    TStringList resourceStrings_;
    TStringList allProperties_;
    TStringList allMethods_;
    TStringList allEvents_;
    bool merged_ = false;
};

}  // namespace vessaro
