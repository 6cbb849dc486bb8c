#pragma once
// What a help build calls to hand documentation down the class hierarchy:
// from an ancestor's property or event to a redeclaration of it, and from an
// event type to the events declared with it. The help-output subsystem
// implements it.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class TOPascal_Event;
class TOPascal_EventType;
class TOPascal_Property;

class IPropertyDocInheritanceHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0298450D-22E4-4E3B-B3A4-06440F748296}");

    // The member (a property or an event) redeclares the ancestor's member.
    virtual void InheritFromAncestorMember(TOPascal_Property* ancestorMember, TOPascal_Property* member) = 0;
    // The event is declared with the event type.
    virtual void InheritFromEventType(TOPascal_EventType* eventType, TOPascal_Event* event) = 0;
};

}  // namespace vessaro
