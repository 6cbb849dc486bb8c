#pragma once
// What the fuzz targets share: the input as text, scratch files of the
// process, inputs that hold several named files, and the rule that tells a
// finding from a refusal.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vessaro::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: a silent user-interface host (answering as the headless
// host does, recording nothing) and the per-user directories inside the
// scratch directory, so that no target touches the user's files.
void PrepareProcess();

// A directory of this process, removed at exit.
const std::string& ScratchDirectory();
// Writes the bytes to a file of that name in the scratch directory and
// answers its full name.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

// Several files in one input: the text before the first line "=== NAME" is
// the file firstName, and each such line starts the file NAME, which runs to
// the next such line. Names keep only their last path element; an empty
// name, or one no file system can hold, is skipped with its file, and so is
// an empty first file.
using TNamedFiles = std::vector<std::pair<std::string, std::string>>;
TNamedFiles SplitNamedFiles(std::string_view input, const std::string& firstName);

// Runs the reader. An exception of the system's own is the reader refusing
// the input, which is what bad input should get; an assertion or a list
// bounds error reached from input is a finding and stops the process, as
// does any other exception (it would reach the user as a crash).
void Expect(const std::function<void()>& read);

// Stops the process with the text: a finding.
[[noreturn]] void Finding(const std::string& text);

// True when the text nests markup deeper than the parser is built to take:
// more start-tag openers than maxOpeners. The markup targets leave such
// inputs alone (deep nesting has its own limit and tests).
bool TooManyTagOpeners(std::string_view text, std::size_t maxOpeners);

}  // namespace vessaro::fuzz
