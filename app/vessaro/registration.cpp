#include "app/vessaro/registration.h"

#include "framework/actions/info_node_trees.h"
#include "framework/application/framework_registration.h"
#include "editors/editors_registration.h"
#include "framework/components/component_factory.h"
#include "mainwindow/mainwindow_registration.h"
#include "objectmodel/apigen/model_mini_tools.h"
#include "objectmodel/objectmodel_registration.h"
#include "objectmodel/viewer/objects_viewer.h"
#include "output/images/image_format_addins.h"
#include "output/output_registration.h"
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
    // The object model's developer mini-tools and its objects viewer sit above the model they serve.
    RegisterModelMiniTools(factory);
    RegisterObjectsViewerAction(factory);
    RegisterProjectComponents(factory);
    // Output: the PNG, JPEG and GIF image add-ins, after the framework's BMP pair.
    QueueImageFormatAddIns();
    RegisterOutputComponents(factory);
    RegisterDatabaseDrivers(factory);
    RegisterMainWindowComponents(factory);
    RegisterEditorsComponents(factory);
    // The node classes that resources declare (output engines among them)
    // need the info-node system before the first package loads.
    InstallInfoNodeSystem();
}

}  // namespace vessaro
