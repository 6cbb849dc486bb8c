// Loading the add-in libraries beside the program.

#include "mainwindow/addin_loading.h"

#include "foundation/host/ui_host.h"
#include "framework/application/shared_library_loader.h"

namespace vessaro {

// Registers a shared-library loader and then has the application go through the add-in directory
// and its Startup subdirectory, in that order, under a busy cursor and a loading status.
void LoadProgramAddIns(IqsQ4XApplication& application, const std::string& programDirectory) {
    // Static because its address is handed over below and must stay valid after this function
    // returns.
    static TSharedLibraryAddInLoader loader;
    SetAddInLibraryLoader(&loader);
    application.SetStatusText("Loading AddIns");
    UIHost().SetBusyCursor(true);
    // The destructor restores cursor and status on every way out, including an exception from
    // either load.
    struct Done {
        IqsQ4XApplication& application;
        ~Done() {
            UIHost().SetBusyCursor(false);
            application.SetStatusText("Ready");
        }
    } done{application};
    const std::string directory = programDirectory + "/AddIns";
    application.LoadAddInsFromDirectory(directory, false, false);
    application.LoadAddInsFromDirectory(directory + "/Startup", true, true);
}

}  // namespace vessaro
