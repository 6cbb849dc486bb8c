/*
 * Adds four small commands that each hand their arguments to one foundation function and print
 * what it gives. The handlers are lambdas without captures or shared state, so they can run in any
 * order. They index their arguments without a check and rely on the count registered beside them,
 * which has to change along with the code. Each returns 0 and catches nothing, so an exception
 * passes on to the caller.
 */
#include <ostream>

#include "foundation/base/command_line.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

void AddFoundationCommands(CommandTable& table) {
    table.push_back({"expand-path", "<directory> <file-name>",
                     "the file name (either separator) resolved as seen from the directory", 2,
                     [](const auto& args, std::ostream& out) {
                         out << ExpandFileNameRelativeTo(args[0], args[1]) << '\n';
                         return 0;
                     }});
    table.push_back({"pascal-literal", "<text>", "the text as an Object Pascal string literal", 1,
                     [](const auto& args, std::ostream& out) {
                         out << ToPascalStringLiteral(args[0]) << '\n';
                         return 0;
                     }});
    table.push_back({"split-command-line", "<text>",
                     "the argument vector a command line gives by the Windows quoting rules, one per line", 1,
                     [](const auto& args, std::ostream& out) {
                         // The brackets show where an argument begins and ends: one with a blank
                         // inside prints as [a b], and an empty one as [] instead of a blank line.
                         for (const std::string& arg : SplitCommandLine(args[0])) out << '[' << arg << "]\n";
                         return 0;
                     }});
    table.push_back({"list-files", "<directory> <mask>",
                     "the names of the directory's files matching the mask (ignoring case), sorted", 2,
                     [](const auto& args, std::ostream& out) {
                         TStringList names;
                         ListFileNamesByMaskSorted(args[0], args[1], false, true, true, &names);
                         for (const auto& item : names.Items()) out << item.text << '\n';
                         return 0;
                     }});
}

}  // namespace vessaro::tool
