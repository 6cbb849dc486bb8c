#pragma once
// The actions of the action system, sorted by ID, and the action system of
// the application object with its handler-mapping manager.

#include <string>

#include "foundation/base/interface_strings.h"
#include "framework/actions/actions.h"

namespace vessaro {

// An ID is the same with or without its surrounding braces.
class TqsActions : public TInterfacedObject, public virtual IqsActions {
public:
    TqsActions();

    int GetCount() override { return actions_->Count(); }
    IntfPtr<IqsAction> GetItem(int index) override;
    IntfPtr<IqsAction> Add(const std::string& id) override;
    IntfPtr<IqsAction> Find(const std::string& id) override;
    IntfPtr<IqsAction> FindOrAdd(const std::string& id) override;
    IntfPtr<IqsAction> FindByName(const std::string& name) override;
    // The handler must be given.
    bool SetDefaultHandler(const std::string& id, IntfPtr<IqsActionHandler> handler) override;

private:
    IntfPtr<IqsSortedInterfaceStrings> actions_;
};

class TqsActionSystem final : public TqsActions, public virtual IqsActionSystem {
public:
    TqsActionSystem();

    IntfPtr<IqsActionHandlerMappingManager> GetHandlerMappingManager() override { return manager_; }
    bool ExecuteByName(const std::string& name, int tag, IntfPtr<IInterface> data,
                       IntfPtr<IInterface> context) override;

private:
    IntfPtr<IqsActionHandlerMappingManager> manager_;
};

}  // namespace vessaro
