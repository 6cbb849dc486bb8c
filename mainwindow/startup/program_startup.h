#pragma once
// The program's start-up up to its resource packages, in the program's
// order: the application object over the main window (set as the program's,
// with its standard categories), the mini-tool tree definitions, the
// registry, the auto-registered services and compiled-in add-ins, the main
// 16 by 16 image list; then the packages beside the program and its schemas
// directory. Resource loaders rely on every step before them (the actions
// and mini-tools loaders on the application object, its image list and the
// tree definitions), so whatever loads packages starts this way.

#include "framework/application/vessaro_application.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

class IqsMainWindow;

class ProgramStartup {
public:
    // Runs the steps before the packages, making the registry over the
    // factory. The window must outlive the object. Registrations into the
    // factory are the caller's (RegisterAllComponents for the program's).
    ProgramStartup(IqsMainWindow& window, IQ4XStandardComponentFactory& factory);
    // Shuts the application object down and releases it, the tree
    // definitions and the registry.
    ~ProgramStartup();
    ProgramStartup(const ProgramStartup&) = delete;
    ProgramStartup& operator=(const ProgramStartup&) = delete;

    // The packages beside the program (LoadComponentPackages), then its
    // schemas directory; answers how many packages loaded.
    int LoadResourcePackages();

    TqsVessaroApplication& Application() const { return *application_; }
    IQ4XApplication& Registry() const { return *registry_; }

private:
    IqsMainWindow& window_;
    IntfPtr<TqsVessaroApplication> application_;
    IntfPtr<IQ4XApplication> registry_;
};

}  // namespace vessaro
