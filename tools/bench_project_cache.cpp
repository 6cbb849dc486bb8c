// bench-project-cache [DIRECTORY ...]: parses every unit below the
// directories as one project through a parsed-unit cache in a scratch
// directory, twice: the first run parses and stores every unit, the second
// takes the unchanged units from the cache. By default the units of the Free
// Pascal sources written in Delphi mode. Prints both runs and the units and
// lines per second of the second. Not a test: timings depend on the machine.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "framework/components/silent_status_reporter.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/directory_units_table_provider.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"
#include "sourceanalysis/units/units_in_project_parser.h"
#include "tools/bench_corpus.h"

using namespace vessaro;
using namespace vessaro::bench;

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    UnitsInProjectCounts counts;
};

Run ParseProject(IVessaroProject* project, IQ4RDelphiUnitsDatabase* cache) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    {
        auto parser = MakeInterface<TQ4R_UnitsInProjectParser>(project, cache);
        run.counts = parser->ParseAllUnits(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
                                           IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

void Print(const char* name, const Run& run) {
    std::printf("%s: %d parsed, %d from the cache, %d failed in %.3f s\n", name, run.counts.Parsed,
                run.counts.FromCache, run.counts.Failed, run.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> files = UnitFilesOfCommandLine(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "bench-project-cache: no units found\n");
        return 1;
    }
    long lines = 0;
    for (const std::string& fileName : files) lines += CountLines(fileName);

    std::string scratch = (fs::temp_directory_path() / "bench-project-cache-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "bench-project-cache: no scratch directory\n");
        return 1;
    }
    int result = 0;
    try {
        TdmCacheTables tables;
        IntfPtr<TqsDatasetProviderList> providers(new TqsDatasetProviderList);
        providers->Register(IntfPtr<IqsDatasetProvider>(new TDirectoryDelphiUnitsTableProvider(tables, scratch)));
        auto cache = MakeInterface<TQ4RDelphiUnitsDatabase>(*providers);
        IntfPtr<IVessaroProject> project(new TqsFileListProject(
            files, {}, FreePascalDefines(), 7));
        const Run first = ParseProject(project.get(), cache.get());
        const Run second = ParseProject(project.get(), cache.get());
        std::printf("%zu files, %ld lines\n", files.size(), lines);
        Print("first run", first);
        Print("second run", second);
        // Over every file handled, those that fail again included.
        std::printf("second run: %.0f units/s, %.0f lines/s\n", static_cast<double>(files.size()) / second.seconds,
                    static_cast<double>(lines) / second.seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-project-cache: %s\n", error.what());
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return result;
}
