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
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ansi_text.h"
#include "foundation/errors.h"
#include "foundation/line_and_col_calculator.h"
#include "framework/status_reporter.h"
#include "sourceanalysis/cache_table_providers.h"
#include "sourceanalysis/delphi_units_database.h"
#include "sourceanalysis/file_list_project.h"
#include "sourceanalysis/units_in_project_parser.h"

using namespace vessaro;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The .pas and .pp files below the roots; with delphiModeOnly those that
// switch to Delphi mode.
std::vector<std::string> UnitFiles(const std::vector<std::string>& roots, bool delphiModeOnly) {
    std::vector<std::string> files;
    for (const std::string& root : roots) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string extension = LowerCase(it->path().extension().string());
            if (extension != ".pas" && extension != ".pp") continue;
            const std::string name = fs::absolute(it->path()).lexically_normal().string();
            if (!delphiModeOnly || LowerCase(ReadFile(name)).find("{$mode delphi}") != std::string::npos)
                files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

long CountLines(const std::string& fileName) {
    const std::string text = ReadFile(fileName);
    return static_cast<long>(std::count(text.begin(), text.end(), '\n')) + (text.empty() ? 0 : 1);
}

class ScratchCacheTableProvider : public TqsDelphiUnitsTableProvider {
public:
    ScratchCacheTableProvider(TdmCacheTables& tables, std::string directory)
        : TqsDelphiUnitsTableProvider(tables), directory_(std::move(directory)) {}
    std::string GetDirectory() override { return directory_; }

private:
    std::string directory_;
};

class QuietStatusReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int position) override { position_ = position; }
    int GetPosition() override { return position_; }
    void SetMax(int) override {}
    int GetMax() override { return 0; }
    void SetStatusText(const std::string&) override {}
    std::string GetStatusText() override { return {}; }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override { ++position_; }

private:
    int position_ = 0;
};

struct Run {
    double seconds = 0;
    TqsUnitsInProjectCounts counts;
};

Run ParseProject(IVessaroProject* project, IQ4RDelphiUnitsDatabase* cache) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    {
        IntfPtr<TQ4R_UnitsInProjectParser> parser(new TQ4R_UnitsInProjectParser(project, cache));
        run.counts = parser->ParseAllUnits(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
                                           IntfPtr<IQ4XStatusReporter>(new QuietStatusReporter));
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
    std::vector<std::string> roots(argv + 1, argv + argc);
    const bool delphiModeOnly = roots.empty();
    if (roots.empty()) roots.push_back("/usr/share/fpcsrc/3.2.2");
    const std::vector<std::string> files = UnitFiles(roots, delphiModeOnly);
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
        providers->Register(IntfPtr<IqsDatasetProvider>(new ScratchCacheTableProvider(tables, scratch)));
        IntfPtr<TQ4RDelphiUnitsDatabase> cache(new TQ4RDelphiUnitsDatabase(*providers));
        IntfPtr<IVessaroProject> project(new TqsFileListProject(
            files, {}, {"FPC", "UNIX", "LINUX", "CPU64", "CPUX86_64", "ENDIAN_LITTLE"}, 7));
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
