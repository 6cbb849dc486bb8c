#pragma once
// One generated topic file of a loop over units: its failure is the user
// warning "Failed building topic file for: " + its source and the loop goes
// on, while the user's break, wherever it is noticed, stops the build.

#include <functional>
#include <string>

namespace vessaro {

// Runs build; true when it succeeded. EQSBreak passes on.
bool AttemptTopicFile(const std::string& source, const std::function<void()>& build);

}  // namespace vessaro
