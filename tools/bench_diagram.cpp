// bench-diagram [DIRECTORY ...]: writes the run-time database of the units
// bench-project-cache reads (by default the Free Pascal sources written in
// Delphi mode) into a scratch directory and opens it as the browser does.
// Prints the time to build the class and interface hierarchies and the time
// to lay out the largest class diagram top-down and left to right, each the
// best of several runs. Not a test: timings depend on the machine.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/diagram_building.h"
#include "browser/diagrams/tree_layout.h"
#include "browser/vessaro_browser.h"
#include "foundation/base/errors.h"
#include "foundation/base/fixed_text_metrics.h"
#include "foundation/base/string_list.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "framework/components/silent_status_reporter.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/directory_units_table_provider.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_builder.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"
#include "sourceanalysis/units/project_units.h"
#include "tools/bench_corpus.h"

using namespace vessaro;
using namespace vessaro::bench;

namespace {

namespace fs = std::filesystem;

// Measures how fast the browser's class diagrams come up on a real corpus. The sources are parsed
// and their symbol table written once to a database in a new scratch directory; the browser then
// connects to that file, and its table feeds the hierarchy building and the layout of the biggest
// tree. Each later step works on what the one before it left behind, so the order is fixed.
// Parsing and writing are timed a single time, while the browser steps are repeated and their
// fastest run kept.
constexpr int kRuns = 5;

// The work is run kRuns times on the same captured objects, so it must be repeatable, and what its
// last run left is what the caller goes on with.
template <class Work>
double BestSeconds(Work work) {
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The first run sets best whatever it took, so the starting 0 can't win. Runs of 0.30,
        // 0.25 and 0.28 s give 0.25.
        if (run == 0 || seconds < best) best = seconds;
    }
    return best;
}

// Parses the files as one project through a cache in the scratch directory
// and writes the symbol table of its units into the file; the number of
// units written.
int WriteRunTimeDatabase(const std::vector<std::string>& files, const std::string& scratch,
                         const std::string& fileName) {
    // Declared before the provider list and the cache, so it is destroyed after them.
    TdmCacheTables tables;
    IntfPtr<TqsDatasetProviderList> providers(new TqsDatasetProviderList);
    providers->Register(IntfPtr<IqsDatasetProvider>(new TDirectoryDelphiUnitsTableProvider(tables, scratch)));
    auto cache = MakeInterface<TQ4RDelphiUnitsDatabase>(*providers);
    IntfPtr<IVessaroProject> project(new TqsFileListProject(files, {}, FreePascalDefines(), 7));
    const TqsProjectUnits units = ParseProjectUnits(project.get(), *cache,
                                                    IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
                                                    IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    // Only files for which the parsed structure finds a unit are named to the builder, so the
    // units written can be fewer than the files given.
    TStringList unitNames;
    for (const std::string& file : files)
        if (units.Structure->FindUnitByFileName(file)) unitNames.Add(file);
    IntfPtr<IQ4RIncludeCalculator> memberFilter(new TQ4RIncludeCalculator_IncludeEverything);
    return BuildRunTimeDatabase(true, fileName, unitNames, units.Structure.get(), nullptr, {}, memberFilter.get(),
                                false)
        ->UnitCount();
}

// Walks the tree with its own stack, so a deep hierarchy costs no call depth. The root counts too:
// a root with two children, one of which has a child, gives 4.
int CountNodes(const TqsTreeNode& root) {
    int count = 0;
    std::vector<const TqsTreeNode*> pending{&root};
    while (!pending.empty()) {
        const TqsTreeNode* node = pending.back();
        pending.pop_back();
        ++count;
        for (int i = 0; i < node->ChildCount(); ++i) pending.push_back(node->GetChild(i));
    }
    return count;
}

// The root of the forest whose tree has the most nodes, and that count.
std::pair<std::string, int> LargestTree(const TL1TreeStructureBuilder& forest) {
    // Stays an empty name and 0 when the forest has no roots; of trees equal in size the first is
    // kept, as only a larger count replaces it.
    std::pair<std::string, int> largest{"", 0};
    for (int i = 0; i < forest.Roots().Count(); ++i) {
        const int count = CountNodes(*static_cast<const TqsTreeNode*>(forest.Roots().Objects(i)));
        if (count > largest.second) largest = {forest.Roots()[i], count};
    }
    return largest;
}

void Bench(const std::string& fileName) {
    TqsVessaroBrowser browser;
    const double opening = BestSeconds([&] { browser.Connect(fileName); });
    // Taken after the last timed Connect, so the table is the one of the connection that remains.
    const TL1OPascalSymbolTable& table = *browser.GetSymbolTable();
    std::printf("%d classes, %d interfaces\n", table.ClassCount(), table.InterfaceCount());
    std::printf("opening (hierarchies included): %.3f s\n", opening);

    TL1Q4RBrowser_DiagramBuilding building;
    const double hierarchies = BestSeconds([&] { building.BuildHierarchies(table); });
    std::printf("building the hierarchies: %.3f s\n", hierarchies);

    const auto [name, nodes] = LargestTree(building.ClassForest());
    std::printf("largest class diagram: %s, %d nodes\n", name.c_str(), nodes);
    for (const bool horizontal : {false, true}) {
        // A new diagram for each direction, so the left to right layout doesn't start from
        // top-down positions. The subtree is cut before the clock starts, which keeps the cutting
        // out of the layout figure.
        TqsTreeDiagram diagram;
        building.ClassForest().BuildSubTreeFor(*diagram.Root(), name);
        diagram.Horizontal = horizontal;
        const TFixedTextMetrics metrics;
        const double layout = BestSeconds([&] { LayoutTreeDiagram(*diagram.Root(), horizontal, metrics); });
        // Cuts and lays out afresh in each run and drops the result; the bounds printed below are
        // those of the diagram laid out above.
        const double whole = BestSeconds([&] { building.GetClassDiagram(name, horizontal); });
        const TRect bounds = diagram.GetBounds();
        std::printf("%s: layout %.3f s, cut and laid out %.3f s, bounds %d,%d,%d,%d\n",
                    horizontal ? "left to right" : "top-down", layout, whole, bounds.Left, bounds.Top, bounds.Right,
                    bounds.Bottom);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> files = UnitFilesOfCommandLine(argc, argv);
    // Checked before the scratch directory is made, so there is nothing to remove on this return.
    if (files.empty()) {
        std::fprintf(stderr, "bench-diagram: no units found\n");
        return 1;
    }
    // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
    // the real path.
    std::string scratch = (fs::temp_directory_path() / "bench-diagram-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "bench-diagram: no scratch directory\n");
        return 1;
    }
    int result = 0;
    try {
        const std::string fileName = (fs::path(scratch) / "bench.Q4R").string();
        const std::string cacheDirectory = (fs::path(scratch) / "cache").string();
        // The directory is new on every start, so the parse below finds no units cached by an
        // earlier one.
        fs::create_directories(cacheDirectory);
        const auto start = std::chrono::steady_clock::now();
        const int units = WriteRunTimeDatabase(files, cacheDirectory, fileName);
        std::printf("%zu files, %d units written in %.1f s\n", files.size(), units,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Bench(fileName);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-diagram: %s\n", error.what());
        result = 1;
    }
    // Reached after success and after a caught exception alike. Bench has returned by then and its
    // browser is destroyed, and with the error code a failed removal neither throws nor changes
    // the exit code.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return result;
}
