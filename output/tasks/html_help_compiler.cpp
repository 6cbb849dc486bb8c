// The HTML Help compiler run on an input directory of its own.

#include "output/tasks/html_help_compiler.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/write_boundary.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "output/tasks/chm_listing_start.h"
#include "output/tasks/html_help_compile_stamp.h"
#include "output/tasks/html_help_input.h"
#include "project/compilers/compile_wait_report.h"
#include "project/compilers/compiler_process.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : output) {
        if (c == '\n' || c == '\r') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string LastLines(const std::vector<std::string>& lines) {
    std::string text;
    const std::size_t first = lines.size() > 5 ? lines.size() - 5 : 0;
    for (std::size_t i = first; i < lines.size(); ++i) text += "\r\n" + lines[i];
    return text;
}

// Removed with the object, with all it holds, unless kept.
struct RemovedDirectory {
    std::string name;
    bool kept = false;
    ~RemovedDirectory() {
        std::error_code ignored;
        if (!kept) fs::remove_all(name, ignored);
    }
};

// Moves the compiled file to its place; across file systems by a copy
// beside the target renamed over it, so the last good help file stays
// whole until the new one is.
void MoveHelpFile(const std::string& compiled, const std::string& target) {
    std::error_code error;
    fs::rename(compiled, target, error);
    if (!error) return;
    try {
        WriteFileAtomically(target, ReadFileBytes(compiled));
    } catch (const std::exception& e) {
        throw Exception("Unable to write the help file " + target + ": " + e.what());
    }
}

}  // namespace

void CompileHTMLHelp(const std::string& program, const std::string& project, const std::string& helpFile,
                     const std::string& folder, const std::string& cacheFolder, IQ4XStatusReporter* reporter) {
    TLogTask task("Invoking the HTML Help compiler on the file: " + project);
    const std::string fullProject = fs::absolute(project).lexically_normal().string();
    const std::string directory = ExtractFileDir(fullProject);
    std::string target = helpFile.empty() ? ChangeFileExt(fullProject, ".chm") : helpFile;
    if (fs::path(target).is_relative()) target = (fs::path(directory) / target).string();
    // Only a file of the project is replaced.
    for (const std::string& file : {fullProject, target})
        if (!PathLiesInside(file, folder))
            throw Exception("The HTML Help compile of " + fullProject + " would reach outside the project's folder " +
                            folder + ": " + file);
    std::error_code ignored;
    // Nothing is removed or written through a folder that links elsewhere.
    CheckFolderInsideWriteBoundary(directory);
    CheckFileInsideWriteBoundary(target);
    NoteBuildFile(BuildFileUse::Written, target);
    // The help file of the last good compile stays until a new one replaces
    // it: the compiler writes into its input directory.
    RemoveStaleTemporaryFiles(directory);

    // Beside the project when nothing is kept; what a killed compile left
    // there goes either way.
    const std::string beside = IncludeBackslashAndJoin(directory, "." + ExtractFileNameOnly(fullProject) + ".compile");
    const bool keep = !cacheFolder.empty();
    if (keep) fs::remove_all(beside, ignored);
    const RemovedDirectory inputDirectory{keep ? JoinPath(cacheFolder, kHTMLHelpCompileInput) : beside, keep};
    const std::string stampFile = keep ? JoinPath(cacheFolder, kHTMLHelpCompileStamp) : std::string();
    const TCompilerInput input = WriteCompilerInput(fullProject, inputDirectory.name, folder);
    std::string digest;
    if (!stampFile.empty()) {
        digest = CompilerInputDigest(program, inputDirectory.name, input.Named);
        if (CompileStands(stampFile, digest, target)) {
            Logger().LogDetail("The help file " + target + " stands as compiled from the same input: not compiled again.");
            task.Succeeded();
            return;
        }
        RemoveCompileStamp(stampFile);
    }
    TCompilerWaitReport waiting(reporter, program);
    const TCompilerRun run = RunCompilerProcess({program, ExtractFileName(input.Project)}, inputDirectory.name,
                                                [&waiting] { waiting.Waiting(); });
    const std::vector<std::string> lines = LinesOf(run.Output);
    for (const std::string& line : lines) Logger().LogDetail(line);
    const bool written = fs::is_regular_file(input.HelpFile, ignored) && fs::file_size(input.HelpFile, ignored) > 0;
    if (run.ExitCode != 0 || !written)
        throw Exception("The HTML Help compiler " + program + " failed on " + fullProject + " with exit code " +
                        std::to_string(run.ExitCode) + (written || run.ExitCode != 0 ? "." : " and wrote no help file.") +
                        LastLines(lines));
    // Still the compile's own file: an interrupted write never reaches target.
    MendChmListingStart(input.HelpFile);
    MoveHelpFile(input.HelpFile, target);
    if (!stampFile.empty()) WriteCompileStamp(stampFile, digest, target);
    task.Succeeded();
}

}  // namespace vessaro
