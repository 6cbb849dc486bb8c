#pragma once
// Installs the framework's windows into its install points: the retry
// window's runner of the error viewer and the directory-set dialog. Called by the programs and
// vessaro-screens after InstallFoundationWindows.

namespace vessaro {

void InstallFrameworkWindows();

}  // namespace vessaro
