// Runs fuzz targets once over saved inputs, without fuzzing: what CI does so
// that a fixed finding stays fixed.
//
//   fuzz_regression TARGET PATH...   each file, or each file in each directory
//   fuzz_regression --list           the target names
//
// A finding stops the process as under libFuzzer (sanitizer report, abort);
// the file being run is printed first, so the report names it.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

using vessaro::fuzz::kFuzzTargets;
using vessaro::fuzz::TFuzzTarget;

TFuzzTarget FindTarget(std::string_view name) {
    for (const auto& entry : kFuzzTargets)
        if (entry.name == name) return entry.run;
    return nullptr;
}

// The files named, directories replaced by their files in name order.
bool CollectFiles(const std::string& path, std::vector<std::string>& files) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            if (entry.is_regular_file()) found.push_back(entry.path().string());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
        return !error;
    }
    if (std::filesystem::is_regular_file(path, error)) {
        files.push_back(path);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        for (const auto& entry : kFuzzTargets) std::printf("%.*s\n", static_cast<int>(entry.name.size()), entry.name.data());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_regression TARGET PATH... | --list\n");
        return 2;
    }
    const TFuzzTarget target = FindTarget(argv[1]);
    if (!target) {
        std::fprintf(stderr, "fuzz_regression: no target %s\n", argv[1]);
        return 2;
    }
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        if (!CollectFiles(argv[i], files)) {
            std::fprintf(stderr, "fuzz_regression: cannot read %s\n", argv[i]);
            return 2;
        }
    }
    for (const std::string& file : files) {
        std::fprintf(stderr, "%s\n", file.c_str());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs run\n", argv[1], files.size());
    return files.empty() ? 1 : 0;
}
