/*
 * Prints the component registry as an indented tree. The command registers the components, makes a
 * registry from them and walks it from the root category, where each category prints its own
 * components and then calls the same function for its subcategories. The global registry pointer
 * is cleared at the end, after the walk.
 */
#include <ostream>
#include <string>

#include "framework/components/component_registry.h"
#include "app/vessaro/registration.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Categories as "name/" indented by depth; their components one level deeper
// as "name: summary".
void PrintCategory(IQ4XComponentCategory& category, int depth, std::ostream& out) {
    // Two blanks a level, so depth 2 gives four. Components are indented by two more and line up
    // with the subcategories that follow them.
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out << indent << (depth == 0 ? std::string("/") : category.GetName() + "/") << '\n';
    const IntfPtr<IQ4XComponents> components = category.GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) {
        const IntfPtr<IQ4XComponent> component = components->GetItem(i);
        out << indent << "  " << component->GetName();
        if (!component->GetSummary().empty()) out << ": " << component->GetSummary();
        out << '\n';
    }
    const IntfPtr<IQ4XComponentCategories> categories = category.GetCategories();
    for (int i = 0; i < categories->GetCount(); ++i) PrintCategory(*categories->GetItem(i), depth + 1, out);
}

}  // namespace

void AddFrameworkCommands(CommandTable& table) {
    table.push_back({"registry-tree", "",
                     "the component registry made from the program's registrations: categories by depth, "
                     "each component with its summary",
                     0, [](const auto&, std::ostream& out) {
                         // Has to come before the registry is made, or the tree would lack these
                         // components.
                         RegisterAllComponents();
                         const IntfPtr<IQ4XApplication> registry = CreateQ4XApplication();
                         PrintCategory(*registry->GetRootCategory(), 0, out);
                         TheComponentRegistry() = nullptr;
                         return 0;
                     }});
}

}  // namespace vessaro::tool
