#pragma once
// The subcommands of vessaro-tool. Each subsystem adds its own in a file of
// its own and registers them from main, in subsystem order.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro::tool {

struct Command {
    std::string name;       // one or more words, e.g. "pascal tokens"
    std::string arguments;  // usage text of the arguments, e.g. "<directory> <file-name>"
    std::string summary;
    int argumentCount;      // exact number of arguments; kAnyArgumentCount: the command checks them
    std::function<int(const std::vector<std::string>& args, std::ostream& out)> run;
};

inline constexpr int kAnyArgumentCount = -1;

using CommandTable = std::vector<Command>;

void AddFoundationCommands(CommandTable& table);
void AddFrameworkCommands(CommandTable& table);
void AddSettingsCommands(CommandTable& table);
void AddPascalCommands(CommandTable& table);
void AddXmlCommands(CommandTable& table);
void AddXmlCursorCommands(CommandTable& table);
void AddStorageCommands(CommandTable& table);
void AddModelCommands(CommandTable& table);
void AddCacheCommands(CommandTable& table);
void AddRuntimeDatabaseCommands(CommandTable& table);
void AddUnitDocCommands(CommandTable& table);
void AddResourceCommands(CommandTable& table);
void AddTemplateCommands(CommandTable& table);
void AddObjectModelCommands(CommandTable& table);
void AddBuildCommands(CommandTable& table);
void AddProjectCommands(CommandTable& table);
void AddRTFCommands(CommandTable& table);
void AddHTMLCommands(CommandTable& table);
void AddKeywordCommands(CommandTable& table);
void AddOCLCommands(CommandTable& table);
void AddBuildRunCommands(CommandTable& table);
void AddImageCommands(CommandTable& table);
void AddDelphiModelCommands(CommandTable& table);
void AddDocsCommands(CommandTable& table);
void AddLinkCommands(CommandTable& table);
void AddTextgenCommands(CommandTable& table);
void AddDatabaseDriverCommands(CommandTable& table);
void AddColorizeCommands(CommandTable& table);
void AddProjectFileCommands(CommandTable& table);
void AddHelpSourceCommands(CommandTable& table);
void AddModelApiCommands(CommandTable& table);
void AddTopicsCommands(CommandTable& table);
void AddSchemaDocCommands(CommandTable& table);
void AddConvertCommands(CommandTable& table);
void AddSchemaDocTopicCommands(CommandTable& table);
void AddProjectConversionCommands(CommandTable& table);
void AddTopicsRTFCommands(CommandTable& table);
// spell [--lang L] FILE: the misspelled words of an XML text outside its markup.
void AddSpellCommands(CommandTable& table);
void AddSchemaDocSyncCommands(CommandTable& table);
void AddMemoCommands(CommandTable& table);
void AddScriptCommands(CommandTable& table);
void AddBrowseCommands(CommandTable& table);
void AddExplorerCommands(CommandTable& table);
void AddDiagramCommands(CommandTable& table);
void AddWizardCommands(CommandTable& table);
void AddTextCommands(CommandTable& table);
void AddXmlPreviewCommands(CommandTable& table);
void AddSchemaCommands(CommandTable& table);

}  // namespace vessaro::tool
