#pragma once
// Finding the event type (method-pointer type) of a name among a set of
// units: the parser asks it while reading declarations, the templates ask
// the unit structure of a build.

#include <string_view>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class TOPascal_EventType;

class IqsEventTypeProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{16E8A3B1-A8DB-11D3-96EE-0080ADC83DCD}");

    // Null when no event type has that name.
    virtual TOPascal_EventType* FindEventType(std::string_view name) const = 0;
};

}  // namespace vessaro
