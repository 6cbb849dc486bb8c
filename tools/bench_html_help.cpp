// bench-html-help [--runs N] [UNITS ...]: for each count of units (400,
// 1000 and 2000 by default) generates a library of that many units in one
// folder, makes a project with a plain HTML and an HTML Help output
// (vessaro-tool project new, beside this program), parses it once, and then
// times, best of N runs (3 by default), the build of each output alone with
// the parse cache warm: the plain HTML output, and the HTML Help output
// without the time its compiler (chmcmd, run through a wrapper that times
// it) takes. Prints both, their ratio, and the HTML Help preparation's time
// per thousand pages, which stays flat while the time grows linearly with
// the pages. Not a test: timings depend on the machine.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/bench_corpus.h"
#include "tools/bench_process.h"

using namespace vessaro::bench;
namespace fs = std::filesystem;

namespace {

// One unit: a documented class with methods and properties, a routine, a
// constant of its own and one every unit declares (an ignored duplicate
// topic, as real libraries have).
std::string UnitText(int n) {
    const std::string k = std::to_string(n);
    return "unit Unit" + k + ";\n\ninterface\n\nconst\n  {** The unit's own constant " + k + ". }\n  Own" + k +
           " = " + k + ";\n  {** A constant every unit declares. }\n  Common = " + k +
           ";\n\ntype\n  {** The class of unit " + k + ", with some words to show. }\n  TClass" + k +
           " = class\n  private\n    FValue: Integer;\n    FName: string;\n  public\n"
           "    {** Draws it. }\n    procedure Draw;\n    {** Clears it. }\n    procedure Clear;\n"
           "    {** Counts it. }\n    function Count: Integer;\n"
           "    {** The value. }\n    property Value: Integer read FValue write FValue;\n"
           "    {** The name. }\n    property Name: string read FName write FName;\n  end;\n\n"
           "{** The routine of unit " + k + ". }\nfunction Routine" + k + "(A: Integer): Integer;\n\n"
           "implementation\n\nprocedure TClass" + k + ".Draw;\nbegin\nend;\n\nprocedure TClass" + k +
           ".Clear;\nbegin\nend;\n\nfunction TClass" + k + ".Count: Integer;\nbegin\n  Result := 0;\nend;\n\n"
           "function Routine" + k + "(A: Integer): Integer;\nbegin\n  Result := A;\nend;\n\nend.\n";
}

long CountFiles(const fs::path& root, const std::string& extension) {
    long count = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == extension) ++count;
    return count;
}

struct Figures {
    long pages = 0;
    double plain = 0;
    double preparation = 0;
    double compiler = 0;
};

// The library of that many units built to each output; false with a message
// when a step fails.
bool Measure(int units, int runs, const fs::path& toolDir, Figures& figures) {
    const std::string tool = (toolDir / "vessaro-tool").string();
    std::string scratchTemplate = (fs::temp_directory_path() / "bench-html-help-XXXXXX").string();
    if (!mkdtemp(scratchTemplate.data())) {
        std::perror("bench-html-help: mkdtemp");
        return false;
    }
    const fs::path scratch(scratchTemplate);
    struct Removed {
        fs::path path;
        ~Removed() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{scratch};
    const fs::path sources = scratch / "src";
    fs::create_directories(sources);
    for (int n = 1; n <= units; ++n)
        std::ofstream(sources / ("Unit" + std::to_string(n) + ".pas"), std::ios::binary) << UnitText(n);

    const std::vector<std::string> env = ScratchEnvironment(scratch);
    const std::string log = (scratch / "vessaro-tool.log").string();
    const fs::path projectDir = scratch / "project";
    const std::string project = (projectDir / "Generated.Q4RProject").string();
    const fs::path compilerTime = scratch / "chmcmd.seconds";
    const fs::path compiler = scratch / "timed-chmcmd";
    std::ofstream(compiler) << "#!/bin/sh\nstart=$(date +%s.%N)\nchmcmd \"$@\"\ncode=$?\nend=$(date +%s.%N)\n"
                               "echo \"$start $end\" > '" + compilerTime.string() + "'\nexit $code\n";
    fs::permissions(compiler, fs::perms::owner_all);
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "bench-html-help: %s failed; the end of its log:\n%s\n", what, ReadFile(log).c_str());
        return false;
    };
    if (Run({tool, "project", "new", "-o", project, "--sources", sources.string(), "--format", "PlainHTML", "--format",
             "HTMLHelp"},
            log, env).exitCode != 0)
        return fail("project new");
    if (Run({tool, "settings", "set", "MSHTMLHelpCompilerFilename", compiler.string()}, log, env).exitCode != 0)
        return fail("settings set");
    const std::string record = (projectDir / "LocalCache" / "BuildRecord.txt").string();
    const auto build = [&](const char* output) {
        fs::remove(record);
        return Run({tool, "build", "run", "--appdir", toolDir.string(), project, "--output", output}, log, env);
    };
    // The parse cache warmed once; the outputs then differ only in their own steps.
    if (build("PlainHTML").exitCode != 0) return fail("the first build");
    figures.plain = figures.preparation = 1e9;
    for (int run = 0; run < runs; ++run) {
        const Process plain = build("PlainHTML");
        if (plain.exitCode != 0) return fail("the plain HTML build");
        const Process help = build("HTMLHelp");
        if (help.exitCode != 0) return fail("the HTML Help build");
        double start = 0;
        double end = 0;
        std::ifstream(compilerTime) >> start >> end;
        figures.plain = std::min(figures.plain, plain.seconds);
        if (help.seconds - (end - start) < figures.preparation) {
            figures.preparation = help.seconds - (end - start);
            figures.compiler = end - start;
        }
    }
    figures.pages = CountFiles(projectDir / "PlainHTML", ".htm");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            counts.push_back(std::atoi(arg.c_str()));
            if (counts.back() < 1) {
                std::fprintf(stderr, "bench-html-help: usage: bench-html-help [--runs N] [UNITS ...]\n");
                return 2;
            }
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "bench-html-help: --runs needs a number of runs of at least 1\n");
        return 2;
    }
    if (counts.empty()) counts = {400, 1000, 2000};
    const fs::path toolDir = fs::canonical("/proc/self/exe").parent_path();
    if (!fs::exists(toolDir / "vessaro-tool")) {
        std::fprintf(stderr, "bench-html-help: vessaro-tool not found beside this program\n");
        return 1;
    }
    std::printf("%6s %7s %11s %18s %9s %7s %18s\n", "units", "pages", "plain HTML", "HTML Help w/o chmcmd", "chmcmd",
                "ratio", "prep. s/1000 pages");
    for (const int units : counts) {
        Figures figures;
        if (!Measure(units, runs, toolDir, figures)) return 1;
        std::printf("%6d %7ld %10.2fs %19.2fs %8.2fs %7.2f %18.3f\n", units, figures.pages, figures.plain,
                    figures.preparation, figures.compiler, figures.preparation / figures.plain,
                    figures.preparation / (figures.pages / 1000.0));
        std::fflush(stdout);
    }
    return 0;
}
