/*
 * Reduces a parsed unit to the lists that its users need. An outline is filled either by taking
 * over the lists of a parsed unit or by reading them through ReadWrite, and both ways end by
 * pointing the declarations at the name-only unit. TakeOutline later empties it, except for the
 * event types and the unit they name.
 */
#include "sourceanalysis/model/external_library_unit.h"

#include <utility>

#include "foundation/base/errors.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1ExternalLibrary";

void TakeMethodGroupsOf(const TStringList* list, std::vector<TOwnedNameList>& taken) {
    ForEach<TOPascal_ClassOrInterface>(list, [&taken](TOPascal_ClassOrInterface& type) {
        // A type that hands over no list adds nothing to taken.
        if (TOwnedNameList groups = type.TakeMethodGroups()) taken.push_back(std::move(groups));
    });
}

template <class T>
void PointAtUnit(const TStringList* list, TOPascal_Unit* unit) {
    // Stores a plain pointer, so the unit has to outlive the listed objects for as long as anyone
    // follows it.
    ForEach<T>(list, [unit](T& object) { object.Unit = unit; });
}

}  // namespace

// The lists are empty but present, because ReadWrite passes them on to the filer.
TqsExternalLibraryUnit::TqsExternalLibraryUnit()
    : nameOnlyUnit_(std::make_unique<TOPascal_Unit>()),
      classes_(NewOwnedNameList()),
      interfaces_(NewOwnedNameList()),
      eventTypes_(NewOwnedNameList()),
      interfaceUseNames_(std::make_unique<TStringList>()),
      implementationUseNames_(std::make_unique<TStringList>()) {}

TqsExternalLibraryUnit::TqsExternalLibraryUnit(std::unique_ptr<TOPascal_Unit> unit)
    : nameOnlyUnit_(std::make_unique<TOPascal_Unit>()) {
    QS_ASSERT(unit != nullptr, kUnit);
    SetName(unit->Name);
    eventTypes_ = unit->TakeEventTypes();
    classes_ = unit->TakeClasses();
    interfaces_ = unit->TakeInterfaces();
    interfaceUseNames_ = unit->TakeInterfaceUseNames();
    implementationUseNames_ = unit->TakeImplementationUseNames();
    // Freed with the outline: in a build, beside the parse's thread.
    TakeMethodGroupsOf(interfaces_.get(), droppedMethodGroups_);
    TakeMethodGroupsOf(classes_.get(), droppedMethodGroups_);
    // The parsed unit is freed when this returns, and every declaration kept
    // here (an event type lives to the end of the build) still names a unit.
    NameTheStandInAsUnit();
}

// Needs the final name and the filled lists, so it runs last both in the constructor and after
// reading.
void TqsExternalLibraryUnit::NameTheStandInAsUnit() {
    nameOnlyUnit_->Name = GetName();
    PointAtUnit<TOPascal_Class>(classes_.get(), nameOnlyUnit_.get());
    PointAtUnit<TOPascal_Interface>(interfaces_.get(), nameOnlyUnit_.get());
    PointAtUnit<TOPascal_EventType>(eventTypes_.get(), nameOnlyUnit_.get());
}

TqsExternalLibraryUnit::~TqsExternalLibraryUnit() = default;

TOPascal_Class* TqsExternalLibraryUnit::GetClass(int index) const { return ItemAt<TOPascal_Class>(*classes_, index); }

TOPascal_Interface* TqsExternalLibraryUnit::GetInterface(int index) const {
    return ItemAt<TOPascal_Interface>(*interfaces_, index);
}

// Reading and writing share this sequence of calls, so changing the order changes the stored form
// for both.
void TqsExternalLibraryUnit::ReadWrite(IqsFiler& filer) {
    TqsNamedPersistentObject::ReadWrite(filer);
    if (!filer.IsReading()) {
        SortList(classes_.get());
        SortList(eventTypes_.get());
    }
    filer.HandleMediumKeyedObjectList(classes_.get(), PersistentClassOf<TOPascal_Class>);
    filer.HandleMediumKeyedObjectList(interfaces_.get(), PersistentClassOf<TOPascal_Interface>);
    filer.HandleMediumKeyedObjectList(eventTypes_.get(), PersistentClassOf<TOPascal_EventType>);
    filer.HandleStringList(interfaceUseNames_.get());
    filer.HandleStringList(implementationUseNames_.get());
    if (filer.IsReading()) NameTheStandInAsUnit();
}

// The returned temporary is destroyed at the end of the statement, and that frees the lists.
void TqsExternalLibraryUnit::ReleaseOutline() { TakeOutline(); }

// The exchange leaves an empty vector behind, so a second call returns null lists and no groups.
// The classes and interfaces handed out still point at nameOnlyUnit_, so their Unit must not be
// followed once this object is gone.
TqsExternalLibraryUnit::Outline TqsExternalLibraryUnit::TakeOutline() {
    return Outline{std::move(classes_), std::move(interfaces_), std::move(interfaceUseNames_),
                   std::move(implementationUseNames_), std::exchange(droppedMethodGroups_, {})};
}

}  // namespace vessaro
