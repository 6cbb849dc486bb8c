#include "mainwindow/registration.h"

#include "framework/component_factory.h"
#include "framework/framework_registration.h"
#include "framework/info_node_trees.h"
#include "objectmodel/objectmodel_registration.h"
#include "output/database/db_driver_registration.h"
#include "project/project_registration.h"
#include "sourceanalysis/sourceanalysis_registration.h"

namespace vessaro {

void RegisterAllComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    IQ4XStandardComponentFactory& factory = TheComponentFactory();
    // The order is the subsystems' order, and so the order in which users see
    // the registrations: framework, source analysis, object model, help
    // project and build, output, main window, editors.
    RegisterFrameworkComponents(factory);
    RegisterSourceAnalysisComponents(factory);
    RegisterObjectModelComponents(factory);
    RegisterProjectComponents(factory);
    RegisterDatabaseDrivers(factory);
    // The node classes that resources declare (output engines among them)
    // need the info-node system before the first package loads.
    InstallInfoNodeSystem();
}

}  // namespace vessaro
