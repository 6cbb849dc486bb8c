// Linking the units of a build: uses both ways, the merged lists, and the
// classes and interfaces with their ancestors and implementations.

#include "foundation/base/ansi_text.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/opascal_unit_references.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

// A task of the log at level 1, ended as failed when the work raises.
template <class Work>
void InLoggedTask(const std::string& name, Work work) {
    Logger().BeginTaskEx(name, 0, 1, 0);
    try {
        work();
        // Reached only when the work returned normally. The catch branch ends the task without
        // this call, which is what sets a failed task apart in the log, and then passes the
        // exception on, so the later steps of Link do not run.
        Logger().TaskSucceeded();
    } catch (...) {
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();
}

// The list must already be sorted by name, or the bisection may miss an entry that is there. T
// must be the type of the list's objects.
template <class T>
T* Found(const TStringList& list, std::string_view name) {
    const int index = BisectNameList(&list, name);
    return index >= 0 ? ItemAt<T>(list, index) : nullptr;
}

// An object may have no tags object at all, or one without any tags; both count as having none.
bool HasTags(const TqsDocumentedPersistentObject& object) {
    return object.DocTags() && object.DocTags()->HasAnyTags();
}

// The other type of that name in the unit. The unit keeps its other types in
// declaration order until it is stored, so every entry is compared.
const TOPascal_OtherType* FindOtherType(const TOPascal_Unit& unit, std::string_view name) {
    for (int i = 0; i < unit.OtherTypeCount(); ++i)
        if (AnsiSameText(unit.GetOtherType(i)->Name, name)) return unit.GetOtherType(i);
    return nullptr;
}

// Takes the unit's count and getter as member pointers, so one loop serves each kind of
// declaration. Entries go in unsorted and point to the unit's own objects; BuildMergedLists sorts
// once at the end.
template <class T, class Count, class Get>
void AppendAll(TStringList& merged, const TOPascal_Unit& unit, Count count, Get get) {
    for (int i = 0; i < (unit.*count)(); ++i) {
        T* object = (unit.*get)(i);
        merged.Add(object->Name, object);
    }
}

}  // namespace

// The order matters. The units are sorted first because linking the uses looks them up by
// bisection, and LinkAncestors comes last because it searches the class and interface lists that
// BuildMergedLists fills and sorts.
void TQ4RUnitStructure::Link() {
    units_->Sort();
    LinkUnitReferences();
    InLoggedTask("Building list of all event types", [this] { BuildEventTypeList(); });
    InLoggedTask("Building lists of all classes and interfaces", [this] { BuildMergedLists(); });
    InLoggedTask("Linking classes and interfaces with their ancestors", [this] { LinkAncestors(); });
}

void TQ4RUnitStructure::LinkUnitReferences() {
    for (int i = 0; i < UnitCount(); ++i) {
        TOPascal_Unit* unit = GetUnit(i);
        auto linkUses = [&](const TStringList* uses, bool inInterface) {
            // ListCount gives 0 for a null list, so a unit without that uses clause adds nothing.
            for (int u = 0; u < ListCount(uses); ++u) {
                const std::string& name = uses->Strings(u);
                TOPascal_Unit* used = Found<TOPascal_Unit>(*units_, name);
                // The reference is added even when the used unit is not in the build; its unit is
                // then null. If unit A uses SysUtils and SysUtils is not part of the build, A
                // still lists it, but there is no unit to hold the way back.
                TOPascal_UnitReference* reference = unit->UsesReferences().Add(name, used);
                reference->InInterface = inInterface;
                reference->Linked = true;
                if (!used) continue;
                // The way back carries the clause of the using unit: if A names B in its interface
                // uses, B gets a used-by entry for A with InInterface true.
                TOPascal_UnitReference* back = used->UsedByReferences().Add(unit->Name, unit);
                back->InInterface = inInterface;
                back->Linked = true;
            }
        };
        linkUses(unit->InterfaceUses(), true);
        linkUses(unit->ImplementationUses(), false);
    }
}

void TQ4RUnitStructure::BuildEventTypeList() {
    eventTypes_.Clear();
    for (int i = 0; i < UnitCount(); ++i) {
        const TOPascal_Unit& unit = *GetUnit(i);
        for (int e = 0; e < unit.EventTypeCount(); ++e) {
            TOPascal_EventType* eventType = unit.GetEventType(e);
            // An event type's own tags win. Only one without tags borrows them, and only from a
            // type of the same name in the same unit, which must itself have some.
            if (!HasTags(*eventType)) {
                const TOPascal_OtherType* sameNamed = FindOtherType(unit, eventType->Name);
                if (sameNamed && HasTags(*sameNamed)) eventType->SetDocTags(CloneTags(sameNamed->DocTags()));
            }
            eventTypes_.Add(eventType->Name, eventType);
        }
    }
    // FindEventType bisects this list, so it is sorted once all units have been added.
    eventTypes_.Sort();
}

void TQ4RUnitStructure::BuildMergedLists() {
    // Emptied first so that building again does not double the entries.
    for (TStringList* list : {&classes_, &interfaces_, &routineGroups_, &constants_, &variables_, &otherTypes_,
                              &resourceStrings_})
        list->Clear();
    for (int i = 0; i < UnitCount(); ++i) {
        const TOPascal_Unit& unit = *GetUnit(i);
        AppendAll<TOPascal_Class>(classes_, unit, &TOPascal_Unit::ClassCount, &TOPascal_Unit::GetClass);
        AppendAll<TOPascal_Interface>(interfaces_, unit, &TOPascal_Unit::InterfaceCount,
                                      &TOPascal_Unit::GetInterface);
        AppendAll<TOPascal_RoutineGroup>(routineGroups_, unit, &TOPascal_Unit::RoutineGroupCount,
                                         &TOPascal_Unit::GetRoutineGroup);
        AppendAll<TOPascal_Constant>(constants_, unit, &TOPascal_Unit::ConstantCount, &TOPascal_Unit::GetConstant);
        AppendAll<TOPascal_VariableDeclaration>(variables_, unit, &TOPascal_Unit::VariableCount,
                                                &TOPascal_Unit::GetVariable);
        AppendAll<TOPascal_OtherType>(otherTypes_, unit, &TOPascal_Unit::OtherTypeCount,
                                      &TOPascal_Unit::GetOtherType);
        AppendAll<TOPascal_ResourceString>(resourceStrings_, unit, &TOPascal_Unit::ResourceStringCount,
                                           &TOPascal_Unit::GetResourceString);
    }
    // Sorting must follow the last append: LinkAncestors finds classes and interfaces by
    // bisection, and the getters promise sorted order.
    for (TStringList* list : {&classes_, &interfaces_, &routineGroups_, &constants_, &variables_, &otherTypes_,
                              &resourceStrings_})
        list->Sort();
}

void TQ4RUnitStructure::LinkAncestors() {
    for (int i = 0; i < ClassCount(); ++i) {
        TOPascal_Class* c = GetClass(i);
        TOPascal_Class* ancestor = Found<TOPascal_Class>(classes_, c->AncestorName);
        // The name may lead back to the class itself, when its ancestor bears the same name.
        // Linking that would make the class its own ancestor, and a walk up the chain would never
        // end.
        if (ancestor && ancestor != c) {
            c->Ancestor = ancestor;
            ancestor->AddSubclass(c);
        }
        for (int k = 0; k < c->ImplementedInterfaceCount(); ++k) {
            TOPascal_Interface* implemented = c->GetImplementedInterface(k);
            // An interface that is already linked is kept; otherwise it is looked up by name in
            // the merged list. The result is stored even when it is null, and an interface not
            // found gets no implementation entry.
            if (!implemented) {
                implemented = Found<TOPascal_Interface>(interfaces_, c->GetImplementedInterfaceName(k));
                c->LinkImplementedInterface(k, implemented);
            }
            if (implemented) implemented->AddImplementation(c);
        }
    }
    // The same for interfaces, again leaving out one that would descend from itself.
    for (int i = 0; i < InterfaceCount(); ++i) {
        TOPascal_Interface* in = GetInterface(i);
        TOPascal_Interface* ancestor = Found<TOPascal_Interface>(interfaces_, in->AncestorName);
        if (ancestor && ancestor != in) {
            in->Ancestor = ancestor;
            ancestor->AddSubInterface(in);
        }
    }
    // Links are sorted only now, since a class gains subclasses while other classes are visited:
    // the first class of the list may get one from the last.
    for (int i = 0; i < ClassCount(); ++i) GetClass(i)->SortLinks();
    for (int i = 0; i < InterfaceCount(); ++i) GetInterface(i)->SortLinks();
}

}  // namespace vessaro
