#pragma once
// bench-build's Free Pascal part: a project over the {$mode delphi} units
// below a root, built and rebuilt beside fpdoc.

#include <string>

#include "tools/bench_build_steps.h"
#include "tools/bench_table.h"

namespace vessaro::bench {

// Prints the figures as they come and adds the rows to the table. Returns 1
// when there is nothing to build or the project could not be made.
int BenchCorpus(const BuildBench& bench, const std::string& root, SpeedTable& table);

}  // namespace vessaro::bench
