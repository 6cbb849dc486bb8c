#pragma once
// Installs the output windows into their install points: the parsing kit's
// correct-and-retry window and the table selection of a schema-doc
// synchronisation. Called by the programs and vessaro-screens after
// InstallFrameworkWindows.

namespace vessaro {

void InstallOutputWindows();

}  // namespace vessaro
