#pragma once
// Installs the view container's window and the debug viewers' windows into
// their install points; InstallFrameworkWindows calls it.

namespace vessaro {

void InstallFrameworkViewers();

}  // namespace vessaro
