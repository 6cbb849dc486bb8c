// The HTML Help compiler run on a temporary copy of the help project.

#include "output/tasks/html_help_compiler.h"

#include <filesystem>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/ini_file.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "output/tasks/help_project_files.h"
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

// Removed with the object.
struct RemovedFile {
    std::string name;
    ~RemovedFile() {
        std::error_code ignored;
        fs::remove(name, ignored);
    }
};

}  // namespace

void WriteCompilerProjectCopy(const std::string& project, const std::string& copy, const std::string& helpFile) {
    const std::string directory = ExtractFileDir(fs::absolute(project).string());
    if (!CopyFileOverwrite(project, copy)) throw Exception("Unable to copy the help project " + project + " to " + copy);
    TL1Inifile file;
    file.LoadFromFile(copy);
    TL1Section& options = *file.EnsureSection("OPTIONS");
    options.WriteValue("Compiled file", RelativePathFrom(directory, helpFile));
    if (!options.HasKey("Language")) options.WriteValue("Language", "0x409 English (United States)");
    if (TL1Section* files = file.GetSection("FILES")) {
        std::vector<std::string> names;
        for (int i = 0; i < files->Keys().Count(); ++i) {
            const std::string& name = files->Keys()[i];
            names.push_back(fs::path(name).is_absolute() ? RelativePathFrom(directory, name) : name);
        }
        files->Clear();
        for (const std::string& name : names) files->AddLine(name, name);
    }
    file.SaveToFile();
}

void CompileHTMLHelp(const std::string& program, const std::string& project, const std::string& helpFile) {
    TLogTask task("Invoking the HTML Help compiler on the file: " + project);
    const std::string fullProject = fs::absolute(project).lexically_normal().string();
    const std::string directory = ExtractFileDir(fullProject);
    std::string target = helpFile.empty() ? ChangeFileExt(fullProject, ".chm") : helpFile;
    if (fs::path(target).is_relative()) target = (fs::path(directory) / target).string();
    std::error_code ignored;
    fs::remove(target, ignored);

    const RemovedFile copy{IncludeBackslashAndJoin(directory, "." + ExtractFileNameOnly(fullProject) + ".compile.hhp")};
    WriteCompilerProjectCopy(fullProject, copy.name, target);
    const TCompilerRun run = RunCompilerProcess({program, copy.name}, directory,
                                                [] { ProcessMessagesAndCheckBreak(); });
    const std::vector<std::string> lines = LinesOf(run.Output);
    for (const std::string& line : lines) Logger().LogDetail(line);
    const bool written = FileExists(target) && fs::file_size(target, ignored) > 0;
    if (run.ExitCode != 0 || !written) {
        fs::remove(target, ignored);
        throw Exception("The HTML Help compiler " + program + " failed on " + fullProject + " with exit code " +
                        std::to_string(run.ExitCode) + (written || run.ExitCode != 0 ? "." : " and wrote no help file.") +
                        LastLines(lines));
    }
    task.Succeeded();
}

}  // namespace vessaro
