#pragma once
// `vessaro --help` and `vessaro --version`: answered before anything starts,
// so they need no display and open no window.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {

// When the arguments (without the program name) hold "--help" or
// "--version", writes the usage or the program's name and version to out
// and returns the exit code (0); otherwise writes nothing and returns
// nothing. "--help" wins when both are given.
std::optional<int> AnswerInformationSwitch(const std::vector<std::string>& args, std::ostream& out);

}  // namespace vessaro
