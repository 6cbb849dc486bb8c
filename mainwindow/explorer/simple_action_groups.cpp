// The simple-action groups of the explorer's group bar.

#include "mainwindow/explorer/simple_action_groups.h"

#include "foundation/base/errors.h"
#include "framework/actions/simple_action.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XPopulateOutlookbarWithActions";

// The global holder is read on each call and asserted before it is dereferenced, so the registry
// must be set before either function below runs. The reference returned does not keep the registry
// alive.
IQ4XApplication& Registry() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    return *registry;
}
}  // namespace

std::vector<SimpleActionGroup> SimpleActionGroups() {
    std::vector<SimpleActionGroup> groups;
    const IntfPtr<IQ4XComponentCategory> root = Registry().FindCategory(kSimpleActionsCategory);
    if (!root) return groups;
    const IntfPtr<IQ4XComponentCategories> categories = root->GetCategories();
    // A null list of sub-categories skips the loop and gives an empty result, as a missing root
    // does.
    for (int i = 0; categories && i < categories->GetCount(); ++i) {
        const IntfPtr<IQ4XComponentCategory> category = categories->GetItem(i);
        QS_ASSERT(category, kUnit);
        SimpleActionGroup group{category->GetCaption(), category->GetDescription(), {}};
        const IntfPtr<IQ4XComponents> components = category->GetComponents();
        // A group whose component list is null or empty is still pushed, with its caption and hint
        // but no items.
        for (int j = 0; components && j < components->GetCount(); ++j) {
            const IntfPtr<IQ4XComponent> component = components->GetItem(j);
            group.items.push_back({component->GetCaption(), component->GetSequenceNumber()});
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void RunSimpleAction(int sequenceNumber) {
    // Unlike the listing above, running an action requires the category, hence the Must variant
    // here.
    const IntfPtr<IQ4XComponentCategory> root = Registry().MustFindCategory(kSimpleActionsCategory);
    // The number comes without its group, so the search starts at the root category.
    const IntfPtr<IQ4XComponent> component = root->FindComponentBySequenceNumber(sequenceNumber, true);
    if (!component) throw Exception("Unable to find action component");
    const IntfPtr<IInterface> instance = component->GetActiveInstance();
    const IntfPtr<IqsSimpleAction> action = Supports<IqsSimpleAction>(instance.get());
    if (!action) throw Exception("The action component " + component->GetName() + " is no simple action");
    // The action receives the component it was found through as its argument.
    action->Execute(component.get());
}

}  // namespace vessaro
