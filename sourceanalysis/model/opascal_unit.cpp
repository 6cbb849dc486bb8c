/*
 * Holds everything one unit declares in name-keyed lists that own their objects, and provides
 * adding, lookup, filing and hand-over of those lists. The Add methods take ownership and set each
 * declaration's back-pointer to the unit; ReadWrite sets those pointers again after loading,
 * because they are not stored. Class, interface and event type lookups bisect, so their lists must
 * stay sorted. The Take methods move a list out and leave null behind, after which accessors that
 * assert on that list fail. Implementation texts are a separate layer, attached to the
 * declarations by name and removable again.
 */
#include "sourceanalysis/model/opascal_unit.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/doctags/see_tag_completer.h"
#include "sourceanalysis/doctags/unit_doc_item.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit_references.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1OPascalSemantics";

template <class T>
bool AnyIncluded(const TStringList* list) {
    return AnyOf<T>(list, [](T& object) { return object.IsIncluded(); });
}

// A null list means its contents were already taken from the unit. That is a caller's mistake
// here, not an answer of false.
template <class T>
bool AnyIncludedInRequiredList(const TStringList* list) {
    QS_ASSERT(list != nullptr, kUnit);
    return AnyIncluded<T>(list);
}

// Bisects, so the list must be in name order. A negative index means no match and becomes null.
template <class T>
T* Found(const TStringList* list, std::string_view name) {
    const int index = BisectNameList(list, name);
    return index >= 0 ? ItemAt<T>(*list, index) : nullptr;
}

// Sets the unit of every object of the list.
template <class T>
void SetUnitOf(const TStringList* list, TOPascal_Unit* unit) {
    ForEach<T>(list, [unit](T& object) { object.Unit = unit; });
}

// Pairs objects with documentation items by kind and name. An object without a matching item keeps
// the tags it has.
template <class T>
void TakeItemDocTags(const TStringList* list, UnitDocItem& item, UnitDocItemList kind) {
    ForEach<T>(list, [&](T& object) {
        if (UnitDocItem* match = item.FindItem(kind, object.Name)) object.TakeUnitDocTags(match);
    });
}

template <class T>
bool AnyHasTag(const TStringList* list, TJavaDocTagType type) {
    return AnyOf<T>(list, [type](T& object) { return object.HasTagInTree(type); });
}

// Appends without sorting and without looking for an existing entry of that name. ReadWrite puts
// these lists in order before writing.
template <class T>
T* AppendDeclaration(TStringList& list, TOPascal_Unit* unit, const std::string& name,
                     std::unique_ptr<TJavaDocTags> tags) {
    auto object = std::make_unique<T>();
    object->Name = name;
    object->Unit = unit;
    object->SetDocTags(std::move(tags));
    // The unique_ptr keeps ownership until the list has accepted the pointer, so an exception from
    // Add destroys the object instead of leaking it.
    list.Add(name, object.get());
    return object.release();
}

// Appending keeps the units in the order they are added. The entries get no pointer back to the
// using unit, neither here nor after loading.
void AppendUnitName(TStringList& list, const std::string& unitName) {
    auto entry = std::make_unique<TOPascal_UnitName>();
    entry->Name = unitName;
    list.Add(unitName, entry.get());
    entry.release();
}

// Takes the list by value, so it is destroyed on return. Only the names are carried over, and the
// result holds no objects.
std::unique_ptr<TStringList> NamesOf(TOwnedNameList list) {
    auto names = std::make_unique<TStringList>();
    for (int i = 0; i < ListCount(list.get()); ++i) names->Add(list->Strings(i));
    return names;
}

}  // namespace

// The lists start empty, not null, so a null list later shows that a Take method has emptied the
// member.
TOPascal_Unit::TOPascal_Unit()
    : usesReferences_(std::make_unique<TOPascal_UnitReferences>()),
      usedByReferences_(std::make_unique<TOPascal_UnitReferences>()),
      classes_(NewOwnedNameList()),
      interfaces_(NewOwnedNameList()),
      routineGroups_(NewOwnedNameList()),
      constants_(NewOwnedNameList()),
      otherTypes_(NewOwnedNameList()),
      variables_(NewOwnedNameList()),
      resourceStrings_(NewOwnedNameList()),
      eventTypes_(NewOwnedNameList()),
      interfaceUses_(NewOwnedNameList()),
      implementationUses_(NewOwnedNameList()) {}

// Defined here, where the types behind the owning pointers are complete, as unique_ptr needs in
// order to delete them.
TOPascal_Unit::~TOPascal_Unit() = default;

void TOPascal_Unit::ReadWrite(IqsFiler& filer) {
    TOPascal_NamedSemanticObject::ReadWrite(filer);
    // The Add methods for most of these lists only append, so they are sorted before writing.
    // Classes and interfaces are left out because AddClass and AddInterface keep them in order,
    // and the uses lists because their order is left as it stands.
    if (!filer.IsReading()) {
        SortList(routineGroups_.get());
        SortList(eventTypes_.get());
        SortList(otherTypes_.get());
        SortList(variables_.get());
        SortList(constants_.get());
        SortList(resourceStrings_.get());
    }
    // This sequence of lists, with the file name last, is the stored layout. Reading and writing
    // both run through it, so a change here must go with a change of the stored form.
    filer.HandleMediumKeyedObjectList(interfaces_.get(), PersistentClassOf<TOPascal_Interface>);
    filer.HandleMediumKeyedObjectList(classes_.get(), PersistentClassOf<TOPascal_Class>);
    filer.HandleMediumKeyedObjectList(routineGroups_.get(), PersistentClassOf<TOPascal_RoutineGroup>);
    filer.HandleMediumKeyedObjectList(eventTypes_.get(), PersistentClassOf<TOPascal_EventType>);
    filer.HandleMediumKeyedObjectList(otherTypes_.get(), PersistentClassOf<TOPascal_OtherType>);
    filer.HandleMediumKeyedObjectList(variables_.get(), PersistentClassOf<TOPascal_VariableDeclaration>);
    filer.HandleMediumKeyedObjectList(constants_.get(), PersistentClassOf<TOPascal_Constant>);
    filer.HandleMediumKeyedObjectList(resourceStrings_.get(), PersistentClassOf<TOPascal_ResourceString>);
    filer.HandleMediumKeyedObjectList(interfaceUses_.get(), PersistentClassOf<TOPascal_UnitName>);
    filer.HandleMediumKeyedObjectList(implementationUses_.get(), PersistentClassOf<TOPascal_UnitName>);
    filer.HandleMediumString(FileName);
    // Unit pointers are not stored, so loaded objects would answer GetUnit with null until they
    // are set here.
    if (filer.IsReading()) {
        SetUnitOf<TOPascal_RoutineGroup>(routineGroups_.get(), this);
        SetUnitOf<TOPascal_Interface>(interfaces_.get(), this);
        SetUnitOf<TOPascal_Class>(classes_.get(), this);
        SetUnitOf<TOPascal_EventType>(eventTypes_.get(), this);
        SetUnitOf<TOPascal_OtherType>(otherTypes_.get(), this);
        SetUnitOf<TOPascal_VariableDeclaration>(variables_.get(), this);
        SetUnitOf<TOPascal_Constant>(constants_.get(), this);
        SetUnitOf<TOPascal_ResourceString>(resourceStrings_.get(), this);
    }
}

// The item is dereferenced for the lists below, so it must not be null.
void TOPascal_Unit::TakeUnitDocTags(UnitDocItem* item) {
    TOPascal_NamedSemanticObject::TakeUnitDocTags(item);
    TakeItemDocTags<TOPascal_Class>(classes_.get(), *item, UnitDocItemList::Classes);
    TakeItemDocTags<TOPascal_Interface>(interfaces_.get(), *item, UnitDocItemList::Interfaces);
    TakeItemDocTags<TOPascal_RoutineGroup>(routineGroups_.get(), *item, UnitDocItemList::RoutineGroups);
    TakeItemDocTags<TOPascal_Constant>(constants_.get(), *item, UnitDocItemList::Constants);
    TakeItemDocTags<TOPascal_OtherType>(otherTypes_.get(), *item, UnitDocItemList::Types);
    TakeItemDocTags<TOPascal_VariableDeclaration>(variables_.get(), *item, UnitDocItemList::Variables);
    TakeItemDocTags<TOPascal_ResourceString>(resourceStrings_.get(), *item, UnitDocItemList::ResourceStrings);
}

// Looks at the unit's own tags first and stops at the first list that has a match.
bool TOPascal_Unit::HasTagInTree(TJavaDocTagType type) const {
    return TOPascal_NamedSemanticObject::HasTagInTree(type) || AnyHasTag<TOPascal_Class>(classes_.get(), type) ||
           AnyHasTag<TOPascal_Interface>(interfaces_.get(), type) ||
           AnyHasTag<TOPascal_RoutineGroup>(routineGroups_.get(), type) ||
           AnyHasTag<TOPascal_EventType>(eventTypes_.get(), type) ||
           AnyHasTag<TOPascal_OtherType>(otherTypes_.get(), type) ||
           AnyHasTag<TOPascal_VariableDeclaration>(variables_.get(), type) ||
           AnyHasTag<TOPascal_Constant>(constants_.get(), type) ||
           AnyHasTag<TOPascal_ResourceString>(resourceStrings_.get(), type);
}

// The completer carries state between calls: the unit's name and the kind of type being visited.
// The flag must be set before each loop, or the interfaces would be visited as if they were
// classes. It is still true on return.
void TOPascal_Unit::VisitDocTags(IqsSeeTagCompleter& completer) {
    completer.SetContextText(Name);
    completer.SetCurrentTypeIsInterface(false);
    ForEach<TOPascal_Class>(classes_.get(), [&](TOPascal_Class& c) { c.VisitDocTags(completer); });
    completer.SetCurrentTypeIsInterface(true);
    ForEach<TOPascal_Interface>(interfaces_.get(), [&](TOPascal_Interface& i) { i.VisitDocTags(completer); });
}

// Adds the class or replaces the one already under that name. The name serves only as the list key
// and is not copied into the object, so the caller must give the object a matching Name;
// TakeUnitDocTags matches by that field, FindClass by the key.
TOPascal_Class* TOPascal_Unit::AddClass(const std::string& name, std::unique_ptr<TOPascal_Class> added) {
    QS_ASSERT(added != nullptr && classes_ != nullptr, kUnit);
    added->Unit = this;
    TOPascal_Class* result = added.get();
    const int index = BisectNameList(classes_.get(), name);
    if (index >= 0) {
        // Takes over the old class, which is destroyed at the end of this block, after the list
        // has been given the new one. Pointers to the old class held elsewhere become invalid.
        std::unique_ptr<TOPascal_Class> replaced(GetClass(index));
        // Without this, FindClassCached could hand out the destroyed class.
        if (cachedClass_ == replaced.get()) {
            cachedClass_ = nullptr;
            cachedClassName_.clear();
        }
        // The key is rewritten too, so it has exactly the spelling passed in.
        classes_->SetString(index, name);
        classes_->SetObject(index, added.release());
    } else {
        // Inserting in place keeps the list ready for the next bisecting lookup.
        InsertSorted(*classes_, name, added.get());
        added.release();
    }
    return result;
}

// Follows AddClass, replacing an interface of the same name and destroying the old one, but there
// is no cached pointer to reset.
TOPascal_Interface* TOPascal_Unit::AddInterface(const std::string& name, std::unique_ptr<TOPascal_Interface> added) {
    QS_ASSERT(added != nullptr && interfaces_ != nullptr, kUnit);
    added->Unit = this;
    TOPascal_Interface* result = added.get();
    const int index = BisectNameList(interfaces_.get(), name);
    if (index >= 0) {
        std::unique_ptr<TOPascal_Interface> replaced(GetInterface(index));
        interfaces_->SetString(index, name);
        interfaces_->SetObject(index, added.release());
    } else {
        interfaces_->Add(name, added.release());
        // Restores the order that the next BisectNameList call relies on.
        interfaces_->Sort();
    }
    return result;
}

// Overloads share one group: adding two routines named Max creates the group on the first call and
// reuses it on the second. The group then takes ownership of the routine.
TOPascal_Routine* TOPascal_Unit::AddRoutine(const std::string& name, std::unique_ptr<TOPascal_Routine> routine) {
    QS_ASSERT(routine != nullptr, kUnit);
    TOPascal_RoutineGroup* group = FindRoutineGroup(name);
    if (!group) {
        auto created = std::make_unique<TOPascal_RoutineGroup>();
        created->Name = name;
        created->Unit = this;
        group = created.get();
        routineGroups_->Add(name, created.release());
    }
    return group->AddRoutine(std::move(routine));
}

TOPascal_EventType* TOPascal_Unit::AddEventType(std::unique_ptr<TOPascal_EventType> eventType) {
    QS_ASSERT(eventType != nullptr && eventTypes_ != nullptr, kUnit);
    eventType->Unit = this;
    TOPascal_EventType* result = eventType.get();
    // The name is read through result, not eventType: arguments may be evaluated in either order,
    // and after release eventType is null.
    eventTypes_->Add(result->Name, eventType.release());
    eventTypes_->Sort();
    return result;
}

TOPascal_Constant* TOPascal_Unit::AddConstant(const std::string& name, const std::string& declaration,
                                              std::unique_ptr<TJavaDocTags> tags) {
    auto* constant = AppendDeclaration<TOPascal_Constant>(*constants_, this, name, std::move(tags));
    constant->Declaration = declaration;
    return constant;
}

TOPascal_VariableDeclaration* TOPascal_Unit::AddVariable(const std::string& name, const std::string& declaration,
                                                         std::unique_ptr<TJavaDocTags> tags) {
    auto* variable = AppendDeclaration<TOPascal_VariableDeclaration>(*variables_, this, name, std::move(tags));
    variable->Declaration = declaration;
    return variable;
}

// The kind flag is stored as given, without a check of its range.
TOPascal_OtherType* TOPascal_Unit::AddOtherType(const std::string& name, const std::string& declaration,
                                                std::uint8_t kindFlag, std::unique_ptr<TJavaDocTags> tags) {
    auto* type = AppendDeclaration<TOPascal_OtherType>(*otherTypes_, this, name, std::move(tags));
    type->Declaration = declaration;
    type->KindFlag = kindFlag;
    return type;
}

TOPascal_ResourceString* TOPascal_Unit::AddResourceString(const std::string& name, const std::string& value,
                                                          std::unique_ptr<TJavaDocTags> tags) {
    auto* resourceString = AppendDeclaration<TOPascal_ResourceString>(*resourceStrings_, this, name, std::move(tags));
    resourceString->Value = value;
    return resourceString;
}

void TOPascal_Unit::AddInterfaceUse(const std::string& unitName) {
    QS_ASSERT(interfaceUses_ != nullptr, kUnit);
    AppendUnitName(*interfaceUses_, unitName);
}

void TOPascal_Unit::AddImplementationUse(const std::string& unitName) {
    QS_ASSERT(implementationUses_ != nullptr, kUnit);
    AppendUnitName(*implementationUses_, unitName);
}

// Fails the assertion once TakeClasses has moved the list out. The returned pointer still belongs
// to the list.
TOPascal_Class* TOPascal_Unit::GetClass(int index) const {
    QS_ASSERT(classes_ != nullptr, kUnit);
    return ItemAt<TOPascal_Class>(*classes_, index);
}

TOPascal_Interface* TOPascal_Unit::GetInterface(int index) const {
    QS_ASSERT(interfaces_ != nullptr, kUnit);
    return ItemAt<TOPascal_Interface>(*interfaces_, index);
}

TOPascal_RoutineGroup* TOPascal_Unit::GetRoutineGroup(int index) const {
    return ItemAt<TOPascal_RoutineGroup>(*routineGroups_, index);
}

TOPascal_EventType* TOPascal_Unit::GetEventType(int index) const {
    QS_ASSERT(eventTypes_ != nullptr, kUnit);
    return ItemAt<TOPascal_EventType>(*eventTypes_, index);
}

TOPascal_OtherType* TOPascal_Unit::GetOtherType(int index) const {
    return ItemAt<TOPascal_OtherType>(*otherTypes_, index);
}

TOPascal_VariableDeclaration* TOPascal_Unit::GetVariable(int index) const {
    return ItemAt<TOPascal_VariableDeclaration>(*variables_, index);
}

TOPascal_Constant* TOPascal_Unit::GetConstant(int index) const {
    return ItemAt<TOPascal_Constant>(*constants_, index);
}

TOPascal_ResourceString* TOPascal_Unit::GetResourceString(int index) const {
    return ItemAt<TOPascal_ResourceString>(*resourceStrings_, index);
}

// Gives up the order in which the uses were added. Filing does not do this by itself, so callers
// who want name order must ask for it.
void TOPascal_Unit::SortInterfaceUses() { SortList(interfaceUses_.get()); }

void TOPascal_Unit::SortImplementationUses() { SortList(implementationUses_.get()); }

TOPascal_Class* TOPascal_Unit::FindClass(std::string_view name) const {
    return Found<TOPascal_Class>(classes_.get(), name);
}

TOPascal_Interface* TOPascal_Unit::FindInterface(std::string_view name) const {
    return Found<TOPascal_Interface>(interfaces_.get(), name);
}

TOPascal_EventType* TOPascal_Unit::FindEventType(std::string_view name) const {
    return Found<TOPascal_EventType>(eventTypes_.get(), name);
}

// Remembers the last class found, which saves the search when the same name is asked for
// repeatedly. The shortcut needs an exactly equal name; otherwise the normal lookup decides.
TOPascal_Class* TOPascal_Unit::FindClassCached(std::string_view name) {
    if (cachedClass_ && name == cachedClassName_) return cachedClass_;
    TOPascal_Class* found = FindClass(name);
    // A miss is not remembered, so a class added later under that name is found, and the previous
    // entry stays usable.
    if (found) {
        cachedClassName_ = name;
        cachedClass_ = found;
    }
    return found;
}

// Uses IndexOf instead of bisecting, because AddRoutine appends new groups without sorting and
// must still find them on its next call.
TOPascal_RoutineGroup* TOPascal_Unit::FindRoutineGroup(std::string_view name) const {
    const int index = routineGroups_->IndexOf(name);
    return index >= 0 ? GetRoutineGroup(index) : nullptr;
}

// Looks only in the class of that name within this unit. An unknown class gives null, and the
// choice among overloads is left to the class.
TOPascal_Method* TOPascal_Unit::FindMethod(std::string_view className, std::string_view methodName,
                                           std::string_view signature, bool allowSingle) const {
    const TOPascal_Class* found = FindClass(className);
    return found ? found->FindMethodInType(methodName, signature, allowSingle) : nullptr;
}

TOPascal_Routine* TOPascal_Unit::FindRoutine(std::string_view name, std::string_view signature,
                                             bool allowSingle) const {
    const TOPascal_RoutineGroup* group = FindRoutineGroup(name);
    // The cast holds because AddRoutine accepts nothing but TOPascal_Routine for these groups.
    return group ? static_cast<TOPascal_Routine*>(group->FindOverload(signature, allowSingle)) : nullptr;
}

bool TOPascal_Unit::HasIncludedClasses() const { return AnyIncludedInRequiredList<TOPascal_Class>(classes_.get()); }

// Both conditions must hold for the same class: an excluded component beside an included ordinary
// class still gives false.
bool TOPascal_Unit::HasIncludedComponents() const {
    for (int i = 0; i < ClassCount(); ++i)
        if (GetClass(i)->IsComponent() && GetClass(i)->IsIncluded()) return true;
    return false;
}

bool TOPascal_Unit::HasIncludedStandardClasses() const {
    for (int i = 0; i < ClassCount(); ++i)
        if (GetClass(i)->IsStandardClass() && GetClass(i)->IsIncluded()) return true;
    return false;
}

bool TOPascal_Unit::HasIncludedInterfaces() const {
    return AnyIncludedInRequiredList<TOPascal_Interface>(interfaces_.get());
}

bool TOPascal_Unit::HasIncludedRoutines() const {
    return AnyIncludedInRequiredList<TOPascal_RoutineGroup>(routineGroups_.get());
}

bool TOPascal_Unit::HasIncludedOtherTypes() const {
    return AnyIncludedInRequiredList<TOPascal_OtherType>(otherTypes_.get());
}

bool TOPascal_Unit::HasIncludedVariables() const {
    return AnyIncludedInRequiredList<TOPascal_VariableDeclaration>(variables_.get());
}

bool TOPascal_Unit::HasIncludedConstants() const {
    return AnyIncludedInRequiredList<TOPascal_Constant>(constants_.get());
}

bool TOPascal_Unit::HasIncludedResourceStrings() const {
    return AnyIncludedInRequiredList<TOPascal_ResourceString>(resourceStrings_.get());
}

// The classes now belong to the caller, who may destroy them at any time, so the cached pointer
// must be dropped with them.
TOwnedNameList TOPascal_Unit::TakeClasses() {
    cachedClass_ = nullptr;
    cachedClassName_.clear();
    return std::move(classes_);
}

// Leaves null behind, so GetInterface and AddInterface fail their assertions from here on.
TOwnedNameList TOPascal_Unit::TakeInterfaces() { return std::move(interfaces_); }

TOwnedNameList TOPascal_Unit::TakeEventTypes() { return std::move(eventTypes_); }

// The list of uses is consumed: its entries are destroyed and AddInterfaceUse can no longer be
// called.
std::unique_ptr<TStringList> TOPascal_Unit::TakeInterfaceUseNames() { return NamesOf(std::move(interfaceUses_)); }

std::unique_ptr<TStringList> TOPascal_Unit::TakeImplementationUseNames() {
    return NamesOf(std::move(implementationUses_));
}

// Only stores the implementation, and null is allowed, which drops the current one. The
// declarations get no texts until AttachKeptImplementation runs.
void TOPascal_Unit::SetImplementation(std::unique_ptr<TOPascal_UnitImplementation> implementation) {
    implementation_ = std::move(implementation);
}

// Stores and attaches in one step. Here null is an error, since there would be nothing to attach.
void TOPascal_Unit::AttachImplementation(std::unique_ptr<TOPascal_UnitImplementation> implementation) {
    QS_ASSERT(implementation != nullptr, kUnit);
    implementation_ = std::move(implementation);
    AttachKeptImplementation();
}

// Joins implementations to declarations by name, and does nothing when none is kept. The
// declarations must therefore be in the unit before this runs.
void TOPascal_Unit::AttachKeptImplementation() {
    if (!implementation_) return;
    const TStringList& routineImplementations = implementation_->RoutineImplementationGroups();
    for (int i = 0; i < routineImplementations.Count(); ++i) {
        const auto* implementationGroup = ItemAt<TOPascal_RoutineImplementationGroup>(routineImplementations, i);
        // A routine with no declaration in this unit's lists, such as a local helper of the
        // implementation section, finds no group and is passed over.
        if (auto* group = Found<TOPascal_RoutineGroup>(routineGroups_.get(), implementationGroup->Name))
            group->AttachImplementations(implementationGroup);
    }
    const TStringList& classImplementations = implementation_->ClassImplementations();
    for (int i = 0; i < classImplementations.Count(); ++i) {
        const auto* classImplementation = ItemAt<TOPascal_ClassImplementation>(classImplementations, i);
        // Classes are treated the same way: an implementation whose class is not listed is skipped
        // without an error.
        if (TOPascal_Class* found = FindClass(classImplementation->Name))
            found->AttachImplementation(*classImplementation);
    }
}

// Dropping the parsed implementation is not enough, because groups and classes hold texts attached
// from it. Those are cleared as well, while the declarations stay.
void TOPascal_Unit::ReleaseImplementation() {
    implementation_.reset();
    ForEach<TOPascal_RoutineGroup>(routineGroups_.get(), [](TOPascal_RoutineGroup& g) { g.ClearImplementationTexts(); });
    ForEach<TOPascal_Class>(classes_.get(), [](TOPascal_Class& c) { c.ClearImplementationTexts(); });
}

// Passes the request on to the routine groups and to the types that have members. The other
// declaration lists are not involved.
void TOPascal_Unit::BuildGroupDocTags() {
    ForEach<TOPascal_RoutineGroup>(routineGroups_.get(), [](TOPascal_RoutineGroup& g) { g.BuildGroupDocTags(); });
    ForEach<TOPascal_Interface>(interfaces_.get(), [](TOPascal_Interface& i) { i.BuildGroupDocTags(); });
    ForEach<TOPascal_Class>(classes_.get(), [](TOPascal_Class& c) { c.BuildGroupDocTags(); });
}

}  // namespace vessaro
