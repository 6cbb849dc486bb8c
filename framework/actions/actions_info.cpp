/*
 * Makes an action's class-library action on first request, through CreateVCLAction, which each
 * kind of action overrides with its own wrapper class. For action-system actions that wrapper also
 * stores the default handler, so even asking for the handler creates it.
 */
#include "framework/actions/actions_info.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_Actions_Host_Imp";
}

TQ4XActionBase::~TQ4XActionBase() = default;

int TQ4XActionBase::GetImageIndex() { return image_ ? image_->GetIndex() : -1; }

TAction* TQ4XActionBase::GetVCLAction() {
    if (!vclAction_) vclAction_ = CreateVCLAction();
    QS_ASSERT(vclAction_, kUnit);
    return vclAction_.get();
}

void TQ4XActionBase::UpdateVCLAction() {
    // GetVCLAction must have run before; this method does not create the wrapper.
    QS_ASSERT(vclAction_, kUnit);
    vclAction_->UpdateFromActionInfo(this);
}

std::unique_ptr<TqsDelphiActionWrapperBase> TQ4XActionInfo::CreateVCLAction() {
    return std::make_unique<TqsDelphiActionWrapper_ActionInfo>(this);
}

std::unique_ptr<TqsDelphiActionWrapperBase> TqsAction::CreateVCLAction() {
    return std::make_unique<TqsDelphiActionWrapper>(this);
}

TqsDelphiActionWrapper& TqsAction::Wrapper() {
    // Called for its effect: it makes sure the wrapper exists before ExistingVCLAction is read.
    GetVCLAction();
    auto* wrapper = dynamic_cast<TqsDelphiActionWrapper*>(ExistingVCLAction());
    QS_ASSERT(wrapper, "QS_Q4XActions_Imp");
    return *wrapper;
}

IntfPtr<IqsActionHandler> TqsAction::GetDefaultHandler() { return Wrapper().GetDefaultHandler(); }

void TqsAction::SetDefaultHandler(IntfPtr<IqsActionHandler> handler) {
    Wrapper().SetDefaultHandler(std::move(handler));
}

}  // namespace vessaro
