/*
 * Builds the global state that resource loaders depend on and takes it down again. The constructor
 * publishes the application object first, because the later steps work through it, then adds the
 * tree schemas, the registry and the auto-registered parts, and finally binds the window's command
 * images. Packages are loaded by a separate call on the finished object. The destructor drops the
 * registry and the schemas while the application still exists, and releases the application last.
 */
#include "mainwindow/startup/program_startup.h"

#include "framework/actions/info_node_trees.h"
#include "framework/application/main_window_host.h"
#include "framework/components/component_registry.h"
#include "framework/images/image_list_interfaces.h"
#include "framework/resources/resource_package_startup.h"
#include "framework/actions/info_node_schemas.h"

namespace vessaro {

namespace {

// The main window's command images are the image-list system's "16x16".
void RegisterMainImageLists(TqsVessaroApplication& application, IqsMainWindow& window) {
    const IntfPtr<IqsQ4XImageLists> system = application.GetImageListSystem();
    QS_ASSERT(system, "Q4RGlobals");
    IntfPtr<IqsQ4XImageList> list = system->Find("16x16");
    // An existing "16x16" list is reused and given the window's images; one is registered only
    // when the name is not found.
    if (!list) list = system->Register("16x16");
    QS_ASSERT(list, "Q4RGlobals");
    list->SetImageList(window.CommandImages());
}

}  // namespace

ProgramStartup::ProgramStartup(IqsMainWindow& window, IQ4XStandardComponentFactory& factory)
    : window_(window) {
    application_ = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
    application_->RegisterStandardCategories();
    SetTheQ4XApp(application_.get());
    MiniToolTreeSchemas() = IntfPtr<IqsInfoNodeTreeSchemas>(new TqsInfoNodeTreeSchemas);
    registry_ = CreateQ4XApplication(factory);
    application_->RegisterAutoRegistered(true);
    RegisterMainImageLists(*application_, window);
}

ProgramStartup::~ProgramStartup() {
    // The global is emptied before the member lets go, so it cannot go on naming a registry
    // released here.
    TheComponentRegistry() = nullptr;
    registry_.reset();
    MiniToolTreeSchemas() = nullptr;
    // Shutdown runs only while the application still has its add-in containers; without them it is
    // simply released.
    if (application_->GetAddInContainers()) application_->Shutdown();
    ClearTheQ4XApp();
    application_.reset();
}

int ProgramStartup::LoadResourcePackages() {
    const int loaded = LoadComponentPackages();
    // The schemas directory counts as one package: three packages beside the program and a loaded
    // schemas directory give 4.
    return loaded + (LoadSchemasDirectoryPackage() ? 1 : 0);
}

}  // namespace vessaro
