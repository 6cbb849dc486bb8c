#pragma once
// What the parts of bench-build share: the programs and folders of a run,
// and the file steps between builds (outputs removed, caches emptied, a
// source changed in place, files counted).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/bench_corpus.h"

namespace vessaro::bench {

struct BuildBench {
    std::string tool;                // vessaro-tool
    std::filesystem::path toolDir;   // its folder, the builds' --appdir
    std::filesystem::path scratch;   // everything the runs write goes below it
    std::vector<std::string> env;    // the runs' environment (ScratchEnvironment)
    int runs = 3;                    // runs of each timed build
};

inline std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else if (c == '"') escaped += "&quot;";
        else escaped += c;
    }
    return escaped;
}

inline long CountFiles(const std::filesystem::path& root, const std::string& extension) {
    long count = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && LowerCase(it->path().extension().string()) == extension) ++count;
    return count;
}

inline std::string LastLines(const std::string& fileName, int count) {
    const std::string text = ReadFile(fileName);
    size_t at = text.size();
    for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// Replaces the first `from` of the file; a file without it ends the
// benchmark, as every later figure would be wrong.
inline void ReplaceInFile(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file.string());
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        std::fprintf(stderr, "bench-build: %s does not hold %s\n", file.string().c_str(), from.c_str());
        std::exit(1);
    }
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

// Removes everything of the project's folder but the files named.
inline void RemoveOutputs(const std::filesystem::path& projectDir, const std::set<std::filesystem::path>& kept) {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(projectDir))
        if (!kept.count(entry.path())) std::filesystem::remove_all(entry.path());
}

// Empties the caches the runs' environment points to.
inline void EmptyCaches(const BuildBench& bench) {
    std::filesystem::remove_all(bench.scratch / "xdg" / "XDG_CACHE_HOME");
    std::filesystem::create_directories(bench.scratch / "xdg" / "XDG_CACHE_HOME");
}

}  // namespace vessaro::bench
