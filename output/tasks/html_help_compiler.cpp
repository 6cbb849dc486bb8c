// The HTML Help compiler run on a temporary copy of the help project.

#include "output/tasks/html_help_compiler.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/ini_file.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "output/tasks/help_page_objects.h"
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
        NoteBuildFile(BuildFileUse::Written, name);
        std::error_code ignored;
        fs::remove(name, ignored);
    }
};

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '"')
            escaped += "&quot;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

bool IsPage(const std::string& name) {
    const std::string extension = LowerCase(fs::path(name).extension().string());
    return extension == ".htm" || extension == ".html";
}

// A name of a page inside the project's directory: relative, never above it.
bool StaysInside(const std::string& name) {
    const fs::path path = fs::path(name).lexically_normal();
    return !name.empty() && path.is_relative() && !path.empty() && *path.begin() != "..";
}

std::string IndexText(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n</HEAD>\r\n<BODY>\r\n<UL>\r\n";
    for (const auto& [keyword, page] : entries)
        text += "\t<LI> <OBJECT type=\"text/sitemap\">\r\n\t\t<param name=\"Name\" value=\"" + Escaped(keyword) +
                "\">\r\n\t\t<param name=\"Local\" value=\"" + Escaped(page) + "\">\r\n\t\t</OBJECT>\r\n";
    return text + "</UL>\r\n</BODY>\r\n</HTML>\r\n";
}

struct TDefine {
    std::string Name;
    std::string Number;
};

// The "#define NAME NUMBER" lines of a C header.
std::vector<TDefine> DefinesOf(const std::string& header) {
    std::vector<TDefine> defines;
    std::istringstream in(header);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string directive;
        TDefine define;
        if (words >> directive >> define.Name >> define.Number && directive == "#define") defines.push_back(define);
    }
    return defines;
}

}  // namespace

TCompilerProjectCopy WriteCompilerProjectCopy(const std::string& project, const std::string& copy,
                                              const std::string& helpFile) {
    TCompilerProjectCopy result;
    const std::string directory = ExtractFileDir(fs::absolute(project).string());
    const std::string stem = "." + ExtractFileNameOnly(project) + ".compile";
    if (!CopyFileOverwrite(project, copy)) throw Exception("Unable to copy the help project " + project + " to " + copy);
    TL1Inifile file;
    file.LoadFromFile(copy);
    TL1Section& options = *file.EnsureSection("OPTIONS");
    options.WriteValue("Compiled file", RelativePathFrom(directory, helpFile));
    if (!options.HasKey("Language")) options.WriteValue("Language", "0x409 English (United States)");

    // The pages, relative, with the topics of split pages as pages of their own.
    std::vector<std::string> names;
    std::set<std::string> pageNames;  // base names, lower case
    std::vector<std::pair<std::string, std::string>> keywords;
    if (TL1Section* files = file.GetSection("FILES")) {
        for (int i = 0; i < files->Keys().Count(); ++i) {
            const std::string& name = files->Keys()[i];
            names.push_back(fs::path(name).is_absolute() ? RelativePathFrom(directory, name) : name);
        }
        const std::size_t listed = names.size();
        for (std::size_t i = 0; i < listed; ++i) {
            const std::string full = (fs::path(directory) / names[i]).string();
            if (!IsPage(names[i]) || !FileExists(full)) continue;
            pageNames.insert(LowerCase(ExtractFileNameOnly(names[i])));
            const std::vector<THelpPagePart> parts = SplitHelpPage(ReadFileBytes(full));
            for (const THelpPagePart& part : parts) {
                std::string page = names[i];
                if (!part.FileName.empty()) {
                    if (!StaysInside(part.FileName)) {
                        Logger().LogUserWarning("The page " + names[i] + " splits into a file outside the project: " +
                                                part.FileName);
                        continue;
                    }
                    page = fs::path(part.FileName).lexically_normal().generic_string();
                    // A file of that name on disk is the author's: listed, never replaced.
                    const std::string pageFile = (fs::path(directory) / page).string();
                    if (!FileExists(pageFile)) {
                        WriteFileAtomically(pageFile, StandAlonePage(part));
                        result.TemporaryFiles.push_back(pageFile);
                    }
                    names.push_back(page);
                    pageNames.insert(LowerCase(ExtractFileNameOnly(page)));
                }
                for (const std::string& keyword : part.Keywords) keywords.emplace_back(keyword, page);
            }
        }
        files->Clear();
        for (const std::string& name : names) files->AddLine(name, name);
    }

    if (!options.HasKey("Index file") && !keywords.empty()) {
        std::stable_sort(keywords.begin(), keywords.end(),
                         [](const auto& a, const auto& b) { return AnsiUpperCase(a.first) < AnsiUpperCase(b.first); });
        const std::string index = stem + ".hhk";
        WriteFileAtomically((fs::path(directory) / index).string(), IndexText(keywords));
        result.TemporaryFiles.push_back((fs::path(directory) / index).string());
        options.WriteValue("Index file", index);
    }

    if (TL1Section* map = file.GetSection("MAP")) {
        std::vector<TDefine> kept;
        int leftOut = 0;
        for (int i = 0; i < map->Lines().Count(); ++i) {
            std::istringstream words(map->Lines()[i]);
            std::string directive;
            std::string header;
            if (!(words >> directive >> header) || directive != "#include") continue;
            const fs::path path = fs::path(header).is_absolute() ? fs::path(header) : fs::path(directory) / header;
            if (!FileExists(path.string())) continue;
            for (const TDefine& define : DefinesOf(ReadFileBytes(path.string()))) {
                if (pageNames.count(LowerCase(define.Name)))
                    kept.push_back(define);
                else
                    ++leftOut;
            }
        }
        map->Clear();
        TL1Section& alias = *file.EnsureSection("ALIAS");
        alias.Clear();
        if (!kept.empty()) {
            std::string text;
            for (const TDefine& define : kept) text += "#define " + define.Name + " " + define.Number + "\r\n";
            const std::string header = stem + ".h";
            WriteFileAtomically((fs::path(directory) / header).string(), text);
            result.TemporaryFiles.push_back((fs::path(directory) / header).string());
            map->AddLine("#include " + header, "#include " + header);
            for (const TDefine& define : kept) {
                const std::string line = define.Name + "=" + define.Name + ".htm";
                alias.AddLine(line, line);
            }
        }
        if (leftOut > 0)
            Logger().LogUserWarning(std::to_string(leftOut) +
                                    " help context ids of the map have no page and are left out of the compiled help file.");
    }
    file.SaveToFile();
    return result;
}

void CompileHTMLHelp(const std::string& program, const std::string& project, const std::string& helpFile) {
    TLogTask task("Invoking the HTML Help compiler on the file: " + project);
    const std::string fullProject = fs::absolute(project).lexically_normal().string();
    const std::string directory = ExtractFileDir(fullProject);
    std::string target = helpFile.empty() ? ChangeFileExt(fullProject, ".chm") : helpFile;
    if (fs::path(target).is_relative()) target = (fs::path(directory) / target).string();
    std::error_code ignored;
    NoteBuildFile(BuildFileUse::Written, target);
    fs::remove(target, ignored);

    const RemovedFile copy{IncludeBackslashAndJoin(directory, "." + ExtractFileNameOnly(fullProject) + ".compile.hhp")};
    const TCompilerProjectCopy made = WriteCompilerProjectCopy(fullProject, copy.name, target);
    struct RemoveAll {
        const std::vector<std::string>& files;
        ~RemoveAll() {
            std::error_code ignored;
            for (const std::string& file : files) {
                NoteBuildFile(BuildFileUse::Written, file);
                fs::remove(file, ignored);
            }
        }
    } removeMade{made.TemporaryFiles};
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
