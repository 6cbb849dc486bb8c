#pragma once
// The class-library actions that represent framework actions and
// action-system actions to menus and toolbars. Each is owned by the action
// it represents and refers back to it without a count.

#include "framework/actions/actions.h"
#include "framework/actions/actions_class_library.h"

namespace vessaro {

class TqsDelphiActionWrapperBase : public TAction {
public:
    // The information must be given.
    explicit TqsDelphiActionWrapperBase(IQ4XActionInfo* info);

    // Hint and image index from the information; the caption is the long
    // caption, or the short one when the long caption is empty.
    virtual void UpdateFromActionInfo(IQ4XActionInfo* info);
    IQ4XActionInfo* GetActionInfo() const { return actionInfo_; }

private:
    IQ4XActionInfo* actionInfo_;
};

// Runs the handler of a framework action: the instance of its component,
// with arguments from the service "Services/Q4XActionArgsFactory". Always
// enabled.
class TqsDelphiActionWrapper_ActionInfo final : public TqsDelphiActionWrapperBase {
public:
    using TqsDelphiActionWrapperBase::TqsDelphiActionWrapperBase;
    // A component that cannot give its handler disables the action; the
    // exception goes on.
    bool Execute() override;
    bool Update() override { return true; }
};

// Runs the handler of an action-system action: the one the pushed mappings
// offer, else the default handler.
class TqsDelphiActionWrapper final : public TqsDelphiActionWrapperBase {
public:
    explicit TqsDelphiActionWrapper(IQ4XActionInfo* info);
    // Without a handler, shows "Action handler not assigned" and answers false.
    bool Execute() override;
    // Enabled when there is a handler and its Update leaves it enabled.
    bool Update() override;

    IntfPtr<IqsActionHandler> GetDefaultHandler() const { return defaultHandler_; }
    void SetDefaultHandler(IntfPtr<IqsActionHandler> handler) { defaultHandler_ = std::move(handler); }

private:
    IntfPtr<IqsActionHandler> FindHandler(IntfPtr<IqsAction>& action);

    IntfPtr<IqsActionHandler> defaultHandler_;
};

}  // namespace vessaro
