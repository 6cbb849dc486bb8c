#pragma once
// The options of the commands that read Object Pascal units: "-D DEFINE" or
// "-DDEFINE" for a conditional define, "-I DIRECTORY" or "-IDIRECTORY" for an
// include directory, each as often as wanted.

#include <cstddef>
#include <string>
#include <vector>

namespace vessaro {
class TStringList;
}

namespace vessaro::tool {

struct UnitArguments {
    std::vector<std::string> defines;
    std::vector<std::string> directories;

    // Takes args[i], with the value after it, when it is one of these
    // options and leaves i at the last word taken; false for any other word.
    bool Read(const std::vector<std::string>& args, std::size_t& i);
};

// Appends the strings to the list in order.
void AddStrings(TStringList& list, const std::vector<std::string>& strings);

}  // namespace vessaro::tool
