#pragma once
// "Event": the event whose topic or list row is being written, and
// "EventType": its method-pointer type, looked up through the engine's
// event-type provider whenever the event changes.

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_Event;
class TOPascal_EventType;

class TQ4R_TemplatoObject_EventType : public TQ4R_TemplatoObject_Base {
public:
    TQ4R_TemplatoObject_EventType();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_EventType"; }

    // May be nil.
    void SetEventType(TOPascal_EventType* eventType);
    TOPascal_EventType* GetEventType() const { return eventType_; }

    std::string GetName() const override;
    std::string GetUnitName() const override;
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    std::string ExampleTopicPrefix() const override { return "t"; }

private:
    TOPascal_EventType* eventType_ = nullptr;
};

class TQ4R_TemplatoObject_Event : public TQ4R_TemplatoObject_Base {
public:
    TQ4R_TemplatoObject_Event();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Event"; }

    // Also sets "EventType" to the provider's type of the event's type
    // name; nil when there is no provider or no such type.
    void SetEvent(TOPascal_Event* event);
    TOPascal_Event* GetEvent() const { return event_; }

    std::string GetName() const override;
    std::string GetUnitName() const override;
    // Without an event the fixed bug texts.
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    // "e_" and the owner's name.
    std::string ExampleTopicPrefix() const override;

private:
    TOPascal_Event* event_ = nullptr;
};

}  // namespace vessaro
