#pragma once
// The corpus of the parser benchmarks: the Object Pascal files below some
// directories and their line counts, and the Free Pascal units the project
// benchmarks read by default.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/base/ansi_text.h"

namespace vessaro::bench {

inline std::string ReadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The .pas and .pp files below the roots (the extension in any letter case),
// sorted; unreadable directories are passed over.
inline std::vector<std::string> PascalSourceFiles(const std::vector<std::string>& roots) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& root : roots) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string extension = LowerCase(it->path().extension().string());
            if (extension == ".pas" || extension == ".pp") files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The line feeds in the file, plus one when it is not empty.
inline long CountLines(const std::string& fileName) {
    const std::string text = ReadFile(fileName);
    return static_cast<long>(std::count(text.begin(), text.end(), '\n')) + (text.empty() ? 0 : 1);
}

// The Free Pascal sources, and the defines their units are read with.
inline const char* const kFreePascalSources = "/usr/share/fpcsrc/3.2.2";
inline std::vector<std::string> FreePascalDefines() {
    return {"FPC", "UNIX", "LINUX", "CPU64", "CPUX86_64", "ENDIAN_LITTLE"};
}

// The units of the corpus by full, normal name, sorted; with delphiModeOnly
// those that switch to Delphi mode.
inline std::vector<std::string> UnitFiles(const std::vector<std::string>& roots, bool delphiModeOnly) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& found : PascalSourceFiles(roots)) {
        const std::string name = fs::absolute(found).lexically_normal().string();
        if (!delphiModeOnly || LowerCase(ReadFile(name)).find("{$mode delphi}") != std::string::npos)
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The units of the folders named on a benchmark's command line, or without
// any the Delphi-mode units of the Free Pascal sources.
inline std::vector<std::string> UnitFilesOfCommandLine(int argc, char** argv) {
    std::vector<std::string> roots(argv + 1, argv + argc);
    const bool delphiModeOnly = roots.empty();
    if (roots.empty()) roots.push_back(kFreePascalSources);
    return UnitFiles(roots, delphiModeOnly);
}

}  // namespace vessaro::bench
