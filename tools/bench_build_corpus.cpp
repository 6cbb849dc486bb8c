// bench-build's Free Pascal part: the {$mode delphi} units below a root
// (the Free Pascal sources by default) built to plain HTML through a
// generated project, cold, again with nothing changed, and after a doc
// comment and a declaration of one unit changed, beside fpdoc's HTML build
// of the same units. Units the build cannot read are found by builds before
// the timed ones and left out.

#include "tools/bench_build_corpus.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

namespace vessaro::bench {
namespace fs = std::filesystem;

namespace {

// A unit (not a program or an include file) compiled in Delphi mode.
bool IsDelphiModeUnit(const std::string& fileName) {
    static const std::regex mode(R"(\{\$mode\s+delphi\s*\})", std::regex::icase);
    static const std::regex unit(R"((^|\n)\s*unit\s)", std::regex::icase);
    const std::string text = ReadFile(fileName);
    return std::regex_search(text, mode) && std::regex_search(text, unit);
}

// Directories left out, with the reason the output gives.
struct LeftOut {
    const char* directory;
    const char* reason;
};
constexpr LeftOut kLeftOut[] = {
    {"/packages/cocoaint/", "Objective-C class bindings, not Delphi syntax"},
    {"/rtl/java/", "Java class bindings, which neither tool reads"},
    {"/rtl/android/jvm/", "Java class bindings, which neither tool reads"},
    {"/packages/httpd24/",
     "doc comments put <pre> where help source allows none, so the build reports two errors and a build with errors "
     "is never taken as up to date"},
};

const LeftOut* LeftOutFor(const std::string& fileName) {
    for (const LeftOut& entry : kLeftOut)
        if (fileName.find(entry.directory) != std::string::npos) return &entry;
    return nullptr;
}


// The project's source directories: one for each directory of units, each
// with a doc directory of its own.
std::string SourceDirectories(const std::map<std::string, std::vector<std::string>>& unitsByDirectory,
                              const fs::path& projectDir) {
    std::ostringstream xml;
    xml << "<SourceDirectories>\n";
    int n = 0;
    for (const auto& [directory, files] : unitsByDirectory) {
        const std::string relative = fs::path(directory).lexically_relative(projectDir).generic_string();
        ++n;
        xml << "         <SourceDirectory Name=\"D" << n << "\" SourceDir=\"" << XmlEscaped(relative)
            << "\" DocDir=\"UnitDocs/D" << n << "\">\n";
        for (const std::string& file : files) xml << "            <File>" << XmlEscaped(file) << "</File>\n";
        xml << "         </SourceDirectory>\n";
    }
    xml << "      </SourceDirectories>";
    return xml.str();
}


// The units of the list that the errors of a build's log name: by their
// file, or by their topic file (named after the unit); for a unit found
// along the search path, the units that name it. Adds "file: error" to said
// for each error.
std::vector<std::string> UnitsNamedByErrors(const std::string& log, const std::vector<std::string>& unitFiles,
                                            std::vector<std::string>& said) {
    std::map<std::string, std::string> byStem;
    for (const std::string& file : unitFiles) byStem.emplace(LowerCase(fs::path(file).stem().string()), file);
    std::vector<std::string> named;
    const auto name = [&](const std::string& file) {
        if (std::find(named.begin(), named.end(), file) == named.end()) named.push_back(file);
    };
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("error: ")) continue;
        const std::string text = line.substr(7);
        const std::string stem = LowerCase(fs::path(text.substr(0, text.find(':'))).stem().string());
        if (const auto unit = byStem.find(stem); unit != byStem.end()) {
            name(unit->second);
            said.push_back(text);
            continue;
        }
        const std::regex word("\\b" + std::regex_replace(stem, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                              "\\b", std::regex::icase);
        std::string users;
        for (const std::string& file : unitFiles)
            if (std::regex_search(ReadFile(file), word)) {
                name(file);
                users += (users.empty() ? " (used by " : ", ") + fs::path(file).filename().string();
            }
        if (!users.empty()) said.push_back(text + users + ")");
    }
    return named;
}


// A unit of the corpus the rebuilds change: the first declaring a class
// whose folder includes nothing from another folder, so that a copy of the
// folder builds as the folder does. Empty when there is none.
std::string UnitToChange(const std::vector<std::string>& unitFiles) {
    static const std::regex classLine(R"(\n  T\w+ = class\()");
    static const std::regex includeUp(R"(\{\$(i|include) +\.\.)", std::regex::icase);
    for (const std::string& file : unitFiles) {
        const std::string text = ReadFile(file);
        if (!std::regex_search(text, classLine) || text.find("\nimplementation") == std::string::npos) continue;
        bool includesUp = false;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(file).parent_path()))
            if (entry.is_regular_file() && std::regex_search(ReadFile(entry.path().string()), includeUp))
                includesUp = true;
        if (!includesUp) return file;
    }
    return {};
}

}  // namespace

// The Free Pascal units below the root built to plain HTML, cold, again
// with nothing changed, and after a doc comment and a declaration of one unit
// changed (its folder copied into the scratch folder), beside fpdoc. Returns 1 when there is nothing to
// build or the project could not be made.
int BenchCorpus(const BuildBench& bench, const std::string& root, SpeedTable& table) {
    const fs::path& scratch = bench.scratch;
    const std::vector<std::string>& env = bench.env;
    // The units, one of each name (the first in path order): the HTML
    // pages are named after the units.
    std::map<std::string, std::vector<std::string>> unitsByDirectory;
    std::vector<std::string> unitFiles;
    std::set<std::string> names;
    int sameName = 0;
    std::map<const LeftOut*, int> leftOut;
    for (const std::string& file : PascalSourceFiles({root})) {
        if (!IsDelphiModeUnit(file)) continue;
        if (const LeftOut* entry = LeftOutFor(file)) {
            ++leftOut[entry];
            continue;
        }
        const fs::path path(file);
        if (!names.insert(LowerCase(path.stem().string())).second) {
            ++sameName;
            continue;
        }
        unitsByDirectory[path.parent_path().string()].push_back(path.filename().string());
        unitFiles.push_back(file);
    }
    if (unitFiles.empty()) {
        std::fprintf(stderr, "bench-build: no {$mode delphi} units below %s\n", root.c_str());
        return 1;
    }
    long lines = 0;
    for (const std::string& file : unitFiles) lines += CountLines(file);
    std::printf("%zu {$mode delphi} units in %zu directories, %ld lines, below %s\n", unitFiles.size(),
                unitsByDirectory.size(), lines, root.c_str());
    std::printf("a subset: left out %d units of a name already taken", sameName);
    for (const auto& [entry, count] : leftOut) std::printf(", %d in %s (%s)", count, entry->directory, entry->reason);
    std::printf("\n");

    // The folder of the unit the rebuilds change is built from a copy.
    const std::string changing = UnitToChange(unitFiles);
    std::string changedUnit;
    if (!changing.empty()) {
        const fs::path original = fs::path(changing).parent_path();
        const fs::path copy = scratch / "changed-folder";
        fs::copy(original, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        unitsByDirectory[copy.string()] = std::move(unitsByDirectory[original.string()]);
        unitsByDirectory.erase(original.string());
        changedUnit = (copy / fs::path(changing).filename()).string();
    }

    const fs::path projectDir = scratch / "project";
    const std::string projectFile = (projectDir / "FpcDelphi.Q4RProject").string();
    const std::string toolLog = (scratch / "vessaro-tool.log").string();

    // The project: made by the tool over the first directory, then given
    // every directory of units.
    std::vector<std::string> newArgs = {bench.tool, "project", "new", "-o", projectFile, "--sources",
                                        unitsByDirectory.begin()->first, "--format", "PlainHTML"};
    for (const char* symbol : {"FPC", "UNIX", "LINUX", "CPU64", "CPUX86_64", "ENDIAN_LITTLE"})
        newArgs.insert(newArgs.end(), {"-D", symbol});
    if (Run(newArgs, toolLog, env).exitCode != 0) {
        std::fprintf(stderr, "bench-build: project new failed:\n%s", ReadFile(toolLog).c_str());
        return 1;
    }
    std::string xml = ReadFile(projectFile);
    const size_t from = xml.find("<SourceDirectories>");
    const size_t to = xml.find("</SourceDirectories>");
    if (from == std::string::npos || to == std::string::npos) {
        std::fprintf(stderr, "bench-build: no source directories in %s\n", projectFile.c_str());
        return 1;
    }
    const std::string before = xml.substr(0, from);
    const std::string after = xml.substr(to + std::string("</SourceDirectories>").size());
    const auto writeProject = [&] {
        std::ofstream(projectFile, std::ios::binary) << before << SourceDirectories(unitsByDirectory, projectDir)
                                                     << after;
    };
    writeProject();

    const std::vector<std::string> buildArgs = {bench.tool, "build", "run", "--appdir", bench.toolDir.string(),
                                                projectFile};
    // The project file and the topic file `project new` wrote are the
    // author's; everything else a build writes goes before a cold run.
    const std::set<fs::path> kept = {fs::path(projectFile), fs::path(projectFile).replace_extension(".topics")};

    // A unit the build cannot read, or whose topic file does not parse,
    // makes every build exit 1, and a failed build is not timed: builds
    // before the timed ones find them, and they are left out.
    std::vector<std::string> notBuilt;
    for (int probe = 0; probe < 4; ++probe) {
        EmptyCaches(bench);
        RemoveOutputs(projectDir, kept);
        const std::string probeLog = (scratch / "probe.log").string();
        fs::remove(probeLog);
        if (Run(buildArgs, probeLog, env).exitCode == 0) break;
        const std::vector<std::string> failing = UnitsNamedByErrors(ReadFile(probeLog), unitFiles, notBuilt);
        if (failing.empty()) break;  // failing otherwise: the timed builds say so
        for (const std::string& file : failing) {
            std::vector<std::string>& files = unitsByDirectory[fs::path(file).parent_path().string()];
            std::erase(files, fs::path(file).filename().string());
            if (files.empty()) unitsByDirectory.erase(fs::path(file).parent_path().string());
            std::erase(unitFiles, file);
        }
        writeProject();
    }
    if (!notBuilt.empty()) {
        std::printf("left out the units the build cannot read (or that use one):\n");
        for (const std::string& error : notBuilt) std::printf("  %s\n", error.c_str());
    }
    // fpdoc over the same units, each in Delphi mode with its directory for
    // include files and the same defines.
    const fs::path fpdocOut = scratch / "fpdoc";
    const std::string fpdocLog = (scratch / "fpdoc.log").string();
    std::vector<std::string> fpdocArgs = {"fpdoc", "--package=fpcdelphi", "--format=html",
                                          "--output=" + fpdocOut.string()};
    for (const std::string& file : unitFiles)
        fpdocArgs.push_back("--input=" + file + " -Mdelphi -Fi" + fs::path(file).parent_path().string() +
                            " -dUNIX -dLINUX -dCPU64 -dCPUX86_64 -dENDIAN_LITTLE");

    Best bestFull, bestAgain, bestComment, bestDeclaration, bestFpdoc;
    if (!changedUnit.empty()) {
        // A doc comment of its own above the unit's first class.
        std::string text = ReadFile(changedUnit);
        std::smatch found;
        std::regex_search(text, found, std::regex(R"(\n  T\w+ = class\()"));
        text.insert(static_cast<size_t>(found.position(0)) + 1, "  //: A class the benchmark notes, take 0.\n");
        std::ofstream(changedUnit, std::ios::binary) << text;
    }
    for (int run = 0; run < bench.runs; ++run) {
        // Cold: no caches, no output, no build record.
        EmptyCaches(bench);
        RemoveOutputs(projectDir, kept);
        const Process full = Run(buildArgs, toolLog, env);
        bestFull.Offer(full, CountFiles(projectDir, ".html") + CountFiles(projectDir, ".htm"));
        bestAgain.Offer(Run(buildArgs, toolLog, env), 0);
        if (!changedUnit.empty()) {
            const std::string take = std::to_string(run + 1);
            ReplaceInFile(changedUnit, "notes, take " + std::to_string(run) + ".", "notes, take " + take + ".");
            bestComment.Offer(Run(buildArgs, toolLog, env), 0);
            ReplaceInFile(changedUnit, "\nimplementation", "\nprocedure BenchExtra" + take + ";\n\nimplementation");
            bestDeclaration.Offer(Run(buildArgs, toolLog, env), 0);
        }
        fs::remove_all(fpdocOut);
        fs::create_directories(fpdocOut);
        const Process fpdoc = Run(fpdocArgs, fpdocLog, env);
        bestFpdoc.Offer(fpdoc, CountFiles(fpdocOut, ".html"));
        if (fpdoc.exitCode < 0) break;  // not installed
    }
    if (bestFull.failures + bestAgain.failures + bestComment.failures + bestDeclaration.failures > 0)
        std::printf("note: a build run failed; the end of its log:\n%s", LastLines(toolLog, 25).c_str());

    const bool withFpdoc = bestFpdoc.Succeeded();
    const auto line = [&](const std::string& what, const Best& best) {
        std::printf("%-36s %s", (what + ":").c_str(), best.TextWithPeak().c_str());
        if (withFpdoc && best.Succeeded())
            std::printf(", %6.1fx faster than fpdoc", bestFpdoc.process.seconds / best.process.seconds);
        std::printf("\n");
    };
    std::printf("best of the runs that succeeded of %d each (peak memory of that run)\n", bench.runs);
    line("full build (cold cache)", bestFull);
    if (bestFull.Succeeded()) std::printf("  %ld HTML files\n", bestFull.pages);
    line("rebuild (nothing changed)", bestAgain);
    if (!changedUnit.empty()) {
        std::printf("changed unit: %s (its folder copied)\n", fs::path(changing).filename().string().c_str());
        line("rebuild (one doc comment changed)", bestComment);
        line("rebuild (one declaration added)", bestDeclaration);
    }
    if (bestFpdoc.runs == 0 || bestFpdoc.failedExit < 0)
        std::printf("fpdoc: not run (is it installed?)\n");
    else
        std::printf("%-36s %s, %ld HTML files\n", "fpdoc:", bestFpdoc.TextWithPeak().c_str(), bestFpdoc.pages);

    char title[160];
    std::snprintf(title, sizeof title, "Free Pascal sources, %zu {$mode delphi} units below %s (%ld pages):",
                  unitFiles.size(), root.c_str(), bestFull.pages);
    table.title = title;
    table.Faster("full build, cold cache (fpdoc: HTML)", bestFull, bestFpdoc, 10);
    table.Faster("rebuild, nothing changed", bestAgain, bestFpdoc, 50);
    if (!changedUnit.empty()) {
        table.Faster("rebuild, one doc comment changed", bestComment, bestFpdoc, 50);
        table.Faster("rebuild, one declaration added", bestDeclaration, bestFpdoc, 50);
    }
    table.Memory("peak memory, full build (cold cache)", bestFull, bestFpdoc, 2);
    return 0;
}

}  // namespace vessaro::bench
