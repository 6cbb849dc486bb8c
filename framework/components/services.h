#pragma once
// The service registry: one service interface per GUID, so that add-ins and
// subsystems offer and find services without knowing each other's classes.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/component_base.h"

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

class TqsServices : public TInterfacedObject, public IqsServices {
public:
    void Register(const TGUID& guid, IntfPtr<IInterface> service) override;
    IntfPtr<IInterface> GetService(const TGUID& guid) override;
    IntfPtr<IInterface> GetRequiredService(const TGUID& guid, const std::string& serviceName) override;
    int GetCount() override { return static_cast<int>(entries_.size()); }
    // Raises when the stored service lacks IqsService.
    IntfPtr<IqsService> GetItem(int index) override;

private:
    TqsInterfaceWithGUID* Find(const TGUID& guid) const;

    std::vector<std::unique_ptr<TqsInterfaceWithGUID>> entries_;
};

}  // namespace vessaro
