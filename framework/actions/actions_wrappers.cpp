#include "framework/actions/actions_wrappers.h"

#include "foundation/base/errors.h"
#include "foundation/host/dialogs.h"
#include "framework/components/component_registry.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {
const char* const kHostUnit = "Q4X_Actions_Host_Imp";
const char* const kUnit = "QS_Q4XActions_Imp";
const char* const kArgsFactoryPath = "Services/Q4XActionArgsFactory";
}  // namespace

TqsDelphiActionWrapperBase::TqsDelphiActionWrapperBase(IQ4XActionInfo* info) : actionInfo_(info) {
    QS_ASSERT(actionInfo_, kHostUnit);
}

void TqsDelphiActionWrapperBase::UpdateFromActionInfo(IQ4XActionInfo* info) {
    QS_ASSERT(info, kHostUnit);
    SetHint(info->GetHint());
    SetImageIndex(info->GetImageIndex());
    const std::string longCaption = info->GetLongCaption();
    SetCaption(longCaption.empty() ? info->GetShortCaption() : longCaption);
}

bool TqsDelphiActionWrapper_ActionInfo::Execute() {
    IQ4XActionInfo* info = GetActionInfo();
    QS_ASSERT(info, kHostUnit);
    const IntfPtr<IQ4XComponent> component = info->GetComponent();
    QS_ASSERT(component, kHostUnit);
    const IntfPtr<IQ4XApplication> registry = TheComponentRegistry();
    QS_ASSERT(registry, kHostUnit);
    const IntfPtr<IQ4XComponent> factoryComponent = registry->MustFindComponentByPath(kArgsFactoryPath);
    const IntfPtr<IInterface> factoryInstance = factoryComponent->GetActiveInstance();
    const auto factory = Supports<IQ4XActionArgsFactory>(factoryInstance.get());
    if (!factory) throw Exception("The component " + std::string(kArgsFactoryPath) + " is no IQ4XActionArgsFactory");

    IntfPtr<IQ4XActionHandler> handler;
    try {
        const IntfPtr<IInterface> instance = component->GetActiveInstance();
        handler = Supports<IQ4XActionHandler>(instance.get());
        if (!handler) throw Exception("The component " + component->GetFullName() + " is no IQ4XActionHandler");
    } catch (...) {
        SetEnabled(false);
        throw;
    }
    const IntfPtr<IQ4XActionArgs> args = factory->CreateArgs(info);
    QS_ASSERT(handler, kHostUnit);
    handler->Execute(args.get());
    return true;
}

TqsDelphiActionWrapper::TqsDelphiActionWrapper(IQ4XActionInfo* info) : TqsDelphiActionWrapperBase(info) {
    SetDisableIfNoHandler(false);
}

IntfPtr<IqsActionHandler> TqsDelphiActionWrapper::FindHandler(IntfPtr<IqsAction>& action) {
    const IntfPtr<IqsQ4XApplication> app = TheQ4XApp();
    QS_ASSERT(app, kUnit);
    const IntfPtr<IqsActionSystem> actionSystem = app->GetActionSystem();
    QS_ASSERT(actionSystem, kUnit);
    action = Supports<IqsAction>(GetActionInfo());
    QS_ASSERT(action, kUnit);
    IntfPtr<IqsActionHandler> handler = actionSystem->GetHandlerMappingManager()->FindHandler(action.get());
    return handler ? handler : defaultHandler_;
}

bool TqsDelphiActionWrapper::Execute() {
    IntfPtr<IqsAction> action;
    const IntfPtr<IqsActionHandler> handler = FindHandler(action);
    if (!handler) {
        ShowInformation("Action handler not assigned");
        return false;
    }
    handler->Execute(action.get(), nullptr);
    return true;
}

bool TqsDelphiActionWrapper::Update() {
    IntfPtr<IqsAction> action;
    const IntfPtr<IqsActionHandler> handler = FindHandler(action);
    if (!handler) {
        SetEnabled(false);
        return true;
    }
    bool disabled = false;
    handler->Update(action.get(), nullptr, disabled);
    SetEnabled(!disabled);
    return true;
}

}  // namespace vessaro
