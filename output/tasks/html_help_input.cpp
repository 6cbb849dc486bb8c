// The HTML Help compiler's input directory: the project's copy, split pages,
// index and map header written, the rest of the project's directory linked.

#include "output/tasks/html_help_input.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/files.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/write_boundary.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "output/tasks/help_page_objects.h"
#include "output/tasks/help_project_files.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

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

// Writes the input directory's files: none of them is the build's output,
// so the build file log is not told of them. A file that holds the bytes
// already is left as it is. Keeps the names of what this compile put there.
class InputFiles {
public:
    explicit InputFiles(fs::path directory) : directory_(std::move(directory)) {}
    void Write(const std::string& relative, std::string_view data) {
        const fs::path name = fs::path(relative).lexically_normal();
        const fs::path file = directory_ / name;
        const fs::path parent = file.parent_path();
        if (parent != directory_ && made_.insert(parent.string()).second) MakeFolders(name.parent_path());
        std::error_code status;
        if (fs::is_directory(fs::symlink_status(file, status))) fs::remove_all(file, status);
        WriteGeneratedFileAlreadyNoted(file.string(), data);
        Keep(name);
    }
    // The entry and the folders it lies in stay when the rest is removed.
    void Keep(const fs::path& name) {
        for (fs::path part = name; !part.empty(); part = part.parent_path()) kept_.insert(part.generic_string());
    }
    bool Kept(const fs::path& name) const { return kept_.count(name.generic_string()) != 0; }
    // Removes every entry of the directory this compile did not put there:
    // what an earlier compile or a killed one left never reaches the help file.
    void RemoveTheRest() const { RemoveUnkept(directory_, {}); }

private:
    // The folders of name, made as folders of the input directory: a link an
    // earlier compile put in a folder's place goes, so nothing is written
    // through it into the project's directory.
    void MakeFolders(const fs::path& name) {
        fs::path folder = directory_;
        for (const fs::path& part : name) {
            folder /= part;
            std::error_code status;
            const fs::file_status held = fs::symlink_status(folder, status);
            if (fs::is_directory(held)) continue;
            if (fs::exists(held)) fs::remove(folder, status);
            fs::create_directory(folder);
        }
    }
    void RemoveUnkept(const fs::path& folder, const fs::path& relative) const {
        std::error_code error;
        std::vector<fs::path> gone;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const fs::path name = relative / entry.path().filename();
            std::error_code kind;
            if (!Kept(name))
                gone.push_back(entry.path());
            else if (entry.is_directory(kind) && !entry.is_symlink(kind))
                RemoveUnkept(entry.path(), name);
        }
        for (const fs::path& path : gone) fs::remove_all(path, error);
    }

    fs::path directory_;
    std::unordered_set<std::string> made_;
    std::unordered_set<std::string> kept_;
};

// Links each entry of source that this compile wrote no file for; a
// directory both hold is gone through the same way. A link an earlier
// compile made to the same entry stays; whatever else holds the name goes.
// Hidden entries (the input directory itself, files of other tools) and the
// names reserved stay out, and so does a symbolic link leading outside
// limit: the compiler never reads through it.
void LinkMissingEntries(const fs::path& source, const fs::path& target, const fs::path& relative,
                        const std::set<std::string>& reserved, const std::string& limit, InputFiles& written) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(source, error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || reserved.count(name)) continue;
        std::error_code kind;
        if (entry.is_symlink(kind) && !PathLiesInside(entry.path().string(), limit)) {
            Logger().LogUserWarning("The help compiler's input leaves out " + entry.path().string() +
                                    ": a symbolic link leading outside " + limit + " (to " +
                                    ResolvedPath(entry.path().string()) + ").");
            continue;
        }
        const fs::path linked = target / name;
        const fs::path linkedName = relative / name;
        std::error_code status;
        const fs::file_status held = fs::symlink_status(linked, status);
        if (written.Kept(linkedName)) {
            if (fs::is_directory(held) && entry.is_directory(status))
                LinkMissingEntries(entry.path(), linked, linkedName, {}, limit, written);
            continue;
        }
        written.Keep(linkedName);
        if (fs::is_symlink(held) && fs::read_symlink(linked, status) == entry.path()) continue;
        if (fs::exists(held)) fs::remove_all(linked, status);
        fs::create_symlink(entry.path(), linked, status);
        if (status)
            throw Exception("Unable to link " + entry.path().string() + " into the help compiler's input: " +
                            status.message());
    }
}

}  // namespace

TCompilerInput WriteCompilerInput(const std::string& project, const std::string& directory, const std::string& folder) {
    const std::string projectDirectory = ExtractFileDir(fs::absolute(project).lexically_normal().string());
    // What the compiler reads stays in the project's folder.
    const auto refuseOutside = [&](const std::string& entry, const std::string& full) {
        if (!PathLiesInside(full, folder))
            throw Exception("The help project " + project + " names a file outside the project's folder " + folder +
                            ": " + entry);
    };
    const std::string name = ExtractFileNameOnly(project);
    const fs::path input = fs::absolute(directory).lexically_normal();
    CheckFolderInsideWriteBoundary(input.string());
    std::error_code ignored;
    if (!fs::is_directory(fs::symlink_status(input, ignored))) fs::remove(input, ignored);
    fs::create_directories(input);
    InputFiles written(input);

    const std::string copy = (input / fs::path(project).filename()).string();
    written.Write(fs::path(project).filename().string(), ReadFileBytes(project));
    TL1Inifile file;
    file.LoadFromFile(copy);
    TL1Section& options = *file.EnsureSection("OPTIONS");
    const std::string helpFile = name + ".chm";
    options.WriteValue("Compiled file", helpFile);
    if (!options.HasKey("Language")) options.WriteValue("Language", "0x409 English (United States)");

    // The pages, relative, with the topics of split pages as pages of their own.
    std::vector<std::string> names;
    std::unordered_set<std::string> listed;  // lower case
    std::set<std::string> pageNames;         // base names, lower case
    std::vector<std::pair<std::string, std::string>> keywords;
    const auto list = [&](const std::string& page) {
        if (!listed.insert(LowerCase(page)).second) return false;
        names.push_back(page);
        return true;
    };
    if (TL1Section* files = file.GetSection("FILES")) {
        std::vector<std::string> given;
        for (int i = 0; i < files->Keys().Count(); ++i) {
            const std::string& entry = files->Keys()[i];
            const std::string relative = fs::path(entry).is_absolute() ? RelativePathFrom(projectDirectory, entry) : entry;
            // A file outside the project's directory is named in full: the
            // copy lies a level below the project.
            given.push_back(StaysInside(relative) ? fs::path(relative).lexically_normal().generic_string()
                                                  : (fs::path(projectDirectory) / relative).lexically_normal().string());
        }
        for (const std::string& page : given) {
            if (!list(page)) continue;
            const std::string full = StaysInside(page) ? (fs::path(projectDirectory) / page).string() : page;
            refuseOutside(page, full);
            if (!IsPage(page) || !FileExists(full)) continue;
            ProcessMessagesAndCheckBreak();
            pageNames.insert(LowerCase(ExtractFileNameOnly(page)));
            const std::vector<THelpPagePart> parts = SplitHelpPage(ReadFileBytes(full));
            for (const std::string& keyword : parts[0].Keywords) keywords.emplace_back(keyword, page);
            if (parts.size() == 1 || !StaysInside(page)) continue;
            written.Write(page, ContainerPage(parts[0]));
            const THelpPageFrame frame = FrameOf(parts[0]);
            for (std::size_t p = 1; p < parts.size(); ++p) {
                const THelpPagePart& part = parts[p];
                if (!StaysInside(part.FileName)) {
                    Logger().LogUserWarning("The page " + page + " splits into a file outside the project: " +
                                            part.FileName);
                    continue;
                }
                const std::string split = fs::path(part.FileName).lexically_normal().generic_string();
                if (!list(split)) {
                    Logger().LogUserWarning("The page " + page + " splits into a file that an earlier page holds: " +
                                            split + ". Left out of the compiled help file.");
                    continue;
                }
                written.Write(split, StandAlonePage(part, frame));
                pageNames.insert(LowerCase(ExtractFileNameOnly(split)));
                for (const std::string& keyword : part.Keywords) keywords.emplace_back(keyword, split);
            }
        }
        files->Clear();
        for (const std::string& page : names) files->AddLine(page, page);
    }

    // The compiler reads the files these options and aliases name too.
    std::vector<std::string> named{fs::path(copy).filename().string()};
    const auto refuseNamedOutside = [&](const std::string& value) {
        if (value.empty()) return;
        refuseOutside(value, fs::path(value).is_absolute() ? value : (fs::path(projectDirectory) / value).string());
        named.push_back(value);
    };
    for (const char* key : {"Index file", "Contents file", "Default topic"}) {
        TStringList values;
        options.GetValues(key, values);
        for (int i = 0; i < values.Count(); ++i) refuseNamedOutside(TrimText(values[i]));
    }
    if (const TL1Section* aliases = file.GetSection("ALIAS"))
        for (int i = 0; i < aliases->Lines().Count(); ++i) {
            const std::string line = TrimText(aliases->Lines()[i]);
            if (SameText(line.substr(0, 8), "#include"))
                refuseNamedOutside(TrimText(line.substr(8)));
            else if (const std::size_t equals = line.find('='); equals != std::string::npos)
                refuseNamedOutside(TrimText(line.substr(equals + 1)));
        }
    if (!options.HasKey("Index file") && !keywords.empty()) {
        std::stable_sort(keywords.begin(), keywords.end(),
                         [](const auto& a, const auto& b) { return AnsiUpperCase(a.first) < AnsiUpperCase(b.first); });
        const std::string index = name + ".hhk";
        written.Write(index, IndexText(keywords));
        options.WriteValue("Index file", index);
        named.push_back(index);
    }

    if (TL1Section* map = file.GetSection("MAP")) {
        std::vector<TDefine> kept;
        int leftOut = 0;
        for (int i = 0; i < map->Lines().Count(); ++i) {
            std::istringstream words(map->Lines()[i]);
            std::string directive;
            std::string header;
            if (!(words >> directive >> header) || directive != "#include") continue;
            const fs::path path = fs::path(header).is_absolute() ? fs::path(header) : fs::path(projectDirectory) / header;
            refuseOutside(header, path.string());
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
            const std::string header = name + "_map.h";
            written.Write(header, text);
            named.push_back(header);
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
    // Within the folder the build keeps to, else the help project's own.
    const std::string boundary = WriteBoundaryFolder();
    LinkMissingEntries(projectDirectory, input, {}, {helpFile}, boundary.empty() ? projectDirectory : boundary, written);
    written.RemoveTheRest();
    named.insert(named.end(), names.begin(), names.end());
    return {copy, (input / helpFile).string(), named};
}

}  // namespace vessaro
