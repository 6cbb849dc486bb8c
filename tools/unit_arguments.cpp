/*
 * Sorts the options for reading units into defines and directories while a command walks its
 * arguments, and copies strings into a TStringList.
 */
#include "tools/unit_arguments.h"

#include "foundation/base/string_list.h"

namespace vessaro::tool {

bool UnitArguments::Read(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& arg = args[i];
    if ((arg == "-D" || arg == "-I") && i + 1 < args.size()) {
        (arg == "-D" ? defines : directories).push_back(args[++i]);
        return true;
    }
    // The joined form needs a third character: "-DX" gives "X", while a closing "-D" is refused.
    if (arg.size() > 2 && (arg.rfind("-D", 0) == 0 || arg.rfind("-I", 0) == 0)) {
        (arg[1] == 'D' ? defines : directories).push_back(arg.substr(2));
        return true;
    }
    return false;
}

void AddStrings(TStringList& list, const std::vector<std::string>& strings) {
    for (const std::string& text : strings) list.Add(text);
}

}  // namespace vessaro::tool
