/*
 * Hands the component factory the project subsystem's parts. RegisterProjectComponents passes one
 * factory through every step: four resource loaders go in by way of the RegisterLoader template,
 * then the output engines, build services and task viewer action through functions of their own.
 * Nothing is kept here between calls, so what is registered lives on only through the factory.
 */
#include "project/project_registration.h"

#include <string>

#include "framework/components/resource_package_kinds.h"
#include "project/build_tasks_loader.h"
#include "project/build_variables_loader.h"
#include "project/output_formats_loader.h"
#include "project/outputs/output_engines.h"
#include "project/tasks/build_services.h"
#include "project/tasks/build_task_viewer_action.h"

namespace vessaro {

namespace {
// A loader is also the information of its registration (its priority).
template <class Loader>
void RegisterLoader(IQ4XStandardComponentFactory& factory, const char* kind, const std::string& description) {
    IntfPtr<Loader> loader(new Loader);
    // One loader object goes in twice, as the component and as its information; the static_cast
    // picks that base, so Loader must derive from IQ4XResourceLoaderInfo.
    factory.RegisterInstanceWithInfo(kResourceLoadersCategory, kind, IntfPtr<IInterface>(loader.get()), description,
                                     "", IntfPtr<IInterface>(static_cast<IQ4XResourceLoaderInfo*>(loader.get())));
}
}  // namespace

void RegisterProjectComponents(IQ4XStandardComponentFactory& factory) {
    RegisterLoader<TqsQ4XResourceLoader_BuildVariables>(factory, "buildvariables",
                                                        "Handles loading of .BuildVariables");
    RegisterLoader<TqsQ4XResourceLoader_BuildTasks>(factory, "BuildTasks", "Handles loading of .BuildTasks");
    RegisterLoader<TqsQ4XResourceLoader_OutputFormats>(factory, "outputformats", "Handles loading of .outputformats");
    RegisterLoader<TqsQ4XResourceLoader_OutputEngines>(factory, "outputengines", "Handles loading of .OutputEngines");
    RegisterOutputEngines(factory);
    RegisterBuildServices(factory);
    RegisterBuildTaskViewerAction(factory);
}

}  // namespace vessaro
