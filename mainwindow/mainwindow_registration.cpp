// The main window subsystem's registrations, in the order users see them.

#include "mainwindow/mainwindow_registration.h"

#include "mainwindow/explorer/explorer_registration.h"
#include "mainwindow/explorer/explorer_services.h"
#include "mainwindow/wizards/help_project_output_wizard.h"
#include "mainwindow/nodeeditors/info_node_handler_registration.h"
#include "mainwindow/nodeeditors/outputs_editor_addin.h"
#include "mainwindow/nodeeditors/properties_provider.h"

namespace vessaro {

void RegisterMainWindowComponents(IQ4XStandardComponentFactory& factory) {
    // The explorer: the node-set loader, and the project tree's handlers
    // attached after every node set.
    RegisterExplorerComponents(factory);
    InstallInfoNodeHandlers();
    // The wizards of new WinHelp and HTML Help outputs.
    RegisterNewOutputWizards(factory);
    // The project explorer: the action-args factory, "GotoProjectNode",
    // and the properties the generic node editor shows.
    RegisterProjectExplorerComponents(factory);
    InstallPropertiesForInfoNodeProvider();
    // The outputs overview editor, found by its node class "outputs".
    RegisterOutputsNodeEditor(factory);
}

}  // namespace vessaro
