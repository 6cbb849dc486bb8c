// bench-build's generated library: made below the scratch folder, built to
// plain HTML from a cold and a warm cache (the warm one also on one work
// thread), rebuilt with nothing changed and after each kind of change, then
// fpdoc's full HTML build of the same units; the HTML Help build beside
// fpdoc's .chm once at the end.

#include "tools/bench_build_generated.h"

#include <cstdlib>
#include <iterator>
#include <thread>

#include "foundation/base/work_threads.h"

namespace vessaro::bench {
namespace fs = std::filesystem;

namespace {

// The work threads the builds use: VESSARO_THREADS as the build reads it,
// else the free cores the process may use, as this process judges them now
// (each build judges again at its start).
int DefaultWorkThreads() { return WorkThreadCount(); }

// Copies the environment without its VESSARO_THREADS entries and then adds the one setting wanted.
// With both an old value and the new one in the list, which of them counts would be up to whoever
// reads it.
std::vector<std::string> OneThreadEnvironment(const std::vector<std::string>& env) {
    std::vector<std::string> one;
    for (const std::string& entry : env)
        if (!entry.starts_with("VESSARO_THREADS=")) one.push_back(entry);
    one.push_back("VESSARO_THREADS=1");
    return one;
}

// A project over the library with one output of the format given, its
// include folder searched as a source directory without units; false with
// the tool's log printed when it could not be made.
bool MakeProject(const BuildBench& bench, const GeneratedLibrary& library, const fs::path& projectFile,
                 const char* format, const std::string& log) {
    fs::create_directories(projectFile.parent_path());
    const std::vector<std::string> newArgs = {bench.tool, "project", "new", "-o", projectFile.string(), "--sources",
                                              library.sources.string(), "--format", format, "-D", "FPC"};
    // Exit code 0 is not enough: the topic file must also lie beside the project, because
    // BenchGeneratedLibrary edits it straight afterwards. The extension is replaced on a temporary
    // copy, so projectFile keeps its own name.
    if (Run(newArgs, log, bench.env).exitCode != 0 || !fs::exists(fs::path(projectFile).replace_extension(".topics"))) {
        std::fprintf(stderr, "bench-build: project new failed:\n%s", ReadFile(log).c_str());
        return false;
    }
    // The path goes into the project relative to the project file's folder, with forward slashes.
    // It is worked out from the two paths alone, without looking at the disk.
    const fs::path includeFolder = library.includes.lexically_relative(projectFile.parent_path());
    const std::string includes = "         <SourceDirectory Name=\"Includes\" SourceDir=\"" +
                                 XmlEscaped(includeFolder.generic_string()) +
                                 "\" DocDir=\"UnitDocs/Includes\">\n         </SourceDirectory>\n      ";
    // The closing tag is put back after the new entry, and the spaces that end the entry indent
    // it.
    ReplaceInFile(projectFile, "</SourceDirectories>", includes + "</SourceDirectories>");
    // Pages without the routines' bodies, as fpdoc writes them: a body
    // edited then changes no page.
    std::string text = ReadFile(projectFile.string());
    const std::string shown = "<Property Name=\"Implementation\">Yes</Property>";
    // The search goes on from the spot just replaced. The new text says No there and cannot match
    // again, so the loop moves on and ends after the last Yes.
    for (size_t at = text.find(shown); at != std::string::npos; at = text.find(shown, at))
        text.replace(at, shown.size(), "<Property Name=\"Implementation\">No</Property>");
    // The stream is a temporary that closes at the end of this statement, so the whole text is
    // written before the caller starts a build.
    std::ofstream(projectFile, std::ios::binary) << text;
    return true;
}

// fpdoc over every unit of the library, in Delphi mode with the include
// folder, writing the format given to output.
std::vector<std::string> FpdocArgs(const GeneratedLibrary& library, const char* format, const fs::path& output) {
    std::vector<std::string> args = {"fpdoc", "--package=genlib", std::string("--format=") + format,
                                     "--output=" + output.string()};
    // File name and options are one argument for each unit, spaces included; as separate arguments
    // they would no longer belong to that input.
    for (const std::string& file : library.units)
        args.push_back("--input=" + file + " -Mdelphi -Fi" + library.includes.string());
    return args;
}

// Gives -1 instead of throwing when the size cannot be read. That covers the empty path FirstFile
// returns when it finds nothing, so the summary still prints.
long FileSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? -1 : static_cast<long>(size);
}

// The extension is passed in lower case with its dot, since the file's own is lowered before
// comparing: GENLIB.CHM matches ".chm". With several matches, the order of the directory walk
// decides. A root that is not there, or an error on the way, ends the walk with an empty path.
fs::path FirstFile(const fs::path& root, const std::string& extension) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && LowerCase(it->path().extension().string()) == extension) return it->path();
    return {};
}

}  // namespace

// Returns 1 only when a project cannot be made. A failed build is kept in the Best of its step and
// noted in the output, and the result is still 0. The edits to the library are not undone between
// runs, so each run starts from the sources the run before it left.
int BenchGeneratedLibrary(const BuildBench& bench, const GeneratedBenchOptions& options, SpeedTable& table) {
    const int unitCount = options.units;
    const std::string name = GeneratedShapeName(options.shape);
    // Shape and unit count are part of the folder name, so libraries of different shapes or sizes
    // in one scratch folder stay apart.
    const fs::path root = bench.scratch / ("genlib-" + name + "-" + std::to_string(unitCount));
    const GeneratedLibrary library = GenerateLibrary(root / "library", unitCount, options.shape);
    std::printf("\ngenerated library, %s: %d units and GenBase in one folder, %zu include files in another\n",
                name.c_str(), unitCount,
                static_cast<size_t>(std::distance(fs::directory_iterator(library.includes), fs::directory_iterator())));
    // Output to a pipe or file is buffered; flushing shows this line before the long builds start.
    std::fflush(stdout);
    const fs::path projectDir = root / "project";
    const fs::path projectFile = projectDir / "GenLib.Q4RProject";
    const fs::path topicFile = projectDir / "GenLib.topics";
    const std::string toolLog = (root / "tool.log").string();
    if (!MakeProject(bench, library, projectFile, "PlainHTML", toolLog)) return 1;
    // A topic of the author's own, changed by the topic-file rebuilds.
    ReplaceInFile(topicFile, "<TopicBook ",
                  "<Topic ID=\"GenNotes\" Title=\"Notes\"><P>Notes, take 0.</P></Topic>\r\n  <TopicBook ");

    const std::vector<std::string> buildArgs = {bench.tool, "build", "run", "--appdir", bench.toolDir.string(),
                                                projectFile.string()};
    const std::vector<std::string> oneThread = OneThreadEnvironment(bench.env);
    // The topic file must outlive RemoveOutputs: it holds the added GenNotes topic, whose take
    // number each run looks for and moves on.
    const std::set<fs::path> kept = {projectFile, topicFile};
    // Separate units for the three kinds of change: with 120 units, numbers 60, 40 and 30. The
    // comment and body steps write their unit anew from the generator, which would wipe out
    // procedures added to the same file.
    const int changedUnit = unitCount / 2;
    const int commentedUnit = unitCount / 3;
    const int bodyUnit = unitCount / 4;
    Best cold, warm, single, again, unit, comment, body, base, topic, fpdoc, help, fpdocHelp;
    for (int run = 0; run < bench.runs; ++run) {
        EmptyCaches(bench);
        RemoveOutputs(projectDir, kept);
        // The pages are counted once the run is done.
        const Process coldRun = Run(buildArgs, toolLog, bench.env);
        cold.Offer(coldRun, CountFiles(projectDir, ".htm"));
        // Only the outputs go; the caches the cold run filled stay, and that is the whole
        // difference between the cold and the warm figure.
        RemoveOutputs(projectDir, kept);
        const Process warmRun = Run(buildArgs, toolLog, bench.env);
        warm.Offer(warmRun, CountFiles(projectDir, ".htm"));
        RemoveOutputs(projectDir, kept);
        single.Offer(Run(buildArgs, toolLog, oneThread), 0);
        // Nothing is removed or edited after the one-thread build, so this one finds its output in
        // place. From here on the outputs stay, and each step makes one edit and builds at once,
        // so its time covers that edit alone.
        again.Offer(Run(buildArgs, toolLog, bench.env), 0);
        const std::string take = std::to_string(run + 1);
        // The line searched for stays in the replacement, so the next run finds it again. The take
        // number keeps the names apart: Extra1 in the first run, Extra2 in the second.
        ReplaceInFile(library.units[changedUnit], "    function Doubled: Integer;\n",
                      "    function Doubled: Integer;\n    procedure Extra" + take + ";\n");
        unit.Offer(Run(buildArgs, toolLog, bench.env), 0);
        // The comment's text carries the take number, so the file differs from what the previous
        // run wrote; the same text twice would leave nothing to rebuild.
        std::ofstream(library.units[commentedUnit], std::ios::binary)
            << GeneratedUnitText(commentedUnit, "two numbers, take " + take, options.shape);
        comment.Offer(Run(buildArgs, toolLog, bench.env), 0);
        // The comment text stays the same and only the last argument moves on, 1 in the first run.
        // As MakeProject turned the Implementation property off, this edit should reach no page.
        std::ofstream(library.units[bodyUnit], std::ios::binary)
            << GeneratedUnitText(bodyUnit, "two numbers", options.shape, run + 1);
        body.Offer(Run(buildArgs, toolLog, bench.env), 0);
        ReplaceInFile(library.base, kGenBaseLastMember,
                      std::string(kGenBaseLastMember) + "    procedure Added" + take + ";\n");
        base.Offer(Run(buildArgs, toolLog, bench.env), 0);
        // Run 0 turns "take 0." into "take 1.", run 1 turns that into "take 2.", so each run
        // relies on the edit before it. The full stop keeps "take 1." from matching inside "take
        // 10.".
        ReplaceInFile(topicFile, "take " + std::to_string(run) + ".", "take " + take + ".");
        topic.Offer(Run(buildArgs, toolLog, bench.env), 0);
    }
    // One note is enough, since all these steps write to the same log. The exit code shown is that
    // of the first step in this list with a failure.
    for (const Best* best : {&cold, &warm, &single, &again, &unit, &comment, &body, &base, &topic})
        if (best->failures > 0) {
            std::printf("note: a build run failed (exit %d); the end of its log:\n%s", best->failedExit,
                        LastLines(toolLog, 25).c_str());
            break;
        }
    // fpdoc takes long over these units: it runs once, unless its time is
    // given.
    const fs::path fpdocOut = root / "fpdoc";
    const std::string fpdocLog = (root / "fpdoc.log").string();
    if (options.fpdocSeconds > 0) {
        // A given time is offered as a run that ended with exit code 0, so the comparisons below
        // work as with a measured one. The peak is turned from megabytes into kilobytes: 512
        // becomes 524288. The page count is unknown and stays 0.
        fpdoc.Offer({0, options.fpdocSeconds, static_cast<long>(options.fpdocPeakMegabytes * 1024)}, 0);
    } else {
        fs::create_directories(fpdocOut);
        const Process fpdocRun = Run(FpdocArgs(library, "html", fpdocOut), fpdocLog, bench.env);
        // A negative exit code means fpdoc could not be started. Nothing is offered then, so runs
        // stays 0 and the summary says it was not run.
        if (fpdocRun.exitCode >= 0) fpdoc.Offer(fpdocRun, CountFiles(fpdocOut, ".html"));
    }
    // The HTML Help output from a cold cache against fpdoc's .chm, once.
    const fs::path helpProject = root / "help-project" / "GenLib.Q4RProject";
    // For chm the output is a file, not a folder as for html, so only its parent is created below.
    const fs::path fpdocHelpFile = root / "fpdoc-chm" / "genlib.chm";
    if (options.htmlHelp) {
        if (!MakeProject(bench, library, helpProject, "HTMLHelp", toolLog)) return 1;
        // The builds above read the same units and filled the caches, which would make this one
        // warm.
        EmptyCaches(bench);
        help.Offer(Run({bench.tool, "build", "run", "--appdir", bench.toolDir.string(), helpProject.string()}, toolLog,
                       bench.env),
                   0);
        if (!help.Succeeded())
            std::printf("note: the HTML Help build failed; the end of its log:\n%s", LastLines(toolLog, 25).c_str());
        fs::create_directories(fpdocHelpFile.parent_path());
        const Process fpdocRun = Run(FpdocArgs(library, "chm", fpdocHelpFile), fpdocLog, bench.env);
        if (fpdocRun.exitCode >= 0) fpdocHelp.Offer(fpdocRun, 0);
    }

    const int threads = DefaultWorkThreads();
    std::printf("best of the runs that succeeded of %d each (peak memory of that run), fpdoc once; %u cores, %d "
                "work threads by default (as the load is now)\n",
                bench.runs, std::thread::hardware_concurrency(), threads);
    const bool withFpdoc = fpdoc.Succeeded();
    const auto line = [&](const std::string& what, const Best& best) {
        // The column is 44 wide because the longest label, the one with VESSARO_THREADS=1, takes
        // 43 characters with its colon.
        std::printf("%-44s %s", (what + ":").c_str(), best.TextWithPeak().c_str());
        // The factor is fpdoc's seconds divided by the build's: 120 s against 4 s prints 30.0x. It
        // needs a successful run on both sides.
        if (withFpdoc && best.Succeeded())
            std::printf(", %6.1fx faster than fpdoc", fpdoc.process.seconds / best.process.seconds);
        std::printf("\n");
    };
    const std::string baseWhat = "rebuild (public method added to TGenBase)";
    line("full build (cold cache)", cold);
    if (cold.Succeeded()) std::printf("  %ld HTML files\n", cold.pages);
    line("full build (warm cache)", warm);
    line("full build (warm cache, VESSARO_THREADS=1)", single);
    line("rebuild (nothing changed)", again);
    line("rebuild (one declaration added)", unit);
    line("rebuild (one doc comment changed)", comment);
    line("rebuild (one method body changed)", body);
    line(baseWhat, base);
    line("rebuild (one topic file changed)", topic);
    // The given figures are tested first, because withFpdoc can hold for them too and would print
    // them as measured, with 0 HTML files.
    if (options.fpdocSeconds > 0 && options.fpdocPeakMegabytes > 0)
        std::printf("%-44s %8.3f s, %6.0f MB peak, as given\n", "fpdoc:", options.fpdocSeconds,
                    options.fpdocPeakMegabytes);
    else if (options.fpdocSeconds > 0)
        std::printf("%-44s %8.3f s, as given\n", "fpdoc:", options.fpdocSeconds);
    else if (withFpdoc)
        std::printf("%-44s %s, %ld HTML files\n", "fpdoc:", fpdoc.TextWithPeak().c_str(), fpdoc.pages);
    else
        std::printf("fpdoc: %s\n", fpdoc.runs == 0 ? "not run (is it installed?)" : fpdoc.Text().c_str());
    if (options.htmlHelp) {
        std::printf("%-44s %s, %ld bytes\n", "HTML Help build (cold cache):", help.TextWithPeak().c_str(),
                    FileSize(FirstFile(helpProject.parent_path(), ".chm")));
        std::printf("%-44s %s, %ld bytes\n", "fpdoc --format=chm:", fpdocHelp.TextWithPeak().c_str(),
                    FileSize(fpdocHelpFile));
    }

    char title[160];
    // A title that does not fit is cut to 159 characters and still ends in a null.
    std::snprintf(title, sizeof title, "generated library, %s, %d units (%ld pages), %u cores:", name.c_str(),
                  unitCount, cold.pages, std::thread::hardware_concurrency());
    table.title = title;
    table.Faster("full build, cold cache (fpdoc: HTML)", cold, fpdoc, 10);
    table.Faster("full build, warm cache", warm, fpdoc, 10);
    table.Faster("rebuild, nothing changed", again, fpdoc, 50);
    table.Faster("rebuild, one declaration added", unit, fpdoc, 50);
    table.Faster("rebuild, one doc comment changed", comment, fpdoc, 50);
    table.Faster("rebuild, one method body changed", body, fpdoc, 100);
    table.Faster("rebuild, public method added to TGenBase", base, fpdoc, 40);
    table.Faster("rebuild, one topic file changed", topic, fpdoc, 50);
    // These two rows measure a rebuild against the library's own warm full build, so they do not
    // depend on fpdoc.
    table.Within("rebuild, one doc comment changed / full build, warm", comment, warm, 0.1);
    table.Within("rebuild, method added to TGenBase / full build, warm", base, warm, 0.3);
    table.Memory("peak memory, full build (cold cache)", cold, fpdoc, 2);
    // The thread count in the label was read after the builds, while each build judged the load
    // for itself, so the two may differ.
    table.Threads("full build, warm: default threads (" + std::to_string(threads) + " as the load is now) / 1 thread",
                  warm, single, 0.5);
    if (options.htmlHelp) table.Faster("HTML Help build, cold cache (fpdoc: chm)", help, fpdocHelp, 1, true);
    return 0;
}

}  // namespace vessaro::bench
