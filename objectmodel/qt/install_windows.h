#pragma once
// Installs the object model's windows into their install points: the
// objects viewer. Called by the programs and vessaro-screens after
// InstallFrameworkWindows.

namespace vessaro {

void InstallObjectModelWindows();

}  // namespace vessaro
