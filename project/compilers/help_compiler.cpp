// Running the WinHelp compiler on a help project.

#include "project/compilers/help_compiler.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "foundation/base/strings.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/processes.h"
#include "foundation/files/write_boundary.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "project/compilers/compile_wait_report.h"
#include "project/compilers/compiler_process.h"

namespace vessaro {

namespace {

// Lines of the compiler's output quoted in a failure.
constexpr std::size_t kQuotedLines = 10;

std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < output.size(); ++i) {
        const char c = output[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < output.size() && output[i + 1] == '\n') ++i;
            lines.push_back(line);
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
    const std::size_t first = lines.size() > kQuotedLines ? lines.size() - kQuotedLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i) text += "\n" + lines[i];
    return text;
}

// A program named by a path must be an executable file there; a bare name
// is looked up in PATH when it is started.
bool ProgramExists(const std::string& program) {
    if (program.find('/') == std::string::npos) return !FindInSearchPath(program, ProgramSearchPath()).empty();
    return std::filesystem::is_regular_file(program) && ::access(program.c_str(), X_OK) == 0;
}

// The help file of the last good compile, moved aside while the compiler
// runs (it writes its file in place) and put back unless a new one was
// written: a failed or stopped compile leaves the user's help file as it was.
class KeptHelpFile {
public:
    explicit KeptHelpFile(const std::string& target)
        : target_(target),
          aside_((std::filesystem::path(target).parent_path() /
                  ("." + std::filesystem::path(target).filename().string() + ".previous"))
                     .string()) {
        std::error_code error;
        // A file aside when no compile runs was left by one that was killed
        // while the compiler wrote: it is the last good help file, and what
        // lies in its place is what no compile finished. It goes back first
        // and is never overwritten.
        if (std::filesystem::symlink_status(aside_, error).type() == std::filesystem::file_type::regular) {
            std::filesystem::rename(aside_, target_, error);
            if (error)
                throw E_QSHelpCompilerFailed("Unable to put the last good help file " + aside_ + " back as " +
                                             target_ + ": " + error.message());
        }
        if (!std::filesystem::is_regular_file(target_, error)) return;
        std::filesystem::rename(target_, aside_, error);
        if (error)
            throw E_QSHelpCompilerFailed("Unable to move the help file " + target_ + " aside before the compile: " +
                                         error.message());
    }
    KeptHelpFile(const KeptHelpFile&) = delete;
    KeptHelpFile& operator=(const KeptHelpFile&) = delete;
    ~KeptHelpFile() {
        std::error_code ignored;
        if (!std::filesystem::exists(aside_, ignored)) return;
        if (replaced_) {
            std::filesystem::remove(aside_, ignored);
            return;
        }
        // Whatever a failed compile left half-written gives way to the old file.
        std::filesystem::rename(aside_, target_, ignored);
    }
    void Replaced() { replaced_ = true; }

private:
    std::string target_;
    std::string aside_;
    bool replaced_ = false;
};

}  // namespace

bool Tqs_HelpCompiler::CompileFile(const std::string& fileName, bool interactive, const std::string& helpFile,
                                   IQ4XStatusReporter* reporter) {
    TLogTask task("Invoking MS Help compiler on the file: " + fileName);
    if (IsEmptyTrimmed(program_)) {
        Logger().LogUserWarning("Path to help compiler is empty.");
        task.Succeeded();
        return false;
    }
    // Relative to where the program was configured, not to the project.
    std::string program = program_;
    if (program.find('/') != std::string::npos) program = std::filesystem::absolute(program).string();
    if (!ProgramExists(program))
        throw E_QSHelpCompilerNotFound("Couldn't find the help compiler at this location: " + program);

    const std::string project = std::filesystem::absolute(fileName).string();
    // A help file named without a directory lies beside the project.
    std::string target = helpFile.empty() ? ChangeFileExt(project, ".hlp") : helpFile;
    if (std::filesystem::path(target).is_relative()) target = (std::filesystem::path(project).parent_path() / target).string();
    // Nothing is moved or written through a folder that links elsewhere.
    CheckFileInsideWriteBoundary(target);
    NoteBuildFile(BuildFileUse::Written, target);
    KeptHelpFile previous(target);

    TCompilerWaitReport waiting(reporter, program);
    const TCompilerRun run = RunCompilerProcess({program, interactive ? "-xh" : "-x", project},
                                                ExtractFilePath(project), [&waiting] { waiting.Waiting(); });
    const std::vector<std::string> lines = OutputLines(run.Output);
    for (const std::string& line : lines) Logger().LogDetail(line);
    if (run.ExitCode != 0)
        throw E_QSHelpCompilerFailed("The help compiler " + program + " failed on " + project + " with exit code " +
                                     std::to_string(run.ExitCode) + "." + LastLines(lines));
    if (!FileExists(target))
        throw E_QSHelpCompilerFailed("The help compiler " + program + " did not write the help file " + target +
                                     "." + LastLines(lines));
    previous.Replaced();
    task.Succeeded();
    return true;
}

Tqs_HelpCompiler& HelpCompiler() {
    static Tqs_HelpCompiler compiler;
    return compiler;
}

}  // namespace vessaro
