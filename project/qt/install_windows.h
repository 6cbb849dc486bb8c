#pragma once
// Installs the project's windows into their install points: the build
// progress window as the view maker of the registry's inner task-list
// executor, and the missing-files dialog. Called by the programs and
// vessaro-screens after InstallFrameworkWindows, once the component
// registry holds the build services.

namespace vessaro {

void InstallProjectWindows();

}  // namespace vessaro
