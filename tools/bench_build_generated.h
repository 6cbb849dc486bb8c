#pragma once
// bench-build's generated libraries (bench_generated_library.h): the full
// builds and the rebuilds of one library beside fpdoc's full builds.

#include "tools/bench_build_steps.h"
#include "tools/bench_generated_library.h"
#include "tools/bench_table.h"

namespace vessaro::bench {

struct GeneratedBenchOptions {
    int units = 650;
    GeneratedShape shape = GeneratedShape::Independent;
    double fpdocSeconds = 0;  // fpdoc's HTML build, as given; 0 runs it
    double fpdocPeakMegabytes = 0;  // its peak memory, as given with its time
    bool htmlHelp = true;     // the HTML Help build beside fpdoc's .chm
};

// Prints the figures of the library as they come and adds its rows to the
// table. Returns 1 when the project could not be made.
int BenchGeneratedLibrary(const BuildBench& bench, const GeneratedBenchOptions& options, SpeedTable& table);

}  // namespace vessaro::bench
