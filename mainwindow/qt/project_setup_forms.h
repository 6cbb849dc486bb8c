#pragma once
// Installs the makers of the forms of the editors that set a project up
// (source directories, file lists, defines, component images).

namespace vessaro {

void InstallProjectSetupEditors();

}  // namespace vessaro
