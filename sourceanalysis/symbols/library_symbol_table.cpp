#include "sourceanalysis/symbols/library_symbol_table.h"

#include <functional>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/exit_without_freeing.h"
#include "foundation/base/work_threads.h"
#include "foundation/persistence/filer.h"

namespace vessaro {

namespace {

void AppendEntries(TStringList& merged, const TStringList& entries) {
    for (int i = 0; i < entries.Count(); ++i) merged.Add(entries[i], entries.Objects(i));
}

// Every kind's entries of every unit, appended in the order of the units.
void MergeEntries(TStringList& merged, const TOwnedNameList& units,
                  const TStringList& (TL1OPascalSymbolTable_Unit::*entries)() const) {
    int count = 0;
    for (int i = 0; i < units->Count(); ++i) count += (ItemAt<TL1OPascalSymbolTable_Unit>(*units, i)->*entries)().Count();
    merged.SetCapacity(merged.Count() + count);
    for (int i = 0; i < units->Count(); ++i)
        AppendEntries(merged, (ItemAt<TL1OPascalSymbolTable_Unit>(*units, i)->*entries)());
}

// Every member of every entry of the list as "Member (Owner)" with its byte.
void AppendMembers(TStringList& target, const TStringList& owners,
                   const TStringList& (TL1OPascalSymbolTable_ClassOrInterface::*members)() const) {
    for (int i = 0; i < owners.Count(); ++i) {
        const auto* owner = ItemAt<TL1OPascalSymbolTable_ClassOrInterface>(owners, i);
        const TStringList& list = (owner->*members)();
        const std::string& ownerName = owner->GetName();
        for (int m = 0; m < list.Count(); ++m) {
            const std::string& member = list[m];
            std::string text;
            text.reserve(member.size() + ownerName.size() + 3);
            text.append(member).append(" (").append(ownerName).append(")");
            target.Add(std::move(text), InfoByteAsObject(InfoByteAt(list, m)));
        }
    }
}

// Runs each job, on the work threads when there are several and the caller
// is not one of them itself; returns when all are done.
void RunJobs(const std::vector<std::function<void()>>& jobs) {
    if (IsWorkThread()) {
        for (const std::function<void()>& job : jobs) job();
        return;
    }
    ForEachInChunks(static_cast<int>(jobs.size()), [&jobs](int i) { jobs[static_cast<size_t>(i)](); });
}

}  // namespace

TL1OPascalSymbolTable::TL1OPascalSymbolTable() : units_(NewOwnedNameList()) {}

TL1OPascalSymbolTable::~TL1OPascalSymbolTable() {
    // A program that ends without freeing leaves the units (every symbol of
    // the library, in hundreds of thousands of blocks) to the kernel rather
    // than handing them back one by one at the end of its build.
    if (ExitWithoutFreeingAllowed()) (void)units_.release();
}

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
    using Unit = TL1OPascalSymbolTable_Unit;
    using Entry = TL1OPascalSymbolTable_ClassOrInterface;
    // Each list is made and sorted apart from the others (on the work
    // threads); the units are read, none changed, until all are done.
    const std::vector<std::pair<TStringList*, const TStringList& (Unit::*)() const>> kinds = {
        {&interfaces_, &Unit::Interfaces}, {&classes_, &Unit::Classes},
        {&routines_, &Unit::Routines},     {&otherTypes_, &Unit::OtherTypes},
        {&variables_, &Unit::Variables},   {&constants_, &Unit::Constants},
        {&resourceStrings_, &Unit::ResourceStrings}};
    std::vector<std::function<void()>> jobs;
    // The units' list is sorted last: the kinds take the units in the order
    // they were added.
    for (const auto& [list, entries] : kinds)
        jobs.emplace_back([this, list = list, entries = entries] {
            MergeEntries(*list, units_, entries);
            list->Sort();
        });
    RunJobs(jobs);
    units_->Sort();
    merged_ = true;
    // The members of the classes, then of the interfaces, in their sorted
    // order.
    jobs.clear();
    for (const auto& [list, members] : {std::pair{&allProperties_, &Entry::Properties},
                                        std::pair{&allMethods_, &Entry::Methods},
                                        std::pair{&allEvents_, &Entry::Events}})
        jobs.emplace_back([this, list = list, members = members] {
            for (const TStringList* owners : {&classes_, &interfaces_}) AppendMembers(*list, *owners, members);
            list->Sort();
        });
    RunJobs(jobs);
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
