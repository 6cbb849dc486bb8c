// bench-build [--keep] [--runs N] [--units N] [--generated-only]
// [--shape chained|independent|both] [--fpdoc-seconds S] [SOURCE_ROOT]:
// builds the {$mode delphi} units below the root (the Free Pascal sources by
// default) to plain HTML through a generated project with vessaro-tool
// (beside this program), from a cold cache and again with nothing changed,
// then times fpdoc writing HTML for the same units; units the build cannot
// read are found by builds before the timed ones and left out. Then a
// generated library of N units (650 by default) of each shape in one
// folder, with its include files in another: the full build from a cold and
// from a warm cache, and the rebuild with nothing changed and after a
// declaration, a doc comment, a function body and a topic file changed,
// each beside fpdoc's full build of the same units (run once: it takes
// minutes; or taken as S seconds, as an earlier run measured it). Each
// build is run N times (3 by default), in turns, and the best time of the
// runs that succeeded is kept: a busy machine only ever slows a run down,
// and a failed build is reported as failed, never timed. Prints the times
// and their ratios to fpdoc's. Not a test: timings depend on the machine.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/bench_corpus.h"
#include "tools/bench_generated_library.h"
#include "tools/bench_process.h"

using namespace vessaro;
using namespace vessaro::bench;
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

std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else if (c == '"') escaped += "&quot;";
        else escaped += c;
    }
    return escaped;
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

long CountFiles(const fs::path& root, const std::string& extension) {
    long count = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && LowerCase(it->path().extension().string()) == extension) ++count;
    return count;
}

std::string LastLines(const std::string& fileName, int count) {
    const std::string text = ReadFile(fileName);
    size_t at = text.size();
    for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// The best of each kind of run that succeeded, with what that run wrote. A
// run that fails (exit code other than 0) is counted as failed and not
// timed: a build that stopped early says nothing of the build's speed.
struct Best {
    Process process;
    long pages = 0;
    int runs = 0;
    int failures = 0;
    int failedExit = 0;
    bool Succeeded() const { return runs > failures; }
    void Offer(const Process& run, long written) {
        ++runs;
        if (run.exitCode != 0) {
            ++failures;
            failedExit = run.exitCode;
            return;
        }
        if (!Succeeded() || runs - failures == 1 || run.seconds < process.seconds) {
            process = run;
            pages = written;
        }
    }
    // "12.345 s", with the failed runs beside; "failed (exit N)" when no run
    // succeeded.
    std::string Text() const {
        char text[96];
        if (!Succeeded()) {
            std::snprintf(text, sizeof text, "failed (exit %d)", failedExit);
        } else if (failures > 0) {
            std::snprintf(text, sizeof text, "%8.3f s (%d of %d runs failed, exit %d)", process.seconds, failures,
                          runs, failedExit);
        } else {
            std::snprintf(text, sizeof text, "%8.3f s", process.seconds);
        }
        return text;
    }
};

void ReplaceInFile(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file.string());
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        std::fprintf(stderr, "bench-build: %s does not hold %s\n", file.string().c_str(), from.c_str());
        std::exit(1);
    }
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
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

// Removes everything of the project's folder but the files named.
void RemoveOutputs(const fs::path& projectDir, const std::set<fs::path>& kept) {
    for (const fs::directory_entry& entry : fs::directory_iterator(projectDir))
        if (!kept.count(entry.path())) fs::remove_all(entry.path());
}

// The generated library of the shape given: built in full from a cold and a
// warm cache, again with nothing changed, then rebuilt after a declaration,
// a doc comment, a function's body and a topic file changed; fpdoc's full
// build of the same units beside. Returns 1 when the project could not be
// made.
int BenchGeneratedLibrary(const std::string& tool, const fs::path& toolDir, const fs::path& scratch,
                          const std::vector<std::string>& env, int runs, int unitCount, double fpdocSeconds,
                          GeneratedShape shape) {
    const std::string name = GeneratedShapeName(shape);
    const fs::path root = scratch / ("genlib-" + name);
    const GeneratedLibrary library = GenerateLibrary(root / "library", unitCount, shape);
    std::printf("\ngenerated library, %s: %d units in one folder, %zu include files in another\n", name.c_str(),
                unitCount,
                static_cast<size_t>(std::distance(fs::directory_iterator(library.includes), fs::directory_iterator())));
    const fs::path projectDir = root / "project";
    fs::create_directories(projectDir);
    const fs::path projectFile = projectDir / "GenLib.Q4RProject";
    const fs::path topicFile = projectDir / "GenLib.topics";
    const std::string toolLog = (root / "tool.log").string();
    const std::vector<std::string> newArgs = {tool, "project", "new", "-o", projectFile.string(), "--sources",
                                              library.sources.string(), "--format", "PlainHTML", "-D", "FPC"};
    if (Run(newArgs, toolLog, env).exitCode != 0 || !fs::exists(topicFile)) {
        std::fprintf(stderr, "bench-build: project new failed:\n%s", ReadFile(toolLog).c_str());
        return 1;
    }
    // The include folder is searched as a source directory without units.
    const std::string includes = "         <SourceDirectory Name=\"Includes\" SourceDir=\"" +
                                 XmlEscaped(library.includes.lexically_relative(projectDir).generic_string()) +
                                 "\" DocDir=\"UnitDocs/Includes\">\n         </SourceDirectory>\n      ";
    ReplaceInFile(projectFile, "</SourceDirectories>", includes + "</SourceDirectories>");
    // A topic of the author's own, changed by the topic-file rebuilds.
    ReplaceInFile(topicFile, "<TopicBook ",
                  "<Topic ID=\"GenNotes\" Title=\"Notes\"><P>Notes, take 0.</P></Topic>\r\n  <TopicBook ");

    const std::vector<std::string> buildArgs = {tool, "build", "run", "--appdir", toolDir.string(),
                                                projectFile.string()};
    const fs::path fpdocOut = root / "fpdoc";
    const std::string fpdocLog = (root / "fpdoc.log").string();
    std::vector<std::string> fpdocArgs = {"fpdoc", "--package=genlib", "--format=html",
                                          "--output=" + fpdocOut.string()};
    for (const std::string& file : library.units)
        fpdocArgs.push_back("--input=" + file + " -Mdelphi -Fi" + library.includes.string());

    const std::set<fs::path> kept = {projectFile, topicFile};
    const int changedUnit = unitCount / 2;
    const int commentedUnit = unitCount / 3;
    const int bodyUnit = unitCount / 4;
    Best cold, warm, again, unit, comment, body, topic, fpdoc;
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(scratch / "xdg" / "XDG_CACHE_HOME");
        fs::create_directories(scratch / "xdg" / "XDG_CACHE_HOME");
        RemoveOutputs(projectDir, kept);
        const Process coldRun = Run(buildArgs, toolLog, env);
        cold.Offer(coldRun, CountFiles(projectDir, ".htm"));
        RemoveOutputs(projectDir, kept);
        const Process warmRun = Run(buildArgs, toolLog, env);
        warm.Offer(warmRun, CountFiles(projectDir, ".htm"));
        again.Offer(Run(buildArgs, toolLog, env), 0);
        const std::string take = std::to_string(run + 1);
        ReplaceInFile(library.units[changedUnit], "    function Doubled: Integer;\n",
                      "    function Doubled: Integer;\n    procedure Extra" + take + ";\n");
        unit.Offer(Run(buildArgs, toolLog, env), 0);
        std::ofstream(library.units[commentedUnit], std::ios::binary)
            << GeneratedUnitText(commentedUnit, "two numbers, take " + take, shape);
        comment.Offer(Run(buildArgs, toolLog, env), 0);
        std::ofstream(library.units[bodyUnit], std::ios::binary)
            << GeneratedUnitText(bodyUnit, "two numbers", shape, run + 1);
        body.Offer(Run(buildArgs, toolLog, env), 0);
        ReplaceInFile(topicFile, "take " + std::to_string(run) + ".", "take " + take + ".");
        topic.Offer(Run(buildArgs, toolLog, env), 0);
    }
    // fpdoc takes minutes over these units: it runs once, unless its time
    // is given.
    if (fpdocSeconds > 0) {
        fpdoc.Offer({0, fpdocSeconds}, 0);
    } else {
        fs::create_directories(fpdocOut);
        const Process fpdocRun = Run(fpdocArgs, fpdocLog, env);
        if (fpdocRun.exitCode >= 0) fpdoc.Offer(fpdocRun, CountFiles(fpdocOut, ".html"));
    }
    for (const Best* best : {&cold, &warm, &again, &unit, &comment, &body, &topic})
        if (best->failures > 0) {
            std::printf("note: a build run failed (exit %d); the end of its log:\n%s", best->failedExit,
                        LastLines(toolLog, 25).c_str());
            break;
        }
    std::printf("best of the runs that succeeded of %d each, fpdoc once (%u cores)\n", runs,
                std::thread::hardware_concurrency());
    const bool withFpdoc = fpdoc.Succeeded();
    auto line = [&](const char* what, const Best& best, const char* aim) {
        std::printf("%-38s %s", what, best.Text().c_str());
        if (withFpdoc && best.Succeeded())
            std::printf(", %6.1fx faster than fpdoc (aim >= %s)", fpdoc.process.seconds / best.process.seconds, aim);
        std::printf("\n");
    };
    line("full build (cold cache):", cold, "8x");
    if (cold.Succeeded()) std::printf("  %ld HTML files\n", cold.pages);
    line("full build (warm cache):", warm, "8x");
    line("rebuild (nothing changed):", again, "50x");
    line("rebuild (one declaration added):", unit, "50x");
    line("rebuild (one doc comment changed):", comment, "50x");
    line("rebuild (one function body changed):", body, "50x");
    line("rebuild (one topic file changed):", topic, "50x");
    if (fpdocSeconds > 0)
        std::printf("%-38s %8.3f s, as given\n", "fpdoc:", fpdocSeconds);
    else if (withFpdoc)
        std::printf("%-38s %s, %ld HTML files\n", "fpdoc:", fpdoc.Text().c_str(), fpdoc.pages);
    else
        std::printf("fpdoc: %s\n", fpdoc.runs == 0 ? "not run (is it installed?)" : fpdoc.Text().c_str());
    return 0;
}

}  // namespace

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

// The Free Pascal units below the root built to plain HTML, cold, again
// with nothing changed, and after a doc comment and a declaration of one unit
// changed (its folder copied into the scratch folder), beside fpdoc. Returns 1 when there is nothing to
// build or the project could not be made.
int BenchCorpus(const std::string& tool, const fs::path& toolDir, const std::string& root, const fs::path& scratch,
                const std::vector<std::string>& env, int runs) {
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
    std::vector<std::string> newArgs = {tool, "project", "new", "-o", projectFile, "--sources",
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

    const std::vector<std::string> buildArgs = {tool, "build", "run", "--appdir", toolDir.string(), projectFile};
    // The project file and the topic file `project new` wrote are the
    // author's; everything else a build writes goes before a cold run.
    const std::set<fs::path> kept = {fs::path(projectFile), fs::path(projectFile).replace_extension(".topics")};

    // A unit the build cannot read, or whose topic file does not parse,
    // makes every build exit 1, and a failed build is not timed: builds
    // before the timed ones find them, and they are left out.
    std::vector<std::string> notBuilt;
    for (int probe = 0; probe < 4; ++probe) {
        fs::remove_all(scratch / "xdg" / "XDG_CACHE_HOME");
        fs::create_directories(scratch / "xdg" / "XDG_CACHE_HOME");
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
    for (int run = 0; run < runs; ++run) {
        // Cold: no caches, no output, no build record.
        fs::remove_all(scratch / "xdg" / "XDG_CACHE_HOME");
        fs::create_directories(scratch / "xdg" / "XDG_CACHE_HOME");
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
    const double fpdocSeconds = bestFpdoc.Succeeded() ? bestFpdoc.process.seconds : 0;
    if (bestFull.failures + bestAgain.failures + bestComment.failures + bestDeclaration.failures > 0)
        std::printf("note: a build run failed; the end of its log:\n%s", LastLines(toolLog, 25).c_str());

    std::printf("best of the runs that succeeded of %d each\n", runs);
    std::printf("full build (cold cache): %s", bestFull.Text().c_str());
    if (bestFull.Succeeded()) std::printf(", %ld HTML files", bestFull.pages);
    std::printf("\n");
    std::printf("rebuild (nothing changed): %s\n", bestAgain.Text().c_str());
    if (!changedUnit.empty()) {
        std::printf("changed unit: %s (its folder copied)\n", fs::path(changing).filename().string().c_str());
        std::printf("rebuild (one doc comment changed): %s\n", bestComment.Text().c_str());
        std::printf("rebuild (one declaration added):   %s\n", bestDeclaration.Text().c_str());
    }
    if (bestFpdoc.runs == 0 || bestFpdoc.failedExit < 0) {
        std::printf("fpdoc: not run (is it installed?)\n");
    } else {
        std::printf("fpdoc: %s, %ld HTML files\n", bestFpdoc.Text().c_str(), bestFpdoc.pages);
        const auto ratio = [&](const char* what, const Best& best, const char* aim) {
            if (fpdocSeconds > 0 && best.Succeeded())
                std::printf("%-28s %6.1fx (aim >= %s)\n", what, fpdocSeconds / best.process.seconds, aim);
        };
        ratio("fpdoc / full build:", bestFull, "8x on 8 cores");
        ratio("fpdoc / rebuild:", bestAgain, "50x");
        if (!changedUnit.empty()) {
            ratio("fpdoc / doc comment rebuild:", bestComment, "50x");
            ratio("fpdoc / declaration rebuild:", bestDeclaration, "50x");
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    bool keep = false;
    bool generatedOnly = false;
    double fpdocSeconds = 0;
    int runs = 3;
    int units = 650;
    std::vector<GeneratedShape> shapes = {GeneratedShape::Independent, GeneratedShape::Chained};
    std::string root = "/usr/share/fpcsrc/3.2.2";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep") {
            keep = true;
        } else if (arg == "--generated-only") {
            generatedOnly = true;
        } else if (arg == "--fpdoc-seconds") {
            fpdocSeconds = i + 1 < argc ? std::atof(argv[++i]) : 0;
            if (fpdocSeconds <= 0) {
                std::fprintf(stderr, "bench-build: --fpdoc-seconds needs a time in seconds\n");
                return 2;
            }
        } else if (arg == "--shape") {
            const std::string shape = i + 1 < argc ? argv[++i] : "";
            if (shape == "chained") {
                shapes = {GeneratedShape::Chained};
            } else if (shape == "independent") {
                shapes = {GeneratedShape::Independent};
            } else if (shape != "both") {
                std::fprintf(stderr, "bench-build: --shape needs chained, independent or both\n");
                return 2;
            }
        } else if (arg == "--units") {
            units = i + 1 < argc ? std::atoi(argv[++i]) : 0;
            if (units < 1) {
                std::fprintf(stderr, "bench-build: --units needs a number of units of at least 1\n");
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
    const fs::path toolDir = fs::canonical("/proc/self/exe").parent_path();
    const std::string tool = (toolDir / "vessaro-tool").string();
    if (!fs::exists(tool)) {
        std::fprintf(stderr, "bench-build: %s not found; build the vessaro-tool target\n", tool.c_str());
        return 1;
    }

    std::string scratchTemplate = (fs::temp_directory_path() / "bench-build-XXXXXX").string();
    if (!mkdtemp(scratchTemplate.data())) {
        std::perror("bench-build: mkdtemp");
        return 1;
    }
    const fs::path scratch(scratchTemplate);
    const std::vector<std::string> env = ScratchEnvironment(scratch);
    int status = generatedOnly ? 0 : BenchCorpus(tool, toolDir, root, scratch, env, runs);
    for (const GeneratedShape shape : shapes)
        if (status == 0) status = BenchGeneratedLibrary(tool, toolDir, scratch, env, runs, units, fpdocSeconds, shape);
    if (keep) std::printf("kept %s\n", scratch.string().c_str());
    else fs::remove_all(scratch);
    return status;
}
