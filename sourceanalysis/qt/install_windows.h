#pragma once
// Installs the source analysis windows into their install points: the cache
// window. Called by the programs and vessaro-screens after
// InstallFrameworkWindows.

namespace vessaro {

void InstallSourceAnalysisWindows();

}  // namespace vessaro
