#pragma once
// The subcommands of vessaro-tool. Each subsystem adds its own in a file of
// its own and registers them from main, in subsystem order.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro::tool {

struct Command {
    std::string name;
    std::string arguments;  // usage text of the arguments, e.g. "<directory> <file-name>"
    std::string summary;
    int argumentCount;      // exact number of arguments
    std::function<int(const std::vector<std::string>& args, std::ostream& out)> run;
};

using CommandTable = std::vector<Command>;

void AddFoundationCommands(CommandTable& table);
void AddFrameworkCommands(CommandTable& table);

}  // namespace vessaro::tool
