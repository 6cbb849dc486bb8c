#pragma once
// The category system of a command: the category files named with
// --catdoc, then the @Category, @Todo and @Bug tags of the parsed units.

#include <string>
#include <vector>

namespace vessaro {
class IqsCategorySystem;
}

namespace vessaro::tool {

struct UnitsAsProject;

// Loads the files into the system and puts the units' tagged symbols into
// it (no units: the files alone). A file that gives no categories or a
// source that was not parsed is named on standard error and makes the
// result 1; 0 otherwise. Errors of the files' contents raise.
int FillCategories(IqsCategorySystem& categories, const std::vector<std::string>& catdocs,
                   const UnitsAsProject* parsed, const std::vector<std::string>& sources, bool implementation);

}  // namespace vessaro::tool
