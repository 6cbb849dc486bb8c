#pragma once
// The page of a topic inside a compiled HTML Help file: the HTML Help output
// keeps no pages beside its help file (the compiler's input is removed after
// the compile), so a jump reads the one page out of the file with chmls
// (Debian package fp-utils).

#include <string>

namespace vessaro {

// The program that reads pages out of a compiled help file.
inline constexpr const char* kHelpFileReader = "chmls";

// What reading a page out of a help file gave: the file written, or why
// there is none.
struct THelpFilePage {
    std::string file;
    std::string problem;
};

// Extracts the page "/<id>.htm" of helpFile to <folder>/<id>.htm (the
// folder made when missing, an earlier copy removed first), running
// kHelpFileReader from an argument vector and waiting for it. id must be a
// safe topic id (IsSafeTopicId).
THelpFilePage ExtractHelpFilePage(const std::string& helpFile, const std::string& id, const std::string& folder);

}  // namespace vessaro
