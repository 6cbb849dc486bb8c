#pragma once
// Handlers of action-system actions and the mappings that offer them: the
// stack of pushed mappings, a mapping built from pieces of code keyed by
// action ID, and the base class of the program's handlers.

#include <string>

#include "foundation/base/interface_list.h"
#include "foundation/base/interface_strings.h"
#include "framework/actions/actions.h"

namespace vessaro {

class TqsActionHandlerMappingManager final : public TInterfacedObject, public virtual IqsActionHandlerMappingManager {
public:
    // Asks the mappings from the last pushed to the first; nil when none answers.
    IntfPtr<IqsActionHandler> FindHandler(IqsAction* action) override;
    void PushMapping(IntfPtr<IqsActionHandlerMapping> mapping) override;
    // The stack must not be empty.
    IntfPtr<IqsActionHandlerMapping> PopMapping() override;

private:
    TInterfaceList mappings_;
};

class TqsActionHandlerMapping_Builder final : public TInterfacedObject,
                                              public virtual IqsActionHandlerMapping,
                                              public virtual IqsActionHandlerMapping_Builder {
public:
    TqsActionHandlerMapping_Builder();
    // By the action's ID, ignoring case.
    IntfPtr<IqsActionHandler> FindHandler(IqsAction* action) override;
    void AddHandler(const std::string& id, ActionExecuteEvent onExecute, ActionUpdateEvent onUpdate) override;
    int GetCount() override { return handlers_->Count(); }
    void Clear() override { handlers_->Clear(); }

private:
    IntfPtr<IqsSortedInterfaceStrings> handlers_;
};

// A handler made of two pieces of code.
class TqsActionWithMethodPointers final : public TInterfacedObject, public virtual IqsActionHandler {
public:
    // onExecute must be given; without onUpdate the action is always enabled.
    TqsActionWithMethodPointers(ActionExecuteEvent onExecute, ActionUpdateEvent onUpdate);
    void Execute(IqsAction* action, IqsActionArgs* args) override;
    void Update(IqsAction* action, IqsActionArgs* args, bool& disabled) override;

private:
    ActionExecuteEvent onExecute_;
    ActionUpdateEvent onUpdate_;
};

// Base of the program's handlers: both operations do nothing.
class TqsBaseActionHandler : public TInterfacedObject, public virtual IqsActionHandler {
public:
    void Execute(IqsAction*, IqsActionArgs*) override {}
    void Update(IqsAction*, IqsActionArgs*, bool&) override {}
};

}  // namespace vessaro
