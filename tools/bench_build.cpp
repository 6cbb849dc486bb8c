// bench-build [--keep] [--runs N] [--units N[,N...]] [--generated-only]
// [--shape chained|independent|component|both|all] [--fpdoc-seconds S]
// [--fpdoc-peak-mb M] [--no-chm]
// [SOURCE_ROOT]: the speed table of the build beside fpdoc 3.2.2.
//
// First the {$mode delphi} units below the root (the Free Pascal sources by
// default; bench_build_corpus.cpp), then for each size given (400 and 650
// units by default) and each shape (all three by default; both is the
// independent and chained ones) a generated library
// (bench_generated_library.h, bench_build_generated.cpp): full builds from a
// cold and a warm cache, the warm one also on one work thread
// (VESSARO_THREADS=1), and the rebuilds with nothing changed and after a
// declaration, a doc comment, a method body, a public method of the base
// class every class inherits and a topic file changed, each beside fpdoc's
// full HTML build of the same units (run once, as it takes long; or taken as
// S seconds, as an earlier run measured it, and its peak memory as M MB);
// then, unless --no-chm, the
// HTML Help build from a cold cache beside fpdoc's .chm, once. Each build is
// run N times (3 by default), in turns, and the best time of the runs that
// succeeded is kept, with that run's peak memory: a busy machine only ever
// slows a run down, and a failed build is reported as failed, never timed.
// Prints the figures as they come, then a table per library (measure, ours,
// fpdoc, ratio, aim, met) to paste into a note. The builds take the
// environment: `VESSARO_THREADS=2 bench-build ...` times them on two work
// threads. Not a test: timings depend on the machine.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bench_build_corpus.h"
#include "tools/bench_build_generated.h"

using namespace vessaro::bench;
namespace fs = std::filesystem;

namespace {

// "400,650" as its numbers; empty when one is not a whole number of at
// least 1.
std::vector<int> UnitCounts(const std::string& text) {
    std::vector<int> counts;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        char* end = nullptr;
        const long count = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || count < 1 || count > 1000000) return {};
        counts.push_back(static_cast<int>(count));
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    bool keep = false;
    bool generatedOnly = false;
    bool htmlHelp = true;
    double fpdocSeconds = 0;
    double fpdocPeakMegabytes = 0;
    int runs = 3;
    std::vector<int> unitCounts = {400, 650};
    std::vector<GeneratedShape> shapes = {GeneratedShape::Independent, GeneratedShape::Component,
                                          GeneratedShape::Chained};
    std::string root = "/usr/share/fpcsrc/3.2.2";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep") {
            keep = true;
        } else if (arg == "--generated-only") {
            generatedOnly = true;
        } else if (arg == "--no-chm") {
            htmlHelp = false;
        } else if (arg == "--fpdoc-seconds") {
            fpdocSeconds = i + 1 < argc ? std::atof(argv[++i]) : 0;
            if (fpdocSeconds <= 0) {
                std::fprintf(stderr, "bench-build: --fpdoc-seconds needs a time in seconds\n");
                return 2;
            }
        } else if (arg == "--fpdoc-peak-mb") {
            fpdocPeakMegabytes = i + 1 < argc ? std::atof(argv[++i]) : 0;
            if (fpdocPeakMegabytes <= 0) {
                std::fprintf(stderr, "bench-build: --fpdoc-peak-mb needs a peak memory in MB\n");
                return 2;
            }
        } else if (arg == "--shape") {
            const std::string shape = i + 1 < argc ? argv[++i] : "";
            if (shape == "chained") {
                shapes = {GeneratedShape::Chained};
            } else if (shape == "independent") {
                shapes = {GeneratedShape::Independent};
            } else if (shape == "component") {
                shapes = {GeneratedShape::Component};
            } else if (shape == "both") {
                shapes = {GeneratedShape::Independent, GeneratedShape::Chained};
            } else if (shape == "all") {
                shapes = {GeneratedShape::Independent, GeneratedShape::Component, GeneratedShape::Chained};
            } else {
                std::fprintf(stderr, "bench-build: --shape needs chained, independent, component, both or all\n");
                return 2;
            }
        } else if (arg == "--units") {
            unitCounts = UnitCounts(i + 1 < argc ? argv[++i] : "");
            if (unitCounts.empty()) {
                std::fprintf(stderr, "bench-build: --units needs numbers of units of at least 1, as 400,650\n");
                return 2;
            }
        } else if (arg == "--runs") {
            runs = i + 1 < argc ? std::atoi(argv[++i]) : 0;
            if (runs < 1) {
                std::fprintf(stderr, "bench-build: --runs needs a number of runs of at least 1\n");
                return 2;
            }
        } else {
            root = arg;
        }
    }
    BuildBench bench;
    bench.runs = runs;
    bench.toolDir = fs::canonical("/proc/self/exe").parent_path();
    bench.tool = (bench.toolDir / "vessaro-tool").string();
    if (!fs::exists(bench.tool)) {
        std::fprintf(stderr, "bench-build: %s not found; build the vessaro-tool target\n", bench.tool.c_str());
        return 1;
    }

    std::string scratchTemplate = (fs::temp_directory_path() / "bench-build-XXXXXX").string();
    if (!mkdtemp(scratchTemplate.data())) {
        std::perror("bench-build: mkdtemp");
        return 1;
    }
    bench.scratch = scratchTemplate;
    bench.env = ScratchEnvironment(bench.scratch);
    std::vector<SpeedTable> tables;
    int status = 0;
    if (!generatedOnly) status = BenchCorpus(bench, root, tables.emplace_back());
    for (const int units : unitCounts)
        for (const GeneratedShape shape : shapes) {
            if (status != 0) break;
            std::fflush(stdout);
            status = BenchGeneratedLibrary(bench, {units, shape, fpdocSeconds, fpdocPeakMegabytes, htmlHelp}, tables.emplace_back());
        }
    for (const SpeedTable& table : tables)
        if (!table.rows.empty()) table.Print();
    if (keep) std::printf("kept %s\n", bench.scratch.string().c_str());
    else fs::remove_all(bench.scratch);
    return status;
}
