/*
 * Keeps the action system's actions in a list keyed by ID and runs them by name. Lookups and
 * insertions by ID pass through ActionKey, so both spellings of an ID reach the same action.
 * ExecuteByName ties the parts together: it finds the action, then its handler, asks Update and
 * only then calls Execute.
 */
#include "framework/actions/actions_system.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/actions/actions_args.h"
#include "framework/actions/actions_handlers.h"
#include "framework/actions/actions_info.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XActions_Imp";

// Actions are keyed by their GUID text with or without braces: resources
// write "{...}", handlers are bound by the bare text.
std::string ActionKey(const std::string& id) {
    // "{A1}" becomes "A1", while "{A1" stays as it is. The size test comes first because front and
    // back need a non-empty string.
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
    return id;
}
}

TqsActions::TqsActions() : actions_(new TqsSortedInterfaceStrings) {}

IntfPtr<IqsAction> TqsActions::GetItem(int index) {
    return IntfPtr<IqsAction>(dynamic_cast<IqsAction*>(actions_->GetInterface(index).get()));
}

IntfPtr<IqsAction> TqsActions::Add(const std::string& id) {
    auto action = MakeInterface<TqsAction>(id);
    // The hook runs before the action is listed, so Find does not return this action yet.
    action->AfterCreation();
    actions_->AddWithInterface(ActionKey(id), IntfPtr<IInterface>(static_cast<IqsAction*>(action.get())));
    return IntfPtr<IqsAction>(action.get());
}

IntfPtr<IqsAction> TqsActions::Find(const std::string& id) {
    return IntfPtr<IqsAction>(dynamic_cast<IqsAction*>(actions_->InterfaceOf(ActionKey(id)).get()));
}

IntfPtr<IqsAction> TqsActions::FindOrAdd(const std::string& id) {
    IntfPtr<IqsAction> action = Find(id);
    return action ? action : Add(id);
}

IntfPtr<IqsAction> TqsActions::FindByName(const std::string& name) {
    // A linear scan, because the list is keyed by ID and not by name.
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsAction> action = GetItem(i);
        if (action && SameText(action->GetName(), name)) return action;
    }
    return nullptr;
}

bool TqsActions::SetDefaultHandler(const std::string& id, IntfPtr<IqsActionHandler> handler) {
    QS_ASSERT(handler, kUnit);
    // Handlers may be bound before the resource file is read: the loader's own FindOrAdd then
    // fills in the same action.
    FindOrAdd(id)->SetDefaultHandler(std::move(handler));
    return true;
}

TqsActionSystem::TqsActionSystem() : manager_(new TqsActionHandlerMappingManager) {}

bool TqsActionSystem::ExecuteByName(const std::string& name, int tag, IntfPtr<IInterface> data,
                                    IntfPtr<IInterface> context) {
    const IntfPtr<IqsAction> action = FindByName(name);
    if (!action) return false;
    IntfPtr<IqsActionHandler> handler = action->GetDefaultHandler();
    if (!handler) handler = manager_->FindHandler(action.get());
    if (!handler) return false;
    IntfPtr<TqsActionArgs> args(new TqsActionArgs);
    args->SetContext(std::move(context));
    args->SetTag(tag);
    args->SetData(std::move(data));
    // Must start as false, since a handler's Update may leave it untouched, as
    // TqsBaseActionHandler does.
    bool disabled = false;
    handler->Update(action.get(), args.get(), disabled);
    if (disabled) return false;
    handler->Execute(action.get(), args.get());
    return true;
}

}  // namespace vessaro
