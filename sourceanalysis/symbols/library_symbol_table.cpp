#include "sourceanalysis/symbols/library_symbol_table.h"

#include "foundation/base/errors.h"
#include "foundation/persistence/filer.h"

namespace vessaro {

namespace {

void AppendEntries(TStringList& merged, const TStringList& entries) {
    for (int i = 0; i < entries.Count(); ++i) merged.Add(entries[i], entries.Objects(i));
}

// Every member of every entry of the list as "Member (Owner)" with its byte.
void AppendMembers(TStringList& target, const TStringList& owners,
                   const TStringList& (TL1OPascalSymbolTable_ClassOrInterface::*members)() const) {
    for (int i = 0; i < owners.Count(); ++i) {
        const auto* owner = ItemAt<TL1OPascalSymbolTable_ClassOrInterface>(owners, i);
        const TStringList& list = (owner->*members)();
        for (int m = 0; m < list.Count(); ++m)
            target.Add(list[m] + " (" + owner->GetName() + ")", InfoByteAsObject(InfoByteAt(list, m)));
    }
}

}  // namespace

TL1OPascalSymbolTable::TL1OPascalSymbolTable() : units_(NewOwnedNameList()) {}

TL1OPascalSymbolTable::~TL1OPascalSymbolTable() = default;

void TL1OPascalSymbolTable::ReadWrite(IqsFiler& filer) {
    if (!filer.IsReading()) units_->Sort();
    TqsNamedPersistentObject::ReadWrite(filer);
    filer.HandleKeyedObjectList(units_.get(), PersistentClassOf<TL1OPascalSymbolTable_Unit>);
    if (filer.IsReading()) {
        for (int i = 0; i < UnitCount(); ++i) GetUnit(i)->Table = this;
        BuildMergedLists();
    }
}

TL1OPascalSymbolTable_Unit* TL1OPascalSymbolTable::AddUnit(const std::string& name) {
    auto unit = std::make_unique<TL1OPascalSymbolTable_Unit>();
    unit->SetName(name);
    return AddUnit(std::move(unit));
}

TL1OPascalSymbolTable_Unit* TL1OPascalSymbolTable::AddUnit(std::unique_ptr<TL1OPascalSymbolTable_Unit> unit) {
    QS_ASSERT(unit != nullptr, "L1OPascalSymbolTable");
    unit->Table = this;
    units_->Add(unit->GetName(), unit.get());
    return unit.release();
}

void TL1OPascalSymbolTable::BuildMergedLists() {
    if (merged_) return;
    for (int i = 0; i < UnitCount(); ++i) {
        const TL1OPascalSymbolTable_Unit& unit = *GetUnit(i);
        AppendEntries(interfaces_, unit.Interfaces());
        AppendEntries(classes_, unit.Classes());
        AppendEntries(routines_, unit.Routines());
        AppendEntries(otherTypes_, unit.OtherTypes());
        AppendEntries(variables_, unit.Variables());
        AppendEntries(constants_, unit.Constants());
        AppendEntries(resourceStrings_, unit.ResourceStrings());
    }
    units_->Sort();
    for (TStringList* list :
         {&interfaces_, &classes_, &routines_, &otherTypes_, &variables_, &constants_, &resourceStrings_})
        list->Sort();
    merged_ = true;
    using Entry = TL1OPascalSymbolTable_ClassOrInterface;
    for (const TStringList* owners : {&classes_, &interfaces_}) {
        AppendMembers(allProperties_, *owners, &Entry::Properties);
        AppendMembers(allMethods_, *owners, &Entry::Methods);
        AppendMembers(allEvents_, *owners, &Entry::Events);
    }
    for (TStringList* list : {&allProperties_, &allMethods_, &allEvents_}) list->Sort();
}

void TL1OPascalSymbolTable::EnsureMergedLists() {
    if (!merged_) BuildMergedLists();
}

void TL1OPascalSymbolTable::SortClasses() { classes_.Sort(); }

void TL1OPascalSymbolTable::SortInterfaces() { interfaces_.Sort(); }

TL1OPascalSymbolTable_Unit* TL1OPascalSymbolTable::GetUnit(int index) const {
    return ItemAt<TL1OPascalSymbolTable_Unit>(*units_, index);
}

TL1OPascalSymbolTable_Class* TL1OPascalSymbolTable::GetClass(int index) const {
    return ItemAt<TL1OPascalSymbolTable_Class>(classes_, index);
}

void TL1OPascalSymbolTable::SetMaxVisibilityOfClasses(std::uint8_t visibility) {
    for (int i = 0; i < ClassCount(); ++i) GetClass(i)->MaxVisibility = visibility;
}

TL1OPascalSymbolTable_Interface* TL1OPascalSymbolTable::GetInterface(int index) const {
    return ItemAt<TL1OPascalSymbolTable_Interface>(interfaces_, index);
}

}  // namespace vessaro
