// Making, registering and resetting the member objects.

#include "output/helpsource/members/member_objects.h"

#include "foundation/base/errors.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/members/event_objects.h"
#include "output/helpsource/members/method_group_object.h"
#include "output/helpsource/members/method_objects.h"
#include "output/helpsource/members/pme_objects.h"
#include "output/helpsource/members/property_object.h"
#include "output/templato/templato_engine.h"

namespace vessaro {

// Creates and owns the single instance of each member object that templates can query, and makes
// them known to the engine by name. The objects live as long as this holder and are refilled for
// each new item instead of being made anew. Registration hands the engine plain pointers, so the
// holder must outlive the engine's use of them; resetting empties the current items but leaves the
// registrations in place.
THelpSourceMemberObjects::THelpSourceMemberObjects()
    : property_(std::make_unique<TQ4R_TemplatoObject_Property>()),
      ancestorMethod_(std::make_unique<TQ4R_TemplatoObject_AncestorMethod>()),
      method_(std::make_unique<TQ4R_TemplatoObject_Method>()),
      methodGroup_(std::make_unique<TQ4R_TemplatoObject_MethodGroup>()),
      event_(std::make_unique<TQ4R_TemplatoObject_Event>()),
      eventType_(std::make_unique<TQ4R_TemplatoObject_EventType>()),
      pmeClass_(std::make_unique<TqsTemplatoLanguage_PMEClass>()),
      pmeInterface_(std::make_unique<TqsTemplatoLanguage_PMEInterface>()),
      pmeProperty_(std::make_unique<TqsTemplatoLanguage_PMEProperty>()),
      pmeMethod_(std::make_unique<TqsTemplatoLanguage_PMEMethod>()),
      pmeEvent_(std::make_unique<TqsTemplatoLanguage_PMEEvent>()) {}

// Deleting through the unique pointers needs the complete object types, which the includes above
// provide.
THelpSourceMemberObjects::~THelpSourceMemberObjects() = default;

// The strings are the names templates use, so changing one breaks the templates that mention it.
// "Class_NameOnly" and "Interface_NameOnly" must already be registered with the engine, because
// they are looked up here and not created.
void THelpSourceMemberObjects::RegisterWith(TqsTemplatoEngine& engine) {
    engine.RegisterObjectInstance("Property", property_.get());
    engine.RegisterObjectInstance("AncestorMethod", ancestorMethod_.get());
    engine.RegisterObjectInstance("Method", method_.get());
    engine.RegisterObjectInstance("MethodGroup", methodGroup_.get());
    engine.RegisterObjectInstance("Event", event_.get());
    engine.RegisterObjectInstance("EventType", eventType_.get());
    engine.RegisterObjectInstance("PMEClass", pmeClass_.get());
    engine.RegisterObjectInstance("PMEInterface", pmeInterface_.get());
    engine.RegisterObjectInstance("PMEProperty", pmeProperty_.get());
    engine.RegisterObjectInstance("PMEMethod", pmeMethod_.get());
    engine.RegisterObjectInstance("PMEEvent", pmeEvent_.get());
    auto nameOnly = [&engine](const char* name) {
        // The cast gives null both for a null result and for an object of another type, so the
        // assertion catches either.
        auto* registered = dynamic_cast<TqsTemplatoLanguage_NameOnlyObject*>(engine.FindObject(name));
        QS_ASSERT(registered != nullptr, "L1Vessaro_TemplatoEngine");
        return registered;
    };
    classNameOnlyInUse_ = nameOnly("Class_NameOnly");
    interfaceNameOnlyInUse_ = nameOnly("Interface_NameOnly");
}

// Drops the pointers to model objects, so that later queries do not answer from the previous item.
// Resetting the event goes through the engine to reach "EventType", so the engine must still be
// available when this is called.
void THelpSourceMemberObjects::ResetCurrentItems() {
    property_->SetProperty(nullptr);
    ancestorMethod_->Clear();
    method_->SetMethod(nullptr);
    methodGroup_->SetGroup(nullptr);
    // Without an event "EventType" is reset too.
    event_->SetEvent(nullptr);
    // The PME objects are given names, not model objects, so they are cleared with empty strings.
    pmeClass_->SetOwner({}, {});
    pmeInterface_->SetOwner({}, {});
    pmeProperty_->SetItem({}, {}, {}, 0);
    pmeMethod_->SetItem({}, {}, {}, 0);
    pmeEvent_->SetItem({}, {}, {}, 0);
}

}  // namespace vessaro
