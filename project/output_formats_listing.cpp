// Lists the output formats and engines of a registry.

#include "project/output_formats_listing.h"

#include <string>

#include "framework/actions/info_node_trees.h"
#include "framework/components/component_interfaces.h"
#include "project/output_format_info.h"
#include "project/output_formats_loader.h"

namespace vessaro {

namespace {

// Walks a category of the registry by its path and hands the components, in index order, to a
// visitor that prints one line for each. Formats are listed first, then engines, and a category
// that does not exist adds nothing to the output. Engine lines also draw on the info-node system,
// so what they show depends on both the registry and the node classes registered by then.
template <class Visit>
void ForEachComponent(IQ4XApplication& registry, const char* path, Visit visit) {
    const IntfPtr<IQ4XComponentCategory> category = registry.FindCategory(path);
    if (!category) return;
    const IntfPtr<IQ4XComponents> components = category->GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) visit(*components->GetItem(i));
}

// The key must match the one under which the engine loader adds the class: "outputengine." and the
// engine's name. Null when there is no node system.
IntfPtr<IqsWriteableInfoNodeClass> NodeClassOf(const std::string& engineName) {
    const IntfPtr<IqsInfoNodeSystem> system = TheInfoNodeSystem();
    return system ? system->GetNodeClasses()->Find("outputengine." + engineName) : nullptr;
}

}  // namespace

void ListOutputFormatsAndEngines(IQ4XApplication& registry, std::ostream& out) {
    ForEachComponent(registry, kOutputFormatsCategory, [&](IQ4XComponent& format) {
        const IntfPtr<IQ4ROutputFormatInfo> info = Supports<IQ4ROutputFormatInfo>(format.GetInfo().get());
        if (!info) {
            out << "format " << format.GetName() << " (no info)\n";
            return;
        }
        out << "format " << info->GetName() << " id " << info->GetID() << " delphi "
            << info->GetDelphiTemplateDirectory() << ' ' << info->GetDelphiDefaultTemplate() << " dbschema "
            << info->GetDBSchemaTemplateDirectory() << ' ' << info->GetDBSchemaDefaultTemplate() << " translator "
            << info->GetDefaultHyperlinkTranslator() << " toc " << info->GetDefaultTOCWriter() << '\n';
    });
    ForEachComponent(registry, kOutputEnginesCategory, [&](IQ4XComponent& engine) {
        const IntfPtr<IQ4ROutputEngineInfo> info = Supports<IQ4ROutputEngineInfo>(engine.GetInfo().get());
        // Happens for an engine whose format the loader did not find: its component was added, but
        // no info was attached.
        if (!info) {
            out << "engine " << engine.GetName() << " (no info)\n";
            return;
        }
        // The name comes from the component, since the engine's info holds only the format's name.
        out << "engine " << engine.GetName() << " format " << info->GetFormatName() << " kind " << info->GetKind()
            << " browser " << (info->GetSupportedByBrowser() ? "yes" : "no") << " symbols "
            << info->GetSymbolLinkTranslator() << " node ";
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = NodeClassOf(engine.GetName());
        if (nodeClass)
            out << nodeClass->GetID() << " \"" << nodeClass->GetHeader() << "\"" << (nodeClass->GetDynamic() ? " dynamic" : "");
        else
            out << "(none)";
        // Ends the line for both node cases.
        out << '\n';
    });
}

}  // namespace vessaro
