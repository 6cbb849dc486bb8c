// The components viewer's tree and its "Active" switch, and the lists of a
// category's components.

#include "framework/application/components_viewer.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/components/component_registry.h"

namespace vessaro {

namespace {

const char* const kUnit = "F_Q4XComponentsViewer";

// Copies the category and everything below it, depth first, into plain values. The result is a
// snapshot that does not follow later changes in the registry. The recursion ends at categories
// without sub-categories, so the category tree must not contain a cycle.
ComponentsViewerNode CategoryNode(IQ4XComponentCategory* category) {
    QS_ASSERT(category, kUnit);
    ComponentsViewerNode node{category->GetName(), category->GetSummary(), category->GetDescription(), true, false, {}};
    IntfPtr<IQ4XComponentCategories> subs = category->GetCategories();
    for (int i = 0; i < subs->GetCount(); ++i) node.children.push_back(CategoryNode(subs->GetItem(i).get()));
    IntfPtr<IQ4XComponents> components = category->GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) {
        IntfPtr<IQ4XComponent> component = components->GetItem(i);
        QS_ASSERT(component, kUnit);
        node.children.push_back(ComponentsViewerNode{component->GetName(), component->GetSummary(),
                                                     component->GetDescription(), false, component->HasInstance(), {}});
    }
    return node;
}

}  // namespace

// The root category gets no node of its own, which is why paths start with the name of a top node.
std::vector<ComponentsViewerNode> ComponentsTree(IQ4XApplication& registry) {
    std::vector<ComponentsViewerNode> top;
    IntfPtr<IQ4XComponentCategories> categories = registry.GetRootCategory()->GetCategories();
    for (int i = 0; i < categories->GetCount(); ++i) top.push_back(CategoryNode(categories->GetItem(i).get()));
    return top;
}

bool ToggleComponentActive(IQ4XApplication& registry, const std::string& path, bool checked) {
    // Comes before the lookup, so the path is shown even when the lookup then raises its error.
    UIHost().MessageBox(DialogKind::Information, path, DialogButtons::Ok);
    IntfPtr<IQ4XComponent> component = registry.MustFindComponentByPath(path);
    component->SetActive(checked);
    // Asks the component again instead of echoing checked, so the caller can show the state
    // actually reached.
    return component->HasInstance();
}

void FillStringsWithComponents(IQ4XComponentCategory* category, TStringList& strings, bool clear) {
    if (clear) strings.Clear();
    // Tested after the clearing, so a nil category with clear set leaves an empty list, not the
    // old entries.
    if (!category) return;
    IntfPtr<IQ4XComponents> components = category->GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) {
        IntfPtr<IQ4XComponent> component = components->GetItem(i);
        const int index = strings.Add(component->GetName());
        // Uses the index that Add returned, not i, because the list may already hold strings. With
        // three present and clear off, the first component of an unsorted list lands at index 3.
        strings.SetInterface(index, IntfPtr<IInterface>(component.get()));
    }
}

void FillStringsWithCategoryComponents(const std::string& path, TStringList& strings, bool clear) {
    IntfPtr<IQ4XApplication> registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    // When FindCategory yields nil for the path, this adds nothing and raises no error. The
    // temporary pointer keeps the category alive until the call returns.
    FillStringsWithComponents(registry->FindCategory(path).get(), strings, clear);
}

}  // namespace vessaro
