#pragma once
// Auto-registration: subsystems queue the services and add-ins they offer
// before the application object exists; once it does, the queue registers
// them all with it in the order they were queued.

#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/application_interfaces.h"

namespace vessaro {

class IqsAutoRegistrator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{2BED1BDB-CE5E-11D2-957E-0080ADC83DCD}");
    virtual void Register(IqsApplication* application, IqsAddInContainer* container) = 0;
};

class IqsAutoRegService : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{2BED1BDA-CE5E-11D2-957E-0080ADC83DCD}");
    virtual void Add(IntfPtr<IqsAutoRegistrator> registrator) = 0;
    // Runs every queued registrator in order; the queue is kept.
    virtual void RegisterAll(IqsApplication* application, IqsAddInContainer* container) = 0;
    virtual void RegisterService(const TGUID& guid, IntfPtr<IInterface> service) = 0;
    virtual void RegisterAddIn(const TGUID& categoryGuid, IntfPtr<IInterface> addIn, bool install) = 0;
};

class TqsAutoRegService final : public TInterfacedObject, public virtual IqsAutoRegService {
public:
    void Add(IntfPtr<IqsAutoRegistrator> registrator) override;
    void RegisterAll(IqsApplication* application, IqsAddInContainer* container) override;
    void RegisterService(const TGUID& guid, IntfPtr<IInterface> service) override;
    void RegisterAddIn(const TGUID& categoryGuid, IntfPtr<IInterface> addIn, bool install) override;

private:
    ~TqsAutoRegService() override;

    std::vector<IntfPtr<IqsAutoRegistrator>> registrators_;
};

// Registers a service with the application's services.
class TqsServiceAutoRegistrator final : public TInterfacedObject, public virtual IqsAutoRegistrator {
public:
    TqsServiceAutoRegistrator(const TGUID& serviceGuid, IntfPtr<IInterface> service);
    void Register(IqsApplication* application, IqsAddInContainer* container) override;

private:
    ~TqsServiceAutoRegistrator() override;

    TGUID serviceGuid_;
    IntfPtr<IInterface> service_;
};

// Registers an add-in of a category with the application.
class TqsAddInAutoRegistrator final : public TInterfacedObject, public virtual IqsAutoRegistrator {
public:
    TqsAddInAutoRegistrator(const TGUID& categoryGuid, IntfPtr<IInterface> addIn, bool install);
    void Register(IqsApplication* application, IqsAddInContainer* container) override;

private:
    ~TqsAddInAutoRegistrator() override;

    TGUID categoryGuid_;
    IntfPtr<IInterface> addIn_;
    bool install_;
};

// The program's queue, created on first use.
IqsAutoRegService& AutoRegService();
// The application object: empty until the program sets it. At program end it
// is released before the queue.
IntfPtr<IqsApplication>& TheApp();

}  // namespace vessaro
