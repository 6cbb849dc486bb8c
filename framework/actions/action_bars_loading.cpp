/*
 * Builds action bars from document elements. Both loaders append a new bar and let ReadItems walk
 * the children in order; they differ in the callback, which finds the action by ID in a given list
 * or by name in the component registry.
 */
#include "framework/actions/action_bars_loading.h"

#include <functional>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "framework/actions/action_bars.h"
#include "framework/components/component_registry.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XActionBars_Imp";

// Walks the element's child elements: an "ActionRef" goes to addActionRef,
// a "Separator" adds a separator to the bar.
void ReadItems(IqsActionbar& bar, const TSGML_element& element,
               const std::function<void(const TSGML_element& actionRef)>& addActionRef) {
    // Only direct children count: text and other nodes fail the cast and are skipped, and nested
    // elements are not searched.
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i));
        if (!child) continue;
        if (child->IsNamed("ActionRef"))
            addActionRef(*child);
        else if (child->IsNamed("Separator"))
            bar.AddSeparator();
    }
}

}  // namespace

IntfPtr<IqsActionbar> LoadActionbarByActionIDs(IqsActions* actions, IqsActionbars* actionbars,
                                               const TSGML_element* element) {
    QS_ASSERT(actionbars && element, kUnit);
    // The bar joins the list before its items are read, so an exception during reading leaves a
    // partly filled bar there.
    IntfPtr<IqsActionbar> bar = actionbars->AddActionbar();
    ReadItems(*bar, *element, [&](const TSGML_element& actionRef) {
        const std::string id = actionRef.GetAttributeValue("ID");
        if (id.empty()) return;
        // Added before the lookup, so an unknown ID still takes its place in the bar, with a nil
        // action.
        const IntfPtr<IqsActionbarActionItem> item = bar->AddActionItem();
        // Without actions to look in, no ID names an action.
        if (actions) item->SetAction(IntfPtr<IQ4XActionInfo>(actions->Find(id).get()));
    });
    return bar;
}

IntfPtr<IqsActionbar> LoadActionbar(IqsActions* actions, IqsActionbars* actionbars, const TSGML_element* element) {
    return LoadActionbarByActionIDs(actions, actionbars, element);
}

IntfPtr<IqsActionbar> LoadActionbarByActionNames(IqsActionbars* actionbars, const TSGML_element* element) {
    QS_ASSERT(actionbars && element, kUnit);
    const IntfPtr<IQ4XApplication> registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    // Creates the category when it does not exist yet, so loading a bar can change the registry.
    const IntfPtr<IQ4XComponentCategory> category = registry->FindOrAddCategory("Actions");
    IntfPtr<IqsActionbar> bar = actionbars->AddActionbar();
    ReadItems(*bar, *element, [&](const TSGML_element& actionRef) {
        const std::string name = actionRef.GetAttributeValue("Name");
        if (name.empty()) return;
        const IntfPtr<IqsActionbarActionItem> item = bar->AddActionItem();
        const IntfPtr<IQ4XComponent> component = category->FindComponent(name);
        // Set even when nil. The action is looked up only for a component that was found, and
        // otherwise keeps its initial nil.
        item->SetComponent(component);
        if (component) {
            const IntfPtr<IInterface> info = component->GetInfo();
            item->SetAction(Supports<IQ4XActionInfo>(info.get()));
        }
    });
    return bar;
}

}  // namespace vessaro
