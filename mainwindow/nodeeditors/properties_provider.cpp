// Which typed properties a node of the explorer shows.

#include "mainwindow/nodeeditors/properties_provider.h"

#include "foundation/base/errors.h"
#include "framework/actions/info_node_trees.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {
// Decides which property set belongs to a node. The rules run in a fixed order: a bare node takes
// the global settings, then a project context and then an output context decide, and what is left
// falls to the class's property definition. The first three return sets reached through the
// property system, the project or the output, while the last makes a set and stores it in the
// node. The property system must exist before the provider is installed or asked.
const char* const kUnit = "U_Q4R_PropertiesProvider";

// The set a property definition describes: its own list of definitions,
// or the component properties that apply to a component.
IntfPtr<IQ4XTypedProperties> PropertiesOfDefinition(IQ4XPropertySystem& system, IInterface* definition) {
    // A definition that offers both interfaces is treated as a list of definitions, because this
    // test comes first.
    if (const IntfPtr<IQ4XPropertyClasses> classes = Supports<IQ4XPropertyClasses>(definition))
        return classes->CreateTypedProperties(nullptr);
    if (const IntfPtr<IQ4XComponent> component = Supports<IQ4XComponent>(definition))
        return system.GetComponentPropertyClasses()->CreateTypedProperties(component.get());
    return nullptr;
}
}  // namespace

IntfPtr<IQ4XTypedProperties> TQ4RPropertiesForInfoNodeProvider::GetPropertiesForInfoNode(IqsInfoNode* infoNode) {
    auto* node = dynamic_cast<IqsWriteableInfoNode*>(infoNode);
    QS_ASSERT(node, kUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node->GetClass();
    const IntfPtr<IQ4XPropertySystem>& system = ThePropertySystem();
    QS_ASSERT(nodeClass && system, kUnit);
    const IntfPtr<IInterface> context = node->GetContext();
    const IntfPtr<IInterface> definition = nodeClass->GetPropertyDefinition();
    // All three must be missing. A node without data object and context but with a definition goes
    // on to the last rule and gets a set of its own.
    if (!node->GetDataObject() && !context && !definition) {
        ShowGlobalSettingDefaults(*system);
        return system->GetGlobalProperties()->SelectForInfoNode(node);
    }
    if (auto* project = dynamic_cast<TVessaroProject*>(context.get()))
        return project->GetProperties()->SelectForInfoNode(node);
    if (const IntfPtr<IQ4ROutput> output = Supports<IQ4ROutput>(context.get())) {
        const IntfPtr<IQ4ROutputEngineSettings> settings = output->GetEngineSettings();
        QS_ASSERT(settings, kUnit);
        const IntfPtr<IQ4XTypedProperties> properties = settings->GetProperties();
        QS_ASSERT(properties, kUnit);
        return properties;
    }
    if (!definition) throw Exception("Properties not supported on node: " + nodeClass->GetText());
    // Made on the first request and kept in the node, so later calls return the stored set; a new
    // one each time would lose the values edited in it.
    if (!node->GetProperties()) {
        const IntfPtr<IQ4XTypedProperties> made = PropertiesOfDefinition(*system, definition.get());
        if (!made) throw Exception("Properties not supported on node: " + nodeClass->GetText());
        node->SetProperties(made);
    }
    return node->GetProperties();
}

void InstallPropertiesForInfoNodeProvider() {
    const IntfPtr<IQ4XPropertySystem>& system = ThePropertySystem();
    QS_ASSERT(system, kUnit);
    system->SetPropertiesForInfoNodeProvider(MakeInterface<TQ4RPropertiesForInfoNodeProvider>());
}

}  // namespace vessaro
