/*
 * Queues services and add-ins as registrator objects and later replays them against the
 * application. RegisterService and RegisterAddIn wrap their arguments in the matching registrator
 * and pass it to Add; RegisterAll then calls Register on each. The queue and the application
 * pointer share one static object, created on first use, so static initialisers elsewhere can
 * already queue.
 */
#include "framework/components/auto_registration.h"

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "framework/components/services.h"
#include "framework/components/trace_section.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Application";

}  // namespace

TqsAutoRegService::~TqsAutoRegService() {
    TraceSection section("TqsAutoRegService.Destroy");
    // Cleared here rather than by the member's own destruction, which would come after the trace
    // section has ended.
    registrators_.clear();
}

void TqsAutoRegService::Add(IntfPtr<IqsAutoRegistrator> registrator) {
    QS_ASSERT(registrator, kUnit);
    registrators_.push_back(std::move(registrator));
}

void TqsAutoRegService::RegisterAll(IqsApplication* application, IqsAddInContainer* container) {
    QS_ASSERT(application, kUnit);
    // A registrator may queue further ones; those wait for the next run.
    const std::vector<IntfPtr<IqsAutoRegistrator>> queued = registrators_;
    // Looping over registrators_ itself would be undefined once Register queued something, as
    // push_back may reallocate. If the first of two adds a third, this run calls two and the next
    // calls all three, so the first two register again.
    for (const IntfPtr<IqsAutoRegistrator>& registrator : queued) registrator->Register(application, container);
}

void TqsAutoRegService::RegisterService(const TGUID& guid, IntfPtr<IInterface> service) {
    QS_ASSERT(service, kUnit);
    Add(IntfPtr<IqsAutoRegistrator>(new TqsServiceAutoRegistrator(guid, std::move(service))));
}

void TqsAutoRegService::RegisterAddIn(const TGUID& categoryGuid, IntfPtr<IInterface> addIn, bool install) {
    QS_ASSERT(addIn, kUnit);
    Add(IntfPtr<IqsAutoRegistrator>(new TqsAddInAutoRegistrator(categoryGuid, std::move(addIn), install)));
}

TqsServiceAutoRegistrator::TqsServiceAutoRegistrator(const TGUID& serviceGuid, IntfPtr<IInterface> service)
    : serviceGuid_(serviceGuid), service_(std::move(service)) {}

TqsServiceAutoRegistrator::~TqsServiceAutoRegistrator() {
    TraceSection section("TqsServiceAutoRegistrator.Destroy");
    service_.reset();
}

void TqsServiceAutoRegistrator::Register(IqsApplication* application, IqsAddInContainer*) {
    // The registrator keeps its reference, so a later run can register the same service again.
    application->GetServices()->Register(serviceGuid_, service_);
}

TqsAddInAutoRegistrator::TqsAddInAutoRegistrator(const TGUID& categoryGuid, IntfPtr<IInterface> addIn, bool install)
    : categoryGuid_(categoryGuid), addIn_(std::move(addIn)), install_(install) {}

TqsAddInAutoRegistrator::~TqsAddInAutoRegistrator() {
    TraceSection section("TqsAddInAutoRegistrator.Destroy");
    addIn_.reset();
}

void TqsAddInAutoRegistrator::Register(IqsApplication* application, IqsAddInContainer* container) {
    application->RegisterAddIn(container, categoryGuid_, addIn_, install_);
}

namespace {

struct ApplicationGlobals {
    // The trace channel is made first so that it outlives these globals.
    ApplicationGlobals() : traceFirst(&TracepaneClient()), autoRegService(new TqsAutoRegService) {}

    // The explicit resets fix the order. Members are destroyed in reverse order of declaration,
    // which would release the queue before the application.
    ~ApplicationGlobals() {
        {
            TraceSection section("TheApp:=nil (QS_Application)");
            app.reset();
        }
        autoRegService.reset();
    }

    IL1InternalTracepane* traceFirst;
    IntfPtr<IqsApplication> app;
    IntfPtr<IqsAutoRegService> autoRegService;
};

ApplicationGlobals& Globals() {
    static ApplicationGlobals globals;
    return globals;
}

}  // namespace

IqsAutoRegService& AutoRegService() { return *Globals().autoRegService; }

// Returns the stored pointer by reference, so assigning to the result sets the application for the
// whole program.
IntfPtr<IqsApplication>& TheApp() { return Globals().app; }

}  // namespace vessaro
