#pragma once
// The service registry: one service interface per GUID, so that add-ins and
// subsystems offer and find services without knowing each other's classes.

#include <string>

#include "foundation/guid.h"
#include "foundation/object.h"
#include "framework/component_base.h"

namespace vessaro {

class IqsServices : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{2BED1BD6-CE5E-11D2-957E-0080ADC83DCD}");
    // Replaces the service of an existing entry with that GUID, else appends.
    virtual void Register(const TGUID& guid, IntfPtr<IInterface> service) = 0;
    // Empty when there is none.
    virtual IntfPtr<IInterface> GetService(const TGUID& guid) = 0;
    // Raises when there is none.
    virtual IntfPtr<IInterface> GetRequiredService(const TGUID& guid, const std::string& serviceName) = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsService> GetItem(int index) = 0;
};

}  // namespace vessaro
