/*
 * Keeps the unit records of a parse and sorted name lists that point into them. The records own
 * the outlines, while the lists hold bare pointers, so a list has to be emptied before its objects
 * go. Merging a parsed unit adds its types to the lists and links them to ancestors merged so far,
 * which is why used units should come before their users. Ancestors not found are collected and
 * reported later in one go. One lock guards the type lists: merging and releasing take it
 * exclusively, the parser's questions share it.
 */
#include "sourceanalysis/units/units_info.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/model/opascal_ancestors.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/units/declaration_places.h"

namespace vessaro {

namespace {

// Find needs a sorted list, and Pascal names ignore case. Duplicates are accepted because two
// files may declare the same unit or type name.
void MakeSortedIndex(TStringList& list) {
    list.SetCaseSensitive(false);
    list.SetDuplicates(TDuplicates::Accept);
    list.SetSorted(true);
}

// The cast is unchecked, so a list must hold objects of type T alone. Among equal names, Find
// decides which one is returned.
template <class T>
T* FindIn(const TStringList& list, std::string_view name) {
    int index = 0;
    return list.Find(name, index) ? static_cast<T*>(list.Objects(index)) : nullptr;
}

// Merges the objects of an outline list into a sorted list of the registry.
void MergeInto(TStringList& target, const TStringList* source) {
    // Names and pointers are added, not the objects, which stay with the outline.
    for (int i = 0; i < ListCount(source); ++i) target.Add(source->Strings(i), source->Objects(i));
}

}  // namespace

TL0UnitsInfo::TL0UnitsInfo() {
    for (TStringList* list : {&byUnitName_, &byFileName_, &classes_, &interfaces_, &eventTypes_})
        MakeSortedIndex(*list);
}

TL0UnitsInfo::~TL0UnitsInfo() = default;

void TL0UnitsInfo::RegisterProjectFiles(const TStringList& files) {
    // The empty unit name makes the record take its name from the file: "Forms.pas" is registered
    // as unit "Forms".
    for (int i = 0; i < files.Count(); ++i) AddUnitInfo(files[i], {})->InProject = true;
}

// Does not look for an existing record, so callers look first if they want one per file. The
// returned pointer stays valid as more records are added, since the vector moves the owning
// pointers and not the records. The indexes keep the names given now; changing them in the record
// later does not re-sort it.
TL0UnitInfo* TL0UnitsInfo::AddUnitInfo(const std::string& fileName, const std::string& unitName) {
    auto record = std::make_unique<TL0UnitInfo>();
    record->FileName = fileName;
    record->UnitName = unitName.empty() ? ExtractFileNameOnly(fileName) : unitName;
    TL0UnitInfo* added = record.get();
    records_.push_back(std::move(record));
    byUnitName_.Add(added->UnitName, added);
    byFileName_.Add(added->FileName, added);
    return added;
}

TL0UnitInfo* TL0UnitsInfo::FindByFileName(std::string_view fileName) const {
    return FindIn<TL0UnitInfo>(byFileName_, fileName);
}

TL0UnitInfo* TL0UnitsInfo::FindByUnitName(std::string_view unitName) const {
    return FindIn<TL0UnitInfo>(byUnitName_, unitName);
}

TL0UnitInfo* TL0UnitsInfo::MustFindByFullName(const std::string& fileName) const {
    TL0UnitInfo* found = FindByFileName(fileName);
    if (!found)
        RaiseInternalError("Didn't find unit: " + fileName +
                               " in list of project units, which really should have been found.",
                           "TL0UnitsInfo.MustFindByFullName");
    return found;
}

void TL0UnitsInfo::AddParsedUnit(TL0UnitInfo& info) {
    const TqsExternalLibraryUnit* outline = info.LibraryUnit.get();
    if (!outline) return;
    // Held for the whole merge, so a question sees a unit's types either completely or not at all.
    // The code below must use the plain finders: IsDeclared or IsEventType would lock again on the
    // same thread.
    const std::unique_lock lock(answers_);
    // Merged before linking, so a class finds an ancestor in its own unit whatever their order.
    MergeInto(classes_, outline->Classes());
    // A root ancestor that no parsed unit declares is no loss worth a
    // warning: every class without a declared ancestor has one.
    ForEach<TOPascal_Class>(outline->Classes(), [this, &info](TOPascal_Class& type) {
        if (type.Ancestor || UpperCase(type.Name) == "TOBJECT") return;
        // Tried once, when the unit is merged. If the ancestor arrives with a later unit, this
        // pointer stays null, and FindProperty gets past that by following names.
        type.Ancestor = FindClass(type.AncestorName);
        if (!type.Ancestor && UpperCase(type.AncestorName) != "TOBJECT")
            NoteMissing(missingClassAncestors_, type.AncestorName, type.Name, info.FileName);
    });
    MergeInto(interfaces_, outline->Interfaces());
    ForEach<TOPascal_Interface>(outline->Interfaces(), [this, &info](TOPascal_Interface& type) {
        if (type.Ancestor || UpperCase(type.Name) == "IUNKNOWN") return;
        type.Ancestor = FindInterface(type.AncestorName);
        if (!type.Ancestor && UpperCase(type.AncestorName) != "IUNKNOWN")
            NoteMissing(missingInterfaceAncestors_, type.AncestorName, type.Name, info.FileName);
    });
    MergeInto(eventTypes_, outline->EventTypes());
}

void TL0UnitsInfo::NoteMissing(std::vector<MissingAncestor>& missing, const std::string& ancestor,
                               const std::string& type, const std::string& fileName) {
    // Three classes naming TPersistent leave one entry with a count of 3, holding the first class
    // and its file.
    for (MissingAncestor& known : missing)
        if (SameText(known.name, ancestor)) {
            ++known.types;
            return;
        }
    missing.push_back({ancestor, type, fileName, 1});
}

// Takes no lock although it reads and clears what AddParsedUnit fills, so the two must not run at
// the same time.
void TL0UnitsInfo::ReportMissingAncestors() {
    auto report = [](std::vector<MissingAncestor>& missing, const std::string& kind, const std::string& kinds) {
        // Each file is lexed once, as far as its last declaration asked
        // for, on the work threads; the warnings come in order.
        std::vector<std::string> files;
        std::vector<std::vector<std::string>> typesOfFile;
        // For ancestors first named in a.pas, b.pas and a.pas again, this holds (0,0), (1,0) and
        // (0,1).
        std::vector<std::pair<size_t, size_t>> placeOf;  // file, type of the file
        std::map<std::string, size_t> fileIndex;
        for (const MissingAncestor& ancestor : missing) {
            // For a file already present, emplace inserts nothing and returns its old index.
            const auto [at, added] = fileIndex.emplace(ancestor.firstFile, files.size());
            if (added) {
                files.push_back(ancestor.firstFile);
                typesOfFile.emplace_back();
            }
            placeOf.emplace_back(at->second, typesOfFile[at->second].size());
            typesOfFile[at->second].push_back(ancestor.firstType);
        }
        // Sized beforehand, so each piece writes its own element and needs no lock.
        std::vector<std::vector<std::string>> places(files.size());
        RunPiecesInOrder(
            static_cast<int>(files.size()),
            [&](int i) {
                const auto file = static_cast<size_t>(i);
                places[file] = TypeDeclarationPlaces(files[file], typesOfFile[file]);
            },
            [](int) {});
        for (size_t i = 0; i < missing.size(); ++i) {
            const MissingAncestor& ancestor = missing[i];
            std::string text = places[placeOf[i].first][placeOf[i].second] + ": Unable to find ancestor " + kind +
                               ": " + ancestor.name + " for " + kind + ": " + ancestor.firstType;
            // The first type is already named in the text: a count of 2 adds "and 1 other class",
            // a count of 3 "and 2 other classes".
            if (ancestor.types > 1)
                text += " and " + std::to_string(ancestor.types - 1) + " other " + (ancestor.types > 2 ? kinds : kind);
            Logger().LogUserWarning(text);
        }
        missing.clear();
    };
    report(missingClassAncestors_, "class", "classes");
    report(missingInterfaceAncestors_, "interface", "interfaces");
}

// This finder and the two below take no lock, because AddParsedUnit and the questions call them
// while holding it.
TOPascal_Class* TL0UnitsInfo::FindClass(std::string_view name) const { return FindIn<TOPascal_Class>(classes_, name); }

TOPascal_Interface* TL0UnitsInfo::FindInterface(std::string_view name) const {
    return FindIn<TOPascal_Interface>(interfaces_, name);
}

TOPascal_EventType* TL0UnitsInfo::FindEventType(std::string_view name) const {
    return FindIn<TOPascal_EventType>(eventTypes_, name);
}

bool TL0UnitsInfo::IsEventType(const std::string& typeName) {
    const std::shared_lock lock(answers_);
    return FindEventType(typeName) != nullptr;
}

bool TL0UnitsInfo::IsDeclared(const std::string& name) {
    const std::shared_lock lock(answers_);
    return FindClass(name) || FindInterface(name) || FindEventType(name);
}

TOPascal_Property* TL0UnitsInfo::FindProperty(bool isClass, const std::string& propertyName,
                                              const std::string& typeName, bool& isEvent, std::string& ownerName,
                                              std::string& lastTypeName) {
    const std::shared_lock lock(answers_);
    auto registered = [this, isClass](std::string_view name) -> const TOPascal_ClassOrInterface* {
        if (isClass) return FindClass(name);
        return FindInterface(name);
    };
    // For an unregistered starting type, the output parameters are left as the caller set them.
    const TOPascal_ClassOrInterface* start = registered(typeName);
    if (!start) return nullptr;
    const std::string root = isClass ? "TOBJECT" : "IUNKNOWN";
    // Each step goes by the ancestor's name, so a chain through units that
    // were never linked is followed too; the walk stops at a cycle.
    TOPascal_AncestorWalk walk(*start, [&](const TOPascal_ClassOrInterface& type) -> const TOPascal_ClassOrInterface* {
        // Written before the look-up, so it also tells where a chain broke off: if TEdit descends
        // from TBase and TBase from an unregistered TControl, a failed search ends with
        // "TControl".
        lastTypeName = type.AncestorName;
        if (UpperCase(lastTypeName) == root) return nullptr;
        return registered(lastTypeName);
    });
    // The starting type is searched before its ancestors, so the nearest declaration wins.
    do {
        const TOPascal_ClassOrInterface& type = walk.Current();
        if (TOPascal_Property* found = type.FindPropertyOrEvent(propertyName, true, isEvent)) {
            ownerName = type.Name;
            return found;
        }
    } while (walk.Next());
    return nullptr;
}

// Afterwards the finders for classes, interfaces and units return null, and MustFindByFullName
// raises. IsDeclared then knows event types alone.
void TL0UnitsInfo::ReleaseLists() {
    auto outlines = std::make_shared<std::vector<TqsExternalLibraryUnit::Outline>>();
    {
        // The lock covers taking the lists apart but not the freeing, so questions do not wait for
        // that.
        const std::unique_lock lock(answers_);
        // These lists point into the outlines and are emptied before those are taken. The
        // event-type list is kept, as its objects stay behind in the records.
        classes_.Clear();
        interfaces_.Clear();
        byUnitName_.Clear();
        byFileName_.Clear();
        outlines->reserve(records_.size());
        for (const auto& record : records_)
            if (record->LibraryUnit) outlines->push_back(record->LibraryUnit->TakeOutline());
    }
    // Some thousand classes' lists and method groups, which nothing reads
    // any more: the parse's thread would wait as they are freed one by one.
    // A job on a kept thread, not a worker of its own: a worker's thread
    // waits for jobs until the worker goes, which may be after the kept
    // threads are ended.
    FreeBeside(outlinesFreed_, std::move(outlines));
}

}  // namespace vessaro
