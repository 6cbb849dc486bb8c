// The queries of "Event" and "EventType".

#include "output/helpsource/members/event_objects.h"

#include "foundation/base/errors.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/members/member_symbol_links.h"
#include "output/helpsource/objects/declaration_links.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Answers the template queries about the current event and about the method-pointer type behind
// it. The constructors register queries as lambdas that read the current pointer when they run, so
// one object of each kind serves event after event. Control enters through the event's setter,
// which stores the event, looks up its type by name and passes the result to the engine's
// "EventType" object, so the two change together. Topic ids and links are then built from the
// owner for an event, and from unit and name for a type.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TQ4R_TemplatoObject_EventType::TQ4R_TemplatoObject_EventType() {
    RegisterTextQuery("Parameters", [this] {
        // An empty parameter list writes nothing, not "()"; "Sender: TObject" comes out as
        // "(Sender: TObject)".
        if (eventType_ && !eventType_->Parameters.empty()) Output("(" + eventType_->Parameters + ")");
    });
    RegisterTextQuery("ResultType", [this] {
        if (eventType_) Output(eventType_->ResultType);
    });
    // False also when there is no type, so a false answer alone does not mean a procedure type.
    RegisterBooleanQuery("IsFunction", [this] { return eventType_ && eventType_->IsProcedure == 0; });
    SortMembers();
}

void TQ4R_TemplatoObject_EventType::SetEventType(TOPascal_EventType* eventType) {
    eventType_ = eventType;
    SetDocObject(eventType);
}

std::string TQ4R_TemplatoObject_EventType::GetName() const { return eventType_ ? eventType_->Name : std::string(); }

std::string TQ4R_TemplatoObject_EventType::GetUnitName() const {
    // The topic id and link below take their unit from here, so they need a type with a unit; only
    // the name may be asked for without one.
    QS_ASSERT(eventType_ && eventType_->Unit, kUnit);
    return eventType_->Unit->Name;
}

std::string TQ4R_TemplatoObject_EventType::GetTopicID() {
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsOtherType(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_EventType::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsOtherType(GetUnitName(), GetName()); });
}

TQ4R_TemplatoObject_Event::TQ4R_TemplatoObject_Event() {
    RegisterBooleanQuery("IsPrivate", [this] { return event_ && event_->Visibility == TOPascal_Visibility::Private; });
    RegisterBooleanQuery("IsProtected",
                         [this] { return event_ && event_->Visibility == TOPascal_Visibility::Protected; });
    // Asks the shared "EventType" object, not the event, so the answer reflects the lookup made by
    // the last SetEvent.
    RegisterBooleanQuery("HasEventTypeInfo",
                         [this] { return HelpSourceEngine().Members().EventType().GetEventType() != nullptr; });
    SortMembers();
}

void TQ4R_TemplatoObject_Event::SetEvent(TOPascal_Event* event) {
    event_ = event;
    SetDocObject(event);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    const IqsEventTypeProvider* provider = engine.GetEventTypeProvider();
    TOPascal_EventType* type = provider && event ? provider->FindEventType(event->PropertyType) : nullptr;
    // Its parameters are another unit's declarations, mostly.
    if (type) NoteDeclarationsRead(*type);
    // Passed on even when nil; otherwise "EventType" would keep answering with the type of the
    // previous event.
    engine.Members().EventType().SetEventType(type);
}

std::string TQ4R_TemplatoObject_Event::GetName() const { return event_ ? event_->Name : std::string(); }

std::string TQ4R_TemplatoObject_Event::GetUnitName() const {
    QS_ASSERT(event_ && event_->Owner && event_->Owner->GetUnit(), kUnit);
    return event_->Owner->GetUnit()->Name;
}

std::string TQ4R_TemplatoObject_Event::GetTopicID() {
    // Tested before the assertion, so a missing event gives the fixed text while an event without
    // an owner fails the assertion.
    if (!event_) return "Q4R_Bug in TQ4R_TemplatoObject_Event.GetTopicID";
    QS_ASSERT(event_->Owner != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return MemberTopicID(engine, TMemberSymbolKind::Event, *event_->Owner, event_->Name);
}

std::string TQ4R_TemplatoObject_Event::GetTopicURL() {
    if (!event_) return "Q4R_Bug in TQ4R_TemplatoObject_Event.GetTopicURL";
    QS_ASSERT(event_->Owner != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return MemberTopicURL(engine, TMemberSymbolKind::Event, *event_->Owner, event_->Name);
}

// An event owned by TButton gives "e_TButton"; without an event or owner just "e_" is left.
std::string TQ4R_TemplatoObject_Event::ExampleTopicPrefix() const {
    return "e_" + (event_ && event_->Owner ? event_->Owner->Name : std::string());
}

}  // namespace vessaro
