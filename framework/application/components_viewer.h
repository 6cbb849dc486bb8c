#pragma once
// The components viewer's logic: the component registry as a tree of
// categories and components with their "Active" state, switching a
// component on and off by its path, and listing a category's components
// into a string list for combo boxes.

#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

struct ComponentsViewerNode {
    std::string name;
    std::string summary;
    std::string description;
    bool isCategory = false;
    // Components only: whether it has an instance.
    bool active = false;
    // Sub-categories first, then components.
    std::vector<ComponentsViewerNode> children;
};

// One top node per sub-category of the registry's root category.
std::vector<ComponentsViewerNode> ComponentsTree(IQ4XApplication& registry);

// The user ticked or cleared "Active" on the node of the path (names from the
// top node down, joined by "/"): shows the path, switches the component and
// answers whether it has an instance now. A path naming no component (a
// category's) raises the registry's "Tried to find component: " error.
bool ToggleComponentActive(IQ4XApplication& registry, const std::string& path, bool checked);

// Adds each component of the category, in order, with the component as the
// string's interface; clears the list first when clear is set. A nil
// category adds nothing.
void FillStringsWithComponents(IQ4XComponentCategory* category, TStringList& strings, bool clear);
// The same for the category of the path in TheComponentRegistry.
void FillStringsWithCategoryComponents(const std::string& path, TStringList& strings, bool clear);

}  // namespace vessaro
