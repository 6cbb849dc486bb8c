/*
 * Keeps the properties, events and method groups of a class or interface in three owned name lists
 * and answers member queries on them, for the type alone or up its linked ancestors. Members enter
 * through the Add methods, which set their owner, or through ReadWrite, which sets the owners
 * after reading. Method groups can be freed or moved out, after which their list is null.
 * Attaching bodies finds groups by binary search, so it needs them sorted, while adding a method
 * may append a new group at the end.
 */
#include "sourceanalysis/model/opascal_class_or_interface.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/doctags/see_tag_completer.h"
#include "sourceanalysis/doctags/unit_doc_item.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/opascal_ancestors.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_members.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1OPascalSemantics";

// The tags of the item of the same name go to each member.
template <class T>
void TakeMemberDocTags(const TStringList* members, UnitDocItem& item, UnitDocItemList kind) {
    ForEach<T>(members, [&](T& member) {
        // A member without an item of its name and kind keeps the tags it has.
        if (UnitDocItem* match = item.FindItem(kind, member.Name)) member.TakeUnitDocTags(match);
    });
}

}  // namespace

// All three lists exist from the start and only methodGroups_ can become null later, which is why
// MethodGroupCount goes through ListCount while PropertyCount and EventCount use their lists
// directly.
TOPascal_ClassOrInterface::TOPascal_ClassOrInterface()
    : methodGroups_(NewOwnedNameList()), properties_(NewOwnedNameList()), events_(NewOwnedNameList()) {}

TOPascal_ClassOrInterface::~TOPascal_ClassOrInterface() = default;

void TOPascal_ClassOrInterface::ReadWrite(IqsFiler& filer) {
    TOPascal_StructuredType::ReadWrite(filer);
    // This reorders the live lists too, so an index given to GetProperty, GetMethodGroup or
    // GetEvent before a write may mean another member afterwards.
    if (!filer.IsReading()) {
        SortList(methodGroups_.get());
        SortList(properties_.get());
        SortList(events_.get());
    }
    // Reading and writing share these calls, so their order is the stored layout; changing it
    // would misread data written before.
    filer.HandleShortString(AncestorName);
    filer.HandleMediumKeyedObjectList(methodGroups_.get(), PersistentClassOf<TOPascal_MethodGroup>);
    filer.HandleMediumKeyedObjectList(properties_.get(), PersistentClassOf<TOPascal_Property>);
    filer.HandleMediumKeyedObjectList(events_.get(), PersistentClassOf<TOPascal_Event>);
    if (filer.IsReading()) {
        ForEach<TOPascal_MethodGroup>(methodGroups_.get(), [this](TOPascal_MethodGroup& g) { g.Owner = this; });
        ForEach<TOPascal_Property>(properties_.get(), [this](TOPascal_Property& p) { p.Owner = this; });
        ForEach<TOPascal_Event>(events_.get(), [this](TOPascal_Event& e) { e.Owner = this; });
    }
}

// The item must not be null, since the member items are sought in it. Each list asks for its own
// kind, so a property and an event of one name are matched separately.
void TOPascal_ClassOrInterface::TakeUnitDocTags(UnitDocItem* item) {
    TOPascal_StructuredType::TakeUnitDocTags(item);
    TakeMemberDocTags<TOPascal_Property>(properties_.get(), *item, UnitDocItemList::Properties);
    TakeMemberDocTags<TOPascal_MethodGroup>(methodGroups_.get(), *item, UnitDocItemList::MethodGroups);
    TakeMemberDocTags<TOPascal_Event>(events_.get(), *item, UnitDocItemList::Events);
}

bool TOPascal_ClassOrInterface::HasTagInTree(TJavaDocTagType type) const {
    auto has = [type](const TqsDocumentedPersistentObject& o) { return o.HasTagInTree(type); };
    return TOPascal_StructuredType::HasTagInTree(type) || AnyOf<TOPascal_Property>(properties_.get(), has) ||
           AnyOf<TOPascal_MethodGroup>(methodGroups_.get(), has) || AnyOf<TOPascal_Event>(events_.get(), has);
}

void TOPascal_ClassOrInterface::VisitDocTags(IqsSeeTagCompleter& completer) {
    // Set before any visit, so that the completer knows the type while it handles the tags of the
    // type and its members.
    completer.SetCurrentTypeName(Name);
    TOPascal_StructuredType::VisitDocTags(completer);
    auto visit = [&completer](TqsDocumentedPersistentObject& o) { o.VisitDocTags(completer); };
    ForEach<TOPascal_Property>(properties_.get(), visit);
    ForEach<TOPascal_MethodGroup>(methodGroups_.get(), visit);
    ForEach<TOPascal_Event>(events_.get(), visit);
}

void TOPascal_ClassOrInterface::GetAncestors(TStringList* list) const {
    QS_ASSERT(list != nullptr, kUnit);
    TOPascal_AncestorWalk walk(*this);
    // Next runs before the first Add, so the type itself is not listed.
    while (walk.Next())
        list->Add(walk.Current().Name, const_cast<TOPascal_ClassOrInterface*>(&walk.Current()));
    // Current is now the last linked type. If C is linked to B, and B names an A that is not
    // linked, the list gets B with its object, then A without one. After a cycle nothing is added,
    // because the next type is the start or already listed.
    if (!walk.StoppedAtCycle() && !walk.Current().AncestorName.empty()) list->Add(walk.Current().AncestorName);
}

void TOPascal_ClassOrInterface::CollectAncestorNames(TStringList* list) const {
    QS_ASSERT(list != nullptr, kUnit);
    TOPascal_AncestorWalk walk(*this);
    while (walk.Next()) list->Add(walk.Current().Name);
    // A type without a linked ancestor still yields its declared name, for example TObject alone
    // for a class that keeps the default.
    if (!walk.StoppedAtCycle() && !walk.Current().AncestorName.empty()) list->Add(walk.Current().AncestorName);
}

TOPascal_Property* TOPascal_ClassOrInterface::GetProperty(int index) const {
    return ItemAt<TOPascal_Property>(*properties_, index);
}

TOPascal_MethodGroup* TOPascal_ClassOrInterface::GetMethodGroup(int index) const {
    QS_ASSERT(methodGroups_ != nullptr, kUnit);
    return ItemAt<TOPascal_MethodGroup>(*methodGroups_, index);
}

TOPascal_Event* TOPascal_ClassOrInterface::GetEvent(int index) const {
    return ItemAt<TOPascal_Event>(*events_, index);
}

TOPascal_Property* TOPascal_ClassOrInterface::AddProperty(std::unique_ptr<TOPascal_Property> property) {
    QS_ASSERT(property != nullptr, kUnit);
    property->Owner = this;
    properties_->Add(property->Name, property.get());
    // The list owns the property from here on; the returned pointer is for use, not for deletion.
    return property.release();
}

TOPascal_Event* TOPascal_ClassOrInterface::AddEvent(std::unique_ptr<TOPascal_Event> event) {
    QS_ASSERT(event != nullptr, kUnit);
    event->Owner = this;
    events_->Add(event->Name, event.get());
    return event.release();
}

TOPascal_Method* TOPascal_ClassOrInterface::AddMethod(const std::string& name, std::unique_ptr<TOPascal_Method> method) {
    QS_ASSERT(methodGroups_ != nullptr, kUnit);
    // Overloads share a group: adding Foo and then FOO makes one group, named Foo after the first,
    // and both methods go to it.
    TOPascal_MethodGroup* group = FindMethodGroup(name);
    if (!group) {
        auto created = std::make_unique<TOPascal_MethodGroup>();
        created->Name = name;
        created->Owner = this;
        group = created.get();
        methodGroups_->Add(name, created.release());
    }
    return group->AddMethod(std::move(method));
}

TOPascal_MethodGroup* TOPascal_ClassOrInterface::FindMethodGroup(std::string_view name) const {
    // The list is null after ReleaseMethodGroups or TakeMethodGroups, and then no group is found.
    if (!methodGroups_) return nullptr;
    const int index = methodGroups_->IndexOf(name);
    return index >= 0 ? GetMethodGroup(index) : nullptr;
}

TOPascal_MethodGroup* TOPascal_ClassOrInterface::BisectMethodGroup(std::string_view name) const {
    // A group appended by AddMethod since the last sort can be missed here.
    const int index = BisectNameList(methodGroups_.get(), name);
    return index >= 0 ? GetMethodGroup(index) : nullptr;
}

TOPascal_Property* TOPascal_ClassOrInterface::FindPropertyOrEvent(std::string_view name, bool alsoEvents,
                                                                  bool& isEvent) const {
    isEvent = false;
    int index = properties_->IndexOf(name);
    // A property wins over an event of the same name, and isEvent stays false.
    if (index >= 0) return GetProperty(index);
    if (!alsoEvents) return nullptr;
    index = events_->IndexOf(name);
    if (index < 0) return nullptr;
    // The event is returned through the property type, so this flag is what tells the caller which
    // kind it got.
    isEvent = true;
    return GetEvent(index);
}

TOPascal_Method* TOPascal_ClassOrInterface::FindMethodInType(std::string_view name, std::string_view signature,
                                                             bool allowSingle) const {
    // Looks in this type alone, unlike FindMatchingMethod of the class, which climbs the
    // ancestors.
    const TOPascal_MethodGroup* group = FindMethodGroup(name);
    return group ? static_cast<TOPascal_Method*>(group->FindOverload(signature, allowSingle)) : nullptr;
}

bool TOPascal_ClassOrInterface::HasIncludedPropertyWithVisibility(TOPascal_Visibilities visibilities) const {
    return AnyOf<TOPascal_Property>(properties_.get(), [&](const TOPascal_Property& p) {
        // One property must meet both conditions: an excluded public one beside an included
        // private one is no match for public.
        return p.IsIncluded() && visibilities.Contains(p.Visibility);
    });
}

bool TOPascal_ClassOrInterface::HasIncludedMethodWithVisibility(TOPascal_Visibilities visibilities) const {
    return AnyOf<TOPascal_MethodGroup>(methodGroups_.get(), [&](const TOPascal_MethodGroup& g) {
        // Inclusion is asked of the group, visibility of the methods in it.
        return g.IsIncluded() && g.HasMethodWithVisibility(visibilities);
    });
}

bool TOPascal_ClassOrInterface::HasIncludedEventWithVisibility(TOPascal_Visibilities visibilities) const {
    return AnyOf<TOPascal_Event>(events_.get(), [&](const TOPascal_Event& e) {
        return e.IsIncluded() && visibilities.Contains(e.Visibility);
    });
}

namespace {

// The calculator accepts a member of the type or, with searchAncestors, of
// one of its ancestors.
template <class T, class Members, class Accept>
bool AnyToDisplay(const TOPascal_ClassOrInterface& type, bool searchAncestors, Members members, Accept accept) {
    // The first test comes before Next, so the type's own members count even when searchAncestors
    // is false. The calculator alone decides here, whereas CollectMembers also asks IsIncluded.
    TOPascal_AncestorWalk walk(type);
    do {
        if (AnyOf<T>(members(walk.Current()), accept)) return true;
    } while (searchAncestors && walk.Next());
    return false;
}

template <class T, class Members, class Accept>
int CollectMembers(const TOPascal_ClassOrInterface& type, TStringList* list, bool skipExisting, bool withAncestors,
                   Members members, Accept accept) {
    QS_ASSERT(list != nullptr, kUnit);
    int appended = 0;
    TOPascal_AncestorWalk walk(type);
    do {
        ForEach<T>(members(walk.Current()), [&](T& member) {
            if (!member.IsIncluded() || !accept(member)) return;
            // Entries from earlier calls hide names as well. If B and its ancestor A both have an
            // accepted Caption, B's is added first; with skipExisting A's is dropped and the
            // result is 1, without it both go in and the result is 2.
            if (skipExisting && list->IndexOf(member.Name) >= 0) return;
            // The entry points at the type's own member, so it is valid only while the type keeps
            // that member.
            list->Add(member.Name, &member);
            ++appended;
        });
    } while (withAncestors && walk.Next());
    return appended;
}

}  // namespace

bool TOPascal_ClassOrInterface::HasPropertiesToDisplay(IQ4RIncludeCalculator* calculator, bool searchAncestors) const {
    QS_ASSERT(calculator != nullptr, kUnit);
    // The list is passed as a function because the walk changes the type at each step. The lambda,
    // written inside a member function, may reach the private list, which the free template
    // cannot.
    return AnyToDisplay<TOPascal_Property>(
        *this, searchAncestors, [](const TOPascal_ClassOrInterface& t) { return t.properties_.get(); },
        [calculator](const TOPascal_Property& p) { return calculator->IncludeProperty(&p); });
}

bool TOPascal_ClassOrInterface::HasMethodsToDisplay(IQ4RIncludeCalculator* calculator, bool searchAncestors) const {
    QS_ASSERT(calculator != nullptr, kUnit);
    return AnyToDisplay<TOPascal_MethodGroup>(
        *this, searchAncestors, [](const TOPascal_ClassOrInterface& t) { return t.methodGroups_.get(); },
        [calculator](const TOPascal_MethodGroup& g) { return calculator->IncludeMethodGroup(&g); });
}

bool TOPascal_ClassOrInterface::HasEventsToDisplay(IQ4RIncludeCalculator* calculator, bool searchAncestors) const {
    QS_ASSERT(calculator != nullptr, kUnit);
    return AnyToDisplay<TOPascal_Event>(
        *this, searchAncestors, [](const TOPascal_ClassOrInterface& t) { return t.events_.get(); },
        [calculator](const TOPascal_Event& e) { return calculator->IncludeEvent(&e); });
}

int TOPascal_ClassOrInterface::CollectProperties(TStringList* list, IQ4RIncludeCalculator* calculator,
                                                 bool skipExisting, bool withAncestors) const {
    // Checked here because CollectMembers checks only the list.
    QS_ASSERT(calculator != nullptr, kUnit);
    return CollectMembers<TOPascal_Property>(
        *this, list, skipExisting, withAncestors,
        [](const TOPascal_ClassOrInterface& t) { return t.properties_.get(); },
        [calculator](const TOPascal_Property& p) { return calculator->IncludeProperty(&p); });
}

int TOPascal_ClassOrInterface::CollectMethodGroups(TStringList* list, IQ4RIncludeCalculator* calculator,
                                                   bool skipExisting, bool withAncestors) const {
    QS_ASSERT(calculator != nullptr, kUnit);
    // The entries are groups, so an overloaded method adds one entry and counts once.
    return CollectMembers<TOPascal_MethodGroup>(
        *this, list, skipExisting, withAncestors,
        [](const TOPascal_ClassOrInterface& t) { return t.methodGroups_.get(); },
        [calculator](const TOPascal_MethodGroup& g) { return calculator->IncludeMethodGroup(&g); });
}

int TOPascal_ClassOrInterface::CollectEvents(TStringList* list, IQ4RIncludeCalculator* calculator, bool skipExisting,
                                             bool withAncestors) const {
    // If the list already holds collected properties, skipExisting makes a property hide an event
    // of the same name.
    QS_ASSERT(calculator != nullptr, kUnit);
    return CollectMembers<TOPascal_Event>(
        *this, list, skipExisting, withAncestors, [](const TOPascal_ClassOrInterface& t) { return t.events_.get(); },
        [calculator](const TOPascal_Event& e) { return calculator->IncludeEvent(&e); });
}

void TOPascal_ClassOrInterface::MarkAsComponent() {
    // The test keeps a second call from adding a second Component tag.
    if (!IsComponent()) GetOrCreateDocTags()->AddNewTag(TJavaDocTagType::Component);
}

bool TOPascal_ClassOrInterface::IsComponent() const {
    const TJavaDocTags* tags = DocTags();
    // A type without tags is no component and so counts as a standard class.
    return tags && tags->HasTag(TJavaDocTagType::Component);
}

// Group pointers handed out earlier dangle after this, and AddMethod and GetMethodGroup assert,
// since the list is not made again.
void TOPascal_ClassOrInterface::ReleaseMethodGroups() { methodGroups_.reset(); }

// The groups live on with the caller, but their Owner still points to this object.
TOwnedNameList TOPascal_ClassOrInterface::TakeMethodGroups() { return std::move(methodGroups_); }

void TOPascal_ClassOrInterface::BuildGroupDocTags() {
    ForEach<TOPascal_MethodGroup>(methodGroups_.get(), [](TOPascal_MethodGroup& g) { g.BuildGroupDocTags(); });
}

void TOPascal_ClassOrInterface::AttachImplementation(const TOPascal_ClassImplementation& implementation) {
    const TStringList& groups = implementation.MethodImplementationGroups();
    for (int i = 0; i < groups.Count(); ++i) {
        const auto* implementationGroup = ItemAt<TOPascal_MethodImplementationGroup>(groups, i);
        // The declared groups must be sorted by now. An implementation group without a declared
        // group of its name is skipped.
        if (TOPascal_MethodGroup* group = BisectMethodGroup(implementationGroup->Name))
            group->AttachImplementations(implementationGroup);
    }
}

void TOPascal_ClassOrInterface::ClearImplementationTexts() {
    // Reaches each group, including those for which AttachImplementation found no bodies.
    ForEach<TOPascal_MethodGroup>(methodGroups_.get(), [](TOPascal_MethodGroup& g) { g.ClearImplementationTexts(); });
}

}  // namespace vessaro
