// The usage and version lines of `vessaro`.

#include "app/vessaro/information_switches.h"

#include <algorithm>
#include <ostream>

#include "mainwindow/about_box.h"

namespace vessaro {

namespace {

// Looks for two switches anywhere in the argument list and answers by writing to the caller's
// stream. The result tells the caller whether to end with that exit code or to go on starting up.
constexpr const char* kUsage =
    "Usage: vessaro [PROJECT.Q4RProject]\n"
    "       vessaro PROJECT.Q4RProject -batch\n"
    "       vessaro --screenshot FILE [PROJECT.Q4RProject]\n"
    "       vessaro --help | --version\n"
    "\n"
    "Without -batch the main window opens, with the project when one is named.\n"
    "  -batch        build the project without a window and write PROJECT.log beside it\n"
    "  --screenshot  paint the main window over the project and write it to FILE (PNG)\n"
    "  --help        show this text\n"
    "  --version     show the program's version\n";

// Whole arguments are compared, so "-help" or "--help=x" does not match.
bool Holds(const std::vector<std::string>& args, const char* name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

}  // namespace

std::optional<int> AnswerInformationSwitch(const std::vector<std::string>& args, std::ostream& out) {
    if (Holds(args, "--help")) {
        out << kUsage;
        return 0;
    }
    if (Holds(args, "--version")) {
        out << "Vessaro " << ProgramVersion() << '\n';
        return 0;
    }
    // Empty differs from exit code 0: callers test whether a value is there, so 0 still ends the
    // program.
    return std::nullopt;
}

}  // namespace vessaro
