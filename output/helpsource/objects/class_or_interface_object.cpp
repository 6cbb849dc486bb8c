// The current class or interface of the "Class" and "Interface" objects,
// its ancestry, its member flags and its member lists.

#include "output/helpsource/objects/class_or_interface_object.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/logging/logger.h"
#include "output/helpsource/members/member_lists.h"
#include "output/helpsource/members/pme_fragments.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {
// Keeps the current class or interface and answers the template queries that both kinds share:
// ancestors, member flags and member lists. The queries are registered once, in the constructor,
// and fetch the item through Required when they run, so one object can serve one type after
// another. An item must be set before they are asked. The list methods pass it on with the
// fragments of their kind, and the names list is working space for the ancestor walk.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TQ4R_TemplatoObject_ClassOrInterface::TQ4R_TemplatoObject_ClassOrInterface(bool isInterface)
    : propertyFragments_(std::make_unique<TqsPMEFragments>("Property", isInterface)),
      methodFragments_(std::make_unique<TqsPMEFragments>("Method", isInterface)),
      eventFragments_(std::make_unique<TqsPMEFragments>("Event", isInterface)),
      names_(std::make_unique<TStringList>()) {
    RegisterQueries();
    RegisterMemberEnumerators();
    // Covers what both register calls added; a derived constructor that registers more has to sort
    // again.
    SortMembers();
}

// Defined here because the header only declares the fragment and string list types, and unique_ptr
// needs them complete to delete them.
TQ4R_TemplatoObject_ClassOrInterface::~TQ4R_TemplatoObject_ClassOrInterface() = default;

void TQ4R_TemplatoObject_ClassOrInterface::RegisterQueries() {
    RegisterTextQuery("AncestorName", [this] { Output(Required().AncestorName); });
    // Goes through the virtual method when the query runs, by which time the derived object is
    // complete, so its override is called even though the base constructor registers this.
    RegisterEnumerator("EnumAncestors_NameOnly", [this](TqsCompiledTemplate& t) { EnumAncestors(t); });
    RegisterTextQuery("ListProperties", [this] { ListProperties(); });
    RegisterTextQuery("ListMethods", [this] { ListMethods(); });
    RegisterTextQuery("ListEvents", [this] { ListEvents(); });
    // Without a current item such a flag fails the assertion in Required; it does not answer
    // false.
    auto flag = [this](const char* name, std::function<bool(const TOPascal_ClassOrInterface&)> answer) {
        RegisterBooleanQuery(name, [this, answer] { return answer(Required()); });
    };
    // As flag, but also hands over the engine's include calculator, fetched anew for each
    // question.
    auto calculated = [this](const char* name,
                             std::function<bool(const TOPascal_ClassOrInterface&, IQ4RIncludeCalculator*)> answer) {
        RegisterBooleanQuery(name, [this, answer] {
            return answer(Required(), &HelpSourceEngine().GetIncludeCalculator());
        });
    };
    using C = const TOPascal_ClassOrInterface&;
    using V = TOPascal_Visibility;
    // Copied into the lambdas below, since these locals are gone by the time a query runs.
    const TOPascal_Visibilities outside{V::Public, V::Published, V::Automated};
    const TOPascal_Visibilities inside{V::Private, V::Protected};
    // Counts members without testing inclusion: a type whose single property is left out of the
    // help answers true here, while "EnumProperties" delivers nothing.
    flag("HasProperties", [](C c) { return c.PropertyCount() > 0; });
    flag("HasMethods", [](C c) { return c.MethodGroupCount() > 0; });
    flag("HasEvents", [](C c) { return c.EventCount() > 0; });
    // The introduced and the to-display queries make the same model call and differ just in its
    // last argument, false here and true for the other three.
    calculated("HasIntroducedProperties", [](C c, IQ4RIncludeCalculator* k) { return c.HasPropertiesToDisplay(k, false); });
    calculated("HasIntroducedMethods", [](C c, IQ4RIncludeCalculator* k) { return c.HasMethodsToDisplay(k, false); });
    calculated("HasIntroducedEvents", [](C c, IQ4RIncludeCalculator* k) { return c.HasEventsToDisplay(k, false); });
    calculated("HasPropertiesToDisplay", [](C c, IQ4RIncludeCalculator* k) { return c.HasPropertiesToDisplay(k, true); });
    calculated("HasMethodsToDisplay", [](C c, IQ4RIncludeCalculator* k) { return c.HasMethodsToDisplay(k, true); });
    calculated("HasEventsToDisplay", [](C c, IQ4RIncludeCalculator* k) { return c.HasEventsToDisplay(k, true); });
    flag("HasProperties_PublicPublishedAutomated",
         [outside](C c) { return c.HasIncludedPropertyWithVisibility(outside); });
    flag("HasProperties_PrivateProtected", [inside](C c) { return c.HasIncludedPropertyWithVisibility(inside); });
    flag("HasMethods_PublicPublishedAutomated", [outside](C c) { return c.HasIncludedMethodWithVisibility(outside); });
    flag("HasMethods_PrivateProtected", [inside](C c) { return c.HasIncludedMethodWithVisibility(inside); });
    flag("HasEvents_PublicPublishedAutomated", [outside](C c) { return c.HasIncludedEventWithVisibility(outside); });
    flag("HasEvents_PrivateProtected", [inside](C c) { return c.HasIncludedEventWithVisibility(inside); });
}

// Null is refused; Clear is the way to drop the item.
void TQ4R_TemplatoObject_ClassOrInterface::SetClassOrInterface(TOPascal_ClassOrInterface* classOrInterface) {
    QS_ASSERT(classOrInterface != nullptr, kUnit);
    classOrInterface_ = classOrInterface;
    // Changed together with the item, so that the documentation belongs to the same type.
    SetDocObject(classOrInterface);
}

void TQ4R_TemplatoObject_ClassOrInterface::Clear() {
    classOrInterface_ = nullptr;
    SetDocObject(nullptr);
}

TOPascal_ClassOrInterface& TQ4R_TemplatoObject_ClassOrInterface::Required() const {
    QS_ASSERT(classOrInterface_ != nullptr, kUnit);
    return *classOrInterface_;
}

std::string TQ4R_TemplatoObject_ClassOrInterface::GetName() const {
    return classOrInterface_ ? classOrInterface_->Name : std::string();
}

std::string TQ4R_TemplatoObject_ClassOrInterface::GetUnitName() const {
    QS_ASSERT(classOrInterface_ != nullptr, kUnit);
    QS_ASSERT(classOrInterface_->Unit != nullptr, kUnit);
    return classOrInterface_->Unit->Name;
}

void TQ4R_TemplatoObject_ClassOrInterface::EnumAncestors(TqsCompiledTemplate&) {
    Logger().LogBug("Abstract method: " + ClassName() + ".EnumAncestors called.",
                    "TQ4R_TemplatoObject_ClassOrInterface.EnumAncestors");
}

void TQ4R_TemplatoObject_ClassOrInterface::EnumAncestorNames(TqsTemplatoLanguage_NameOnlyObject& receiver,
                                                             TqsCompiledTemplate& itemTemplate) {
    const TOPascal_ClassOrInterface& type = Required();
    QS_ASSERT(names_ != nullptr, kUnit);
    // The list survives between calls, so names from the previous type have to go first.
    names_->Clear();
    type.CollectAncestorNames(names_.get());
    // The list starts with the direct ancestor, so walking it backwards gives the root first.
    // Three names run as 2, 1, 0, which is even, odd, even; two names run as 1, 0 and start odd.
    // The direct ancestor therefore comes out even whatever the depth.
    for (int k = names_->Count() - 1; k >= 0; --k) {
        receiver.SetName(names_->Strings(k));
        receiver.SetIsEven(k % 2 == 0);
        itemTemplate.Execute();
    }
}

void TQ4R_TemplatoObject_ClassOrInterface::ListProperties() {
    // The fragments and the list kind must name the same sort of member, here and in the two
    // methods below.
    WriteMemberList(HelpSourceEngine(), Required(), *propertyFragments_, TPMEListKind::Properties);
}

void TQ4R_TemplatoObject_ClassOrInterface::ListMethods() {
    WriteMemberList(HelpSourceEngine(), Required(), *methodFragments_, TPMEListKind::Methods);
}

void TQ4R_TemplatoObject_ClassOrInterface::ListEvents() {
    WriteMemberList(HelpSourceEngine(), Required(), *eventFragments_, TPMEListKind::Events);
}

void TQ4R_TemplatoObject_ClassOrInterface::ResetFragments() {
    propertyFragments_->Reset();
    methodFragments_->Reset();
    eventFragments_->Reset();
}

}  // namespace vessaro
