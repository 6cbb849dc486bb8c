// The engine settings of WinHelp outputs: help project, help, contents and
// keyword files, map files and the RTF directory.

#include "foundation/files/file_names.h"
#include "framework/properties/property_interfaces.h"
#include "project/outputs/engine_settings.h"

namespace vessaro {

// Derives the file names and switches of a WinHelp output from its typed properties. The help,
// contents and keyword names all start from the help project name, so a change of HPJFilename
// renames the four files together. Both switches are false until their property is set.
void TqsQ4ROutputEngineSettings_WinHelp::InitImageFormats(TStringList& formats) {
    formats.Add("BMP");
    formats.Add("WMF");
}

// The property as it is stored, or empty; GetHelpProjectFileName works the same property into a
// file name.
std::string TqsQ4ROutputEngineSettings_WinHelp::GetHPJFilename() {
    return GetProperties()->GetValueDef("HPJFilename", "");
}

std::string TqsQ4ROutputEngineSettings_WinHelp::GetHelpProjectFileName() {
    return HelpProjectFile("HPJFilename", ".hpj");
}

std::string TqsQ4ROutputEngineSettings_WinHelp::GetHelpFileName() {
    // Only the extension changes: a project file guide.hpj gives guide.hlp, beside it in the same
    // directory.
    return ChangeFileExt(GetHelpProjectFileName(), ".hlp");
}

std::string TqsQ4ROutputEngineSettings_WinHelp::GetContentsFileName() {
    return ChangeFileExt(GetHelpProjectFileName(), ".cnt");
}

std::string TqsQ4ROutputEngineSettings_WinHelp::GetKeywordFileName() {
    return ChangeFileExt(GetHelpProjectFileName(), ".KWF");
}

bool TqsQ4ROutputEngineSettings_WinHelp::GetBuildMapFiles() {
    return GetProperties()->GetBooleanDef("BuildMapFiles", false);
}

std::string TqsQ4ROutputEngineSettings_WinHelp::GetMapsDirectoryPath() {
    // The separator at the end lets a caller append a file name directly.
    return AddTrailingBackslash(MapsDirectory()->GetName());
}

bool TqsQ4ROutputEngineSettings_WinHelp::GetKWF() { return GetProperties()->GetBooleanDef("KWF", false); }

bool TqsQ4ROutputEngineSettings_WinHelp::GetIncludeIntopicPMEList() {
    return GetProperties()->GetBooleanDef("IncludeIntopicPMEList", false);
}

}  // namespace vessaro
