// Updating the help project files of WinHelp (HPJ) and HTML Help (HHP).

#include "output/tasks/help_project_files.h"

#include <filesystem>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/line_values.h"
#include "foundation/base/string_list.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/ini_file.h"
#include "foundation/host/break_check.h"
#include "foundation/host/dialogs.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// Brings a WinHelp or HTML Help project file in line with the sources, pictures and map files of a
// build. UpdateHPJFile and UpdateHHPFile both refuse line breaks first, then see to it that the
// file exists, load it as sections, write the Files and Map sections anew, set single options and
// save last. An exception before the save leaves an existing project file as it was. A missing HPJ
// file ends the update with a message, while a missing HHP file is first created with a few
// options.
const char* const kCrLf = "\r\n";

void ShowMissingProject(const std::string& kind, const std::string& file) {
    ShowInformation("The Help Project File (" + kind + ") doesn't exists.\r\n\r\nThe missing file is: " + file + "." +
                    kCrLf + kCrLf +
                    "You must copy an existing file/template manually. (Sorry, this will be fixed in a later version.)");
}

// Raises the error again with the project's name in front, since the caller passes it on
// unchanged.
void Load(TL1Inifile& file, const std::string& name) {
    try {
        file.LoadFromFile(name);
    } catch (const Exception& e) {
        throw Exception("Couldn't open Help Project: " + name + kCrLf + e.Message());
    }
}

void AddLine(TL1Section& section, const std::string& line) { section.AddLine(line, line); }

void WriteFiles(TL1Inifile& file, const std::vector<std::string>& sources, const std::vector<std::string>& more) {
    TL1Section& files = *file.EnsureSection("Files");
    // Cleared first, so files gone from the update vanish from the project; lines added to the
    // section by hand go with them.
    files.Clear();
    for (const std::string& name : sources) AddLine(files, name);
    for (const std::string& name : more) AddLine(files, name);
}

void WriteMap(TL1Inifile& file, const std::vector<std::string>& mapFiles) {
    TL1Section& map = *file.EnsureSection("Map");
    // As with the files, the section afterwards holds just the map files of this update.
    map.Clear();
    for (const std::string& name : mapFiles) AddLine(map, "#include " + name);
}

// A value of a line: a line break in it would add lines to the file.
const std::string& Line(const std::string& value, const std::string& what, const std::string& file) {
    return OneLineValue(value, "The " + what + " written to the help project file " + file);
}

// Every value of the update goes on a line of its own; refused before the
// file is touched.
void RefuseLineBreaks(const THelpProjectUpdate& update) {
    const std::string& file = update.ProjectFile;
    // The results of these calls are dropped; they are made for the error that a line break
    // raises.
    Line(file, "name of the file", file);
    Line(update.Title, "project's \"Title\"", file);
    Line(update.CustomDefaultTopic, "\"CustomDefaultTopic\"", file);
    Line(update.OverviewTopicFile, "overview topic file", file);
    Line(update.ImagesDirectory, "images directory", file);
    Line(update.TemplateImagesDirectory, "template images directory", file);
    for (const std::string& source : update.Sources) Line(source, "source file", file);
    for (const std::string& map : update.MapFiles) Line(map, "map file", file);
}

// The length test comes first, as the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWithText(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && SameText(text.substr(text.size() - end.size()), end);
}

}  // namespace

// Compares the paths as text after making them absolute against the current directory, so symbolic
// links are not resolved and the target need not exist. From /p/out to /p/images the result is
// ../images, with forward slashes. A target equal to the directory gives an empty string instead
// of a dot.
std::string RelativePathFrom(const std::string& directory, const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path base = fs::absolute(fs::path(directory)).lexically_normal();
    const fs::path path = fs::absolute(fs::path(target)).lexically_normal();
    std::string relative = path.lexically_relative(base).generic_string();
    if (relative == ".") relative.clear();
    return relative;
}

// Returns false only when the project file is missing; other failures leave as exceptions. The
// missing file is not created here.
bool UpdateHPJFile(const THelpProjectUpdate& update) {
    const std::string& name = update.ProjectFile;
    RefuseLineBreaks(update);
    if (!FileExists(name)) {
        ShowMissingProject("HPJ", name);
        return false;
    }
    TL1Inifile file;
    Load(file, name);
    WriteFiles(file, update.Sources, {});
    if (TL1Section* options = file.GetSection("Options")) {
        // BMROOT may stand in the section more than once, so lines are added rather than one value
        // replaced. Asking for the value first keeps repeated builds from adding the same line
        // again.
        if (!update.TemplateImagesDirectory.empty() && !options->HasValue("BMROOT", update.TemplateImagesDirectory))
            AddLine(*options, "BMROOT=" + update.TemplateImagesDirectory);
        const std::string relative = RelativePathFrom(ExtractFileDir(name), update.ImagesDirectory);
        if (!options->HasValue("BMROOT", relative)) AddLine(*options, "BMROOT=" + relative);
        // The help compiler reads the project as Windows-1252.
        options->WriteValue("Title", UTF8ToAnsi(update.Title));
    } else {
        // Only the options are skipped then; files, windows and map are still written and saved.
        Logger().LogUserWarning("Couldn't find [Options] section in the .HPJ file!");
    }
    TL1Section& windows = *file.EnsureSection("Windows");
    if (update.HasSourceDirectories) {
        // A window that is already defined is left alone, so changes made to it in the project
        // survive later builds.
        if (!windows.HasKey("Example")) {
            AddLine(windows, "Example=\"Examples\",(653,102,420,600),20736,(r14876671),(r12632256),f3");
            Logger().LogHint("Added Example window to the .HPJ file.");
        }
        if (!windows.HasKey("pme")) {
            AddLine(windows, "pme=\"Properties, Methods and Events\",(5,5,280,750),4,,(192,192,192),f2");
            Logger().LogHint("Added Properties, Methods and Events window to the .HPJ file.");
        }
    }
    WriteMap(file, update.MapFiles);
    file.SaveToFile();
    return true;
}

// Unlike the HPJ update, this lists pictures among the files and turns absolute paths into ones
// relative to the project's directory.
bool UpdateHHPFile(const THelpProjectUpdate& update) {
    const std::string& name = update.ProjectFile;
    RefuseLineBreaks(update);
    if (!FileExists(name)) {
        Logger().LogHint("Creating minimal HHP file: " + name);
        std::string text = std::string("[OPTIONS]") + kCrLf + "Auto Index=Yes" + kCrLf + "Compatibility=1.1 or later" + kCrLf;
        if (update.DelphiUsed)
            text += "Default topic=html/" + ExtractFileNameOnly(update.OverviewTopicFile) + ".htm" + kCrLf;
        SaveStringToFile(text, name);
    }
    // Reached after the creation as well, so a file that still is not there ends in the message
    // and false.
    if (!FileExists(name)) {
        ShowMissingProject("HHP", name);
        return false;
    }
    TStringList images;
    // A picture directory that is unset or does not exist leaves the list empty, and the project
    // then names no pictures.
    if (!update.ImagesDirectory.empty() && IsDirectory(update.ImagesDirectory))
        ListFileNamesByMaskSorted(update.ImagesDirectory, "*.*", false, true, true, &images);
    // Listed relative to the project, so it can be moved and compiled elsewhere.
    const std::string projectDirectory = ExtractFileDir(std::filesystem::absolute(name).string());
    std::vector<std::string> imageLines;
    std::string prefix = RelativePathFrom(projectDirectory, update.ImagesDirectory);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // Picture names come from the disk, where RefuseLineBreaks has not seen them, so each is
    // checked here. The prefix images and the file a.png give images/a.png; an empty prefix means
    // that the pictures lie beside the project.
    for (int i = 0; i < images.Count(); ++i)
        imageLines.push_back(Line(prefix.empty() ? images[i] : prefix + "/" + images[i], "picture", name));
    std::vector<std::string> sources;
    // A relative source is written as it stands, so it must already be relative to the project's
    // directory.
    for (const std::string& source : update.Sources)
        sources.push_back(std::filesystem::path(source).is_absolute() ? RelativePathFrom(projectDirectory, source) : source);

    TL1Inifile file;
    Load(file, name);
    WriteFiles(file, sources, imageLines);
    TL1Section& options = *file.EnsureSection("Options");
    // Written as it is, whereas the HPJ update converts the title to Windows-1252.
    options.WriteValue("Title", update.Title);
    // Without a master topic file the key is removed, so a contents file named by an earlier build
    // does not linger.
    if (update.HasMasterTopicFile)
        options.WriteValue("Contents file", ExtractFileNameOnly(name) + ".hhc");
    else
        options.DeleteKey("Contents file");
    // Type 1 opens with the overview topic and type 2 with the custom one. For any other type the
    // key is deleted, along with a topic set by an earlier build.
    switch (update.DefaultTopicType) {
        case 1:
            options.WriteValue("Default topic", ExtractFileNameOnly(update.OverviewTopicFile) + ".htm");
            break;
        case 2: {
            std::string topic = update.CustomDefaultTopic;
            // A topic named start becomes start.htm, while start.html stays as it is.
            if (!EndsWithText(topic, ".htm") && !EndsWithText(topic, ".html")) topic += ".htm";
            options.WriteValue("Default topic", topic);
            break;
        }
        default:
            options.DeleteKey("Default topic");
            break;
    }
    // Written in both cases, so that a Yes from an earlier build is replaced once the search is
    // turned off.
    options.WriteValue("Full-text search", update.FullTextSearch ? "Yes" : "No");
    std::vector<std::string> mapFiles;
    // Map files follow the same rule as the sources: absolute paths become relative, the others
    // are kept.
    for (const std::string& map : update.MapFiles)
        mapFiles.push_back(std::filesystem::path(map).is_absolute() ? RelativePathFrom(projectDirectory, map) : map);
    WriteMap(file, mapFiles);
    file.SaveToFile();
    return true;
}

}  // namespace vessaro
