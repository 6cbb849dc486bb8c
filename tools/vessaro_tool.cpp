// vessaro-tool: drives the libraries from the shell so that a developer can
// check their behaviour on real files.

#include <iostream>
#include <sstream>
#include <string_view>

#include "foundation/base/errors.h"
#include "foundation/base/exit_without_freeing.h"
#include "foundation/base/huge_page_heap.h"
#include "foundation/markup/parsing_error_place.h"
#include "tools/tool_commands.h"

using vessaro::tool::Command;
using vessaro::tool::CommandTable;

namespace {

// Collects commands from many groups into one table, finds the one whose name begins the command
// line and runs it with the remaining arguments. The table's order counts twice: the help lists
// commands in it, and the first matching name wins. The exit code is 2 for wrong usage, 1 for an
// exception from a command, and otherwise what the command returned, or 0 for requested help.
void PrintHelp(const CommandTable& table, std::ostream& out) {
    out << "Usage: vessaro-tool <command> [arguments]\n\nCommands:\n";
    for (const Command& c : table) out << "  " << c.name << ' ' << c.arguments << "\n      " << c.summary << '\n';
    out << "  --help\n      this text\n";
}

// The number of leading arguments that spell the command's name, 0 when
// they do not.
size_t MatchName(const std::string& name, const std::vector<std::string>& args) {
    // A name may hold several words, while the shell passes each as its own argument, so the name
    // is split at whitespace and compared word by word. For the name "a b" and the arguments a, b,
    // x the result is 2; for a alone, or a, c, it is 0.
    std::istringstream words(name);
    size_t count = 0;
    for (std::string word; words >> word; ++count)
        if (count >= args.size() || args[count] != word) return 0;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    // The heap is set up before the table and the commands make their allocations.
    vessaro::KeepFreedHeapMemory();
    vessaro::PutHeapOnHugePages();
    // What a command built is left to the kernel at the end.
    vessaro::AllowExitWithoutFreeing();
    CommandTable table;
    // Registration order decides between names that start alike. If one name is the leading words
    // of another, the longer must be added first, or the shorter takes its command lines and sees
    // the extra word as an argument.
    vessaro::tool::AddFoundationCommands(table);
    vessaro::tool::AddFrameworkCommands(table);
    vessaro::tool::AddSettingsCommands(table);
    vessaro::tool::AddPascalCommands(table);
    vessaro::tool::AddXmlCommands(table);
    vessaro::tool::AddXmlCursorCommands(table);
    vessaro::tool::AddSchemaCommands(table);
    vessaro::tool::AddStorageCommands(table);
    vessaro::tool::AddModelCommands(table);
    vessaro::tool::AddCacheCommands(table);
    vessaro::tool::AddRuntimeDatabaseCommands(table);
    vessaro::tool::AddUnitDocCommands(table);
    vessaro::tool::AddResourceCommands(table);
    vessaro::tool::AddTemplateCommands(table);
    vessaro::tool::AddObjectModelCommands(table);
    vessaro::tool::AddBuildCommands(table);
    vessaro::tool::AddProjectCommands(table);
    vessaro::tool::AddRTFCommands(table);
    vessaro::tool::AddHTMLCommands(table);
    vessaro::tool::AddKeywordCommands(table);
    vessaro::tool::AddOCLCommands(table);
    vessaro::tool::AddBuildRunCommands(table);
    vessaro::tool::AddImageCommands(table);
    vessaro::tool::AddDelphiModelCommands(table);
    vessaro::tool::AddDocsCommands(table);
    vessaro::tool::AddLinkCommands(table);
    vessaro::tool::AddTextgenCommands(table);
    vessaro::tool::AddDatabaseDriverCommands(table);
    vessaro::tool::AddColorizeCommands(table);
    vessaro::tool::AddProjectFileCommands(table);
    vessaro::tool::AddHelpSourceCommands(table);
    vessaro::tool::AddModelApiCommands(table);
    vessaro::tool::AddTopicsCommands(table);
    vessaro::tool::AddSchemaDocCommands(table);
    vessaro::tool::AddConvertCommands(table);
    vessaro::tool::AddSchemaDocTopicCommands(table);
    vessaro::tool::AddProjectConversionCommands(table);
    vessaro::tool::AddTopicsRTFCommands(table);
    vessaro::tool::AddSchemaDocSyncCommands(table);
    vessaro::tool::AddMemoCommands(table);
    vessaro::tool::AddScriptCommands(table);
    vessaro::tool::AddBrowseCommands(table);
    vessaro::tool::AddExplorerCommands(table);
    vessaro::tool::AddDiagramCommands(table);
    vessaro::tool::AddWizardCommands(table);
    vessaro::tool::AddSpellCommands(table);
    vessaro::tool::AddTextCommands(table);
    vessaro::tool::AddXmlPreviewCommands(table);

    // Skips argv[0], the program's own name, so args[0] is the first word of a command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first argument is tested, so a --help after a command name is passed on to that
    // command.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        // Help that was asked for goes to standard output with code 0. With no arguments at all it
        // is a usage error, so the same text goes to standard error with code 2 and does not mix
        // with piped output.
        PrintHelp(table, args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    for (const Command& c : table) {
        const size_t nameWords = MatchName(c.name, args);
        // Zero means no match, so a command with an empty name could never be chosen.
        if (nameWords == 0) continue;
        // Drops the words of the name: with a two-word name and four arguments, the command
        // receives the last two.
        const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(nameWords), args.end());
        // The count is checked here for commands that declare a fixed one, so these can index
        // their arguments directly. Those with kAnyArgumentCount have to check for themselves. A
        // mismatch ends the program without trying later names.
        if (c.argumentCount != vessaro::tool::kAnyArgumentCount && static_cast<int>(rest.size()) != c.argumentCount) {
            std::cerr << "vessaro-tool: usage: vessaro-tool " << c.name << ' ' << c.arguments << '\n';
            return 2;
        }
        try {
            const int code = c.run(rest, std::cout);
            // This may end the process on the spot, skipping the destructors of the table and
            // arguments. The return below serves when it does not.
            vessaro::EndProgramIfAllowed(code);
            return code;
        } catch (const vessaro::EAbort&) {
            // An abort is reported by the exit code alone, with no message.
            return 1;
        } catch (const vessaro::Exception& e) {
            // Handled ahead of std::exception so that the text comes from ErrorWithPlace and not
            // from what() alone.
            std::cerr << "vessaro-tool: " << vessaro::ErrorWithPlace(e) << '\n';
            return 1;
        } catch (const std::exception& e) {
            std::cerr << "vessaro-tool: " << e.what() << '\n';
            return 1;
        }
    }
    // Reached only when no name matched in full. Just the first word is quoted, even if it does
    // begin a longer command name and a later word was wrong.
    std::cerr << "vessaro-tool: unknown command '" << args[0] << "'. Run 'vessaro-tool --help'.\n";
    return 2;
}
