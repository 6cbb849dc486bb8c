// bench-chm-compile [--runs N] [--units N]: the HTML Help compile of a
// generated library (bench_generated_library.h, 1000 units by default)
// built once with vessaro-tool, then compiled, best of N runs (3 by
// default), in two forms: its pages linking the one stylesheet the build
// writes, and the same pages with that stylesheet copied into each as a
// style block (as the pages were before it was shared). Prints for each
// the whole compile's time (the compiler's input written, chmcmd, the
// directory mended), chmcmd's own time and the help file's size. Not a
// test: timings depend on the machine.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "output/tasks/html_help_compiler.h"
#include "tools/bench_corpus.h"
#include "tools/bench_generated_library.h"
#include "tools/bench_process.h"

using namespace vessaro;
using namespace vessaro::bench;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStylesheet = "vessaro.css";
constexpr const char* kLink = "<link rel=\"stylesheet\" type=\"text/css\" href=\"vessaro.css\">";

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Every occurrence of what replaced by with; how many there were.
int ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
        ++count;
    }
    return count;
}

// The help project below the folder (the HTML Help output's), empty when none.
fs::path FindHelpProject(const fs::path& folder) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".hhp" && it->path().string().find("/LocalCache/") == std::string::npos)
            return it->path();
    return {};
}

// The output folder copied to target with the stylesheet in every page and
// out of the help project; the number of pages changed.
int InlineStylesheet(const fs::path& output, const fs::path& target) {
    fs::copy(output, target, fs::copy_options::recursive);
    const std::string css = ReadFile((target / kStylesheet).string());
    // The pages' line ends are the template's (CR LF).
    const std::string block = "<style type=\"text/css\">\r\n" + css + "\r\n</style>";
    int pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(target)) {
        if (entry.path().extension() != ".htm") continue;
        std::string text = ReadFile(entry.path().string());
        if (ReplaceAll(text, kLink, block) == 0) continue;
        WriteFile(entry.path(), text);
        ++pages;
    }
    fs::remove(target / kStylesheet);
    for (const auto& entry : fs::directory_iterator(target)) {
        if (entry.path().extension() != ".hhp") continue;
        std::string text = ReadFile(entry.path().string());
        ReplaceAll(text, std::string(kStylesheet) + "\r\n", "");
        WriteFile(entry.path(), text);
    }
    return pages;
}

struct Figures {
    double compile = 1e9;
    double compiler = 0;
    std::uintmax_t size = 0;
};

// The compile of the project in folder, best of runs; false with a message
// when one fails.
bool Measure(const fs::path& project, const fs::path& folder, const fs::path& wrapper, const fs::path& times,
             int runs, Figures& figures) {
    const fs::path helpFile = fs::path(project).replace_extension(".chm");
    for (int run = 0; run < runs; ++run) {
        ::sync();
        const auto start = std::chrono::steady_clock::now();
        try {
            CompileHTMLHelp(wrapper.string(), project.string(), helpFile.string(), folder.string());
        } catch (const Exception& e) {
            std::fprintf(stderr, "bench-chm-compile: the compile of %s failed: %s\n", project.c_str(),
                         e.Message().c_str());
            return false;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double begin = 0;
        double end = 0;
        std::ifstream(times) >> begin >> end;
        if (seconds < figures.compile) {
            figures.compile = seconds;
            figures.compiler = end - begin;
        }
        figures.size = fs::file_size(helpFile);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    int units = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--units" && i + 1 < argc) {
            units = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "bench-chm-compile: usage: bench-chm-compile [--runs N] [--units N]\n");
            return 2;
        }
    }
    if (runs < 1 || units < 1) {
        std::fprintf(stderr, "bench-chm-compile: --runs and --units need a number of at least 1\n");
        return 2;
    }
    const fs::path toolDir = fs::canonical("/proc/self/exe").parent_path();
    const std::string tool = (toolDir / "vessaro-tool").string();
    if (!fs::exists(tool)) {
        std::fprintf(stderr, "bench-chm-compile: vessaro-tool not found beside this program\n");
        return 1;
    }
    std::string scratchTemplate = (fs::temp_directory_path() / "bench-chm-compile-XXXXXX").string();
    if (!mkdtemp(scratchTemplate.data())) {
        std::perror("bench-chm-compile: mkdtemp");
        return 1;
    }
    const fs::path scratch(scratchTemplate);
    struct Removed {
        fs::path path;
        ~Removed() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{scratch};

    const GeneratedLibrary library = GenerateLibrary(scratch / "genlib", units);
    const std::vector<std::string> env = ScratchEnvironment(scratch);
    const fs::path projectDir = scratch / "shared";
    fs::create_directories(projectDir);
    const fs::path projectFile = projectDir / "GenLib.Q4RProject";
    const std::string log = (scratch / "vessaro-tool.log").string();
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "bench-chm-compile: %s failed; the end of its log:\n%s\n", what, ReadFile(log).c_str());
        return 1;
    };
    if (Run({tool, "project", "new", "-o", projectFile.string(), "--sources", library.sources.string(), "--format",
             "HTMLHelp", "-D", "FPC"},
            log, env).exitCode != 0)
        return fail("project new");
    // The include folder is searched as a source directory without units.
    std::string text = ReadFile(projectFile.string());
    ReplaceAll(text, "</SourceDirectories>",
               "<SourceDirectory Name=\"Includes\" SourceDir=\"" +
                   library.includes.lexically_relative(projectDir).generic_string() +
                   "\" DocDir=\"UnitDocs/Includes\"></SourceDirectory></SourceDirectories>");
    WriteFile(projectFile, text);
    if (Run({tool, "build", "run", "--appdir", toolDir.string(), projectFile.string()}, log, env).exitCode != 0)
        return fail("the build");
    const fs::path shared = FindHelpProject(projectDir);
    if (shared.empty() || !fs::exists(shared.parent_path() / kStylesheet)) {
        std::fprintf(stderr, "bench-chm-compile: the build wrote no help project with the stylesheet %s\n",
                     kStylesheet);
        return 1;
    }
    const fs::path inlinedFolder = scratch / "inlined";
    const int pages = InlineStylesheet(shared.parent_path(), inlinedFolder);
    const fs::path inlined = inlinedFolder / shared.filename();

    const fs::path times = scratch / "chmcmd.seconds";
    const fs::path wrapper = scratch / "timed-chmcmd";
    WriteFile(wrapper, std::string("#!/bin/sh\nstart=$(date +%s.%N)\n") + kDefaultHTMLHelpCompiler +
                           " \"$@\"\ncode=$?\nend=$(date +%s.%N)\necho \"$start $end\" > '" + times.string() +
                           "'\nexit $code\n");
    fs::permissions(wrapper, fs::perms::owner_all);

    std::printf("%d units, %d container pages, best of %d compiles\n", units, pages, runs);
    std::printf("%-22s %10s %10s %12s\n", "stylesheet", "compile", "chmcmd", "help file");
    Figures figures[2];
    const struct {
        const char* name;
        fs::path project;
        fs::path folder;
    } forms[] = {{"shared (linked)", shared, projectDir}, {"inlined in each page", inlined, inlinedFolder}};
    for (int f = 0; f < 2; ++f) {
        if (!Measure(forms[f].project, forms[f].folder, wrapper, times, runs, figures[f])) return 1;
        std::printf("%-22s %9.2fs %9.2fs %9.2f MB\n", forms[f].name, figures[f].compile, figures[f].compiler,
                    figures[f].size / 1e6);
        std::fflush(stdout);
    }
    std::printf("inlined / shared: compile %.2fx, chmcmd %.2fx, size %.2fx\n", figures[1].compile / figures[0].compile,
                figures[1].compiler / figures[0].compiler,
                static_cast<double>(figures[1].size) / static_cast<double>(figures[0].size));
    return 0;
}
