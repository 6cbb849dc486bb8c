/*
 * Finds the handler for an action-system action. The manager walks its stack of mappings and takes
 * the first answer; a builder is one such mapping, which looks the action's ID up in its own list.
 * What AddHandler puts there is a small object wrapping two functions, so Execute and Update on
 * the found handler end in the mapping owner's code.
 */
#include "framework/actions/actions_handlers.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XActions_Imp";
}

IntfPtr<IqsActionHandler> TqsActionHandlerMappingManager::FindHandler(IqsAction* action) {
    QS_ASSERT(action, kUnit);
    // With A pushed before B, B is asked first; A is asked only when B returns nil, so a later
    // mapping can override single actions and let the rest through.
    for (auto it = mappings_.rbegin(); it != mappings_.rend(); ++it) {
        auto* mapping = dynamic_cast<IqsActionHandlerMapping*>(it->get());
        if (!mapping) continue;
        if (IntfPtr<IqsActionHandler> handler = mapping->FindHandler(action)) return handler;
    }
    return nullptr;
}

void TqsActionHandlerMappingManager::PushMapping(IntfPtr<IqsActionHandlerMapping> mapping) {
    QS_ASSERT(mapping, kUnit);
    mappings_.push_back(IntfPtr<IInterface>(mapping.get()));
}

IntfPtr<IqsActionHandlerMapping> TqsActionHandlerMappingManager::PopMapping() {
    QS_ASSERT(!mappings_.empty(), kUnit);
    // Takes its own reference before pop_back drops the list's. The cast must be dynamic because
    // IInterface is a virtual base.
    IntfPtr<IqsActionHandlerMapping> mapping(dynamic_cast<IqsActionHandlerMapping*>(mappings_.back().get()));
    mappings_.pop_back();
    return mapping;
}

TqsActionHandlerMapping_Builder::TqsActionHandlerMapping_Builder() : handlers_(new TqsSortedInterfaceStrings) {}

IntfPtr<IqsActionHandler> TqsActionHandlerMapping_Builder::FindHandler(IqsAction* action) {
    QS_ASSERT(action, kUnit);
    return IntfPtr<IqsActionHandler>(dynamic_cast<IqsActionHandler*>(handlers_->InterfaceOf(action->GetID()).get()));
}

void TqsActionHandlerMapping_Builder::AddHandler(const std::string& id, ActionExecuteEvent onExecute,
                                                 ActionUpdateEvent onUpdate) {
    IntfPtr<IqsActionHandler> handler(new TqsActionWithMethodPointers(std::move(onExecute), std::move(onUpdate)));
    handlers_->AddWithInterface(id, IntfPtr<IInterface>(handler.get()));
}

TqsActionWithMethodPointers::TqsActionWithMethodPointers(ActionExecuteEvent onExecute,
                                                         ActionUpdateEvent onUpdate)
    : onExecute_(std::move(onExecute)), onUpdate_(std::move(onUpdate)) {
    // Checks the member, since the parameter has been moved from by now.
    QS_ASSERT(onExecute_, kUnit);
}

void TqsActionWithMethodPointers::Execute(IqsAction* action, IqsActionArgs* args) {
    QS_ASSERT(onExecute_, kUnit);
    onExecute_(action, args);
}

void TqsActionWithMethodPointers::Update(IqsAction* action, IqsActionArgs* args, bool& disabled) {
    if (onUpdate_)
        onUpdate_(action, args, disabled);
    else
        disabled = false;
}

}  // namespace vessaro
