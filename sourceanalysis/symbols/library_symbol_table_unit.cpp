// Unit entries of the library symbol table.

#include "foundation/persistence/filer.h"
#include "sourceanalysis/symbols/library_symbol_table_entries.h"

namespace vessaro {

namespace {

// Fills and stores what one unit declares, in seven lists, one per kind, that own their entries.
// The Add methods create an entry, append it under its name and return a pointer that the caller
// must not delete. Class, interface and routine entries also point back to the unit; that pointer
// is not stored, so it is set on adding and again after reading. Names stay in the order of
// addition until writing sorts the lists.
template <class T>
T* Append(TStringList& list, const std::string& name) {
    // The smart pointer frees the entry if naming it throws; once the list has it, release gives
    // up this second claim to it.
    auto entry = std::make_unique<T>();
    entry->SetName(name);
    list.Add(name, entry.get());
    return entry.release();
}

// T needs a Unit field, which other types, variables, constants and resource strings do not have.
template <class T>
void SetUnitOf(const TStringList& list, TL1OPascalSymbolTable_Unit* unit) {
    ForEach<T>(&list, [unit](T& entry) { entry.Unit = unit; });
}

}  // namespace

// The lists exist from construction on, so the other methods dereference them without a null test.
TL1OPascalSymbolTable_Unit::TL1OPascalSymbolTable_Unit()
    : interfaces_(NewOwnedNameList()),
      classes_(NewOwnedNameList()),
      routines_(NewOwnedNameList()),
      otherTypes_(NewOwnedNameList()),
      variables_(NewOwnedNameList()),
      constants_(NewOwnedNameList()),
      resourceStrings_(NewOwnedNameList()) {}

// The entries go with their lists, so pointers obtained from the Add and Get methods, and the
// table's merged references, dangle once the unit is destroyed.
TL1OPascalSymbolTable_Unit::~TL1OPascalSymbolTable_Unit() = default;

void TL1OPascalSymbolTable_Unit::ReadWrite(IqsFiler& filer) {
    // Writing reorders the unit in place: an index taken earlier may name another entry
    // afterwards, while entry pointers stay valid.
    if (!filer.IsReading())
        for (TStringList* list : {interfaces_.get(), classes_.get(), routines_.get(), otherTypes_.get(),
                                  variables_.get(), constants_.get(), resourceStrings_.get()})
            list->Sort();
    TqsNamedPersistentObject::ReadWrite(filer);
    // Reading and writing share this order of calls, which makes it part of the stored format;
    // swapping two would read entries of one kind as another.
    filer.HandleMediumKeyedObjectList(interfaces_.get(), PersistentClassOf<TL1OPascalSymbolTable_Interface>);
    filer.HandleMediumKeyedObjectList(classes_.get(), PersistentClassOf<TL1OPascalSymbolTable_Class>);
    filer.HandleMediumKeyedObjectList(routines_.get(), PersistentClassOf<TL1OPascalSymbolTable_Routine>);
    filer.HandleMediumKeyedObjectList(otherTypes_.get(), PersistentClassOf<TL1OPascalSymbolTable_OtherType>);
    filer.HandleMediumKeyedObjectList(variables_.get(), PersistentClassOf<TL1OPascalSymbolTable_Variable>);
    filer.HandleMediumKeyedObjectList(constants_.get(), PersistentClassOf<TL1OPascalSymbolTable_Constant>);
    filer.HandleMediumKeyedObjectList(resourceStrings_.get(),
                                      PersistentClassOf<TL1OPascalSymbolTable_ResourceString>);
    // The entries exist only now. Without this step, GetAncestor on a class that was read would
    // fail its assertion on Unit.
    if (filer.IsReading()) {
        SetUnitOf<TL1OPascalSymbolTable_Class>(*classes_, this);
        SetUnitOf<TL1OPascalSymbolTable_Interface>(*interfaces_, this);
        SetUnitOf<TL1OPascalSymbolTable_Routine>(*routines_, this);
    }
}

TL1OPascalSymbolTable_Class* TL1OPascalSymbolTable_Unit::AddClass(const std::string& name) {
    auto* entry = Append<TL1OPascalSymbolTable_Class>(*classes_, name);
    entry->Unit = this;
    return entry;
}

// Although its type derives from the class entry, an interface goes only to its own list, so
// ClassCount and GetClass leave it out.
TL1OPascalSymbolTable_Interface* TL1OPascalSymbolTable_Unit::AddInterface(const std::string& name) {
    auto* entry = Append<TL1OPascalSymbolTable_Interface>(*interfaces_, name);
    entry->Unit = this;
    return entry;
}

TL1OPascalSymbolTable_Routine* TL1OPascalSymbolTable_Unit::AddRoutine(const std::string& name) {
    auto* entry = Append<TL1OPascalSymbolTable_Routine>(*routines_, name);
    entry->Unit = this;
    return entry;
}

// This kind and the three below get no pointer back to the unit; their entries carry just the
// name.
TL1OPascalSymbolTable_OtherType* TL1OPascalSymbolTable_Unit::AddOtherType(const std::string& name) {
    return Append<TL1OPascalSymbolTable_OtherType>(*otherTypes_, name);
}

TL1OPascalSymbolTable_Variable* TL1OPascalSymbolTable_Unit::AddVariable(const std::string& name) {
    return Append<TL1OPascalSymbolTable_Variable>(*variables_, name);
}

TL1OPascalSymbolTable_Constant* TL1OPascalSymbolTable_Unit::AddConstant(const std::string& name) {
    return Append<TL1OPascalSymbolTable_Constant>(*constants_, name);
}

TL1OPascalSymbolTable_ResourceString* TL1OPascalSymbolTable_Unit::AddResourceString(const std::string& name) {
    return Append<TL1OPascalSymbolTable_ResourceString>(*resourceStrings_, name);
}

// The index follows the current list order, which changes when the list is sorted; the entry stays
// owned by the list.
TL1OPascalSymbolTable_Class* TL1OPascalSymbolTable_Unit::GetClass(int index) const {
    return ItemAt<TL1OPascalSymbolTable_Class>(*classes_, index);
}

TL1OPascalSymbolTable_Interface* TL1OPascalSymbolTable_Unit::GetInterface(int index) const {
    return ItemAt<TL1OPascalSymbolTable_Interface>(*interfaces_, index);
}

TL1OPascalSymbolTable_Routine* TL1OPascalSymbolTable_Unit::GetRoutine(int index) const {
    return ItemAt<TL1OPascalSymbolTable_Routine>(*routines_, index);
}

// Equality is decided by the list's own Compare, so the case rule is set there; an empty list
// gives false.
bool TL1OPascalSymbolTable_Unit::HasRoutine(std::string_view name) const {
    // The list is sorted only once stored, so every entry is compared.
    for (int i = 0; i < routines_->Count(); ++i)
        if (routines_->Compare(routines_->Strings(i), name) == 0) return true;
    return false;
}

}  // namespace vessaro
