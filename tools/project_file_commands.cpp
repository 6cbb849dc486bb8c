// The project-file commands: make a project file over a source directory,
// and show a project file (saving it again under another name).

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/markup/parsing_error_place.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"
#include "framework/components/q4x_strings.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_interfaces.h"
#include "mainwindow/wizards/new_help_project.h"
#include "project/database/db_schema_docs.h"
#include "project/file/master_topic_file.h"
#include "project/file/project_properties_xml.h"
#include "project/output_format_info.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"
#include "tools/loaded_packages.h"
#include "tools/project_file_arguments.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The parsed arguments of "project new". An empty file means that no -o has been seen, which is
// also how a second one is noticed; engines holds the list spellings from CanonicalEngineName,
// repeats included.
struct NewOptions {
    std::string file;
    std::vector<std::string> sources;
    bool recursive = false;
    std::vector<std::string> defines;
    std::vector<std::string> engines;
};

int NewUsage() {
    std::cerr << "vessaro-tool: usage: vessaro-tool project new -o FILE.Q4RProject --sources DIR... [--recursive] "
                 "[-D DEF]... [--format WinHelp|PlainHTML|HTMLHelp]...\n";
    return 2;
}

// The directory as the project file stores it: relative to the file's
// directory, with "/".
std::string RelativeToFile(const std::string& directory, const std::string& file) {
    namespace fs = std::filesystem;
    // Both paths are made absolute and normal first, since the relative path is worked out from
    // their text alone. With the file /work/help/App.Q4RProject and the directory /work/src, the
    // base is /work/help and the result "../src".
    const fs::path base = fs::absolute(fs::path(file)).lexically_normal().parent_path();
    const fs::path target = fs::absolute(fs::path(directory)).lexically_normal();
    std::string relative = target.lexically_relative(base).generic_string();
    // No relative path exists between different roots, such as two Windows drives; the absolute
    // path is stored then. The loop after it cuts closing slashes, so "../src/" and "../src" are
    // stored alike, but leaves a lone "/" whole.
    if (relative.empty()) relative = target.generic_string();
    while (relative.size() > 1 && relative.back() == '/') relative.pop_back();
    return relative;
}

// Whether the folder holds units or include files (any letter case).
bool HoldsSources(const std::filesystem::path& folder) {
    std::error_code error;
    // Looks at the folder's own entries only, not at those of its sub-folders. A folder that
    // cannot be opened gives an empty range here and so counts as holding no sources.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string extension = AnsiLowerCase(entry.path().extension().string());
        if (extension == ".pas" || extension == ".inc") return true;
    }
    return false;
}

// The source directories of the named folders, each once and in the order
// named; with sub-folders, each folder below a named one that holds units or
// include files follows it, sorted by path. Links to folders are not
// followed, so a link back up cannot loop.
std::vector<std::string> SourceFolders(const std::vector<std::string>& named, bool recursive) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    // Two lists run side by side: this one holds resolved paths for comparing, the other the paths
    // as they were named, for the project file. "src" and "./src" resolve to one path, so the
    // second is left out.
    std::vector<fs::path> seen;
    auto add = [&](const fs::path& folder) {
        const fs::path canonical = fs::weakly_canonical(folder);
        if (std::find(seen.begin(), seen.end(), canonical) != seen.end()) return;
        seen.push_back(canonical);
        folders.push_back(folder.lexically_normal().generic_string());
    };
    for (const std::string& top : named) {
        // A named folder is taken even when it holds no sources; HoldsSources filters only the
        // folders below it.
        add(fs::path(top));
        if (!recursive) continue;
        std::vector<fs::path> below;
        std::error_code error;
        // The calls on an entry share the error variable with the walk, but the increment writes
        // it last in each round. The loop therefore ends only on a failure of the walk itself,
        // while an entry that cannot be queried is just skipped.
        for (fs::recursive_directory_iterator it(top, fs::directory_options::none, error), end; !error && it != end;
             it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error) && HoldsSources(it->path())) below.push_back(it->path());
        if (error) throw Exception("Couldn't read the sub-folders of " + top + ": " + error.message());
        // The walk gives entries in no set order, so sorting makes repeated runs store the same
        // list. Each named folder sorts its own sub-folders, which keeps the groups in the order
        // named.
        std::sort(below.begin(), below.end());
        for (const fs::path& folder : below) add(folder);
    }
    return folders;
}

// Sets a new output up as the new-output wizards leave it: listings on, and
// for WinHelp and HTML Help the help project file written from the first
// template of its kind (kept when it exists), under the name the build
// takes when none is stored; says which file it wrote or kept.
void SetUpNewOutput(TVessaroProject& project, IQ4ROutput& output, std::ostream& out) {
    const IntfPtr<IQ4ROutputEngineSettings> settings = output.GetEngineSettings();
    settings->SetImplementation(true);
    // Settings without this interface give null, and full-text search is left alone for them.
    if (const auto htmlHelp = Supports<IQ4ROutputEngineSettings_HTMLHelp>(settings.get()))
        htmlHelp->SetEnableFullTextSearch(true);
    const std::int32_t kind = output.GetEngineKind();
    // Plain HTML leaves here with its listings already on, since it has no help project file.
    if (kind != kEngineKindWinHelp && kind != kEngineKindHTMLHelp) return;
    const auto helpFile = Supports<IQ4ROutputEngineSettings_HelpFile>(settings.get());
    if (!helpFile) return;
    const std::string file = helpFile->GetHelpProjectFileName();
    if (FileExists(file)) {
        out << "kept the help project file " << file << '\n';
        return;
    }
    // The engine kind decides the template list: WinHelp takes the .hpj templates, and HTML Help,
    // the only other kind that gets this far, the .hhp ones.
    const int templateKind = kind == kEngineKindWinHelp ? kHPJTemplates : kHHPTemplates;
    TStringList templates;
    TemplateManager().ListTemplatesOfType(templateKind, &templates, true);
    // Also guards templates[0] below, which needs a filled list. The exception leaves ProjectNew
    // before it reaches Save, so no project file is written.
    if (templates.Count() == 0)
        throw Exception("No help project template for the output \"" + output.GetName() + "\" in " +
                        TemplateManager().TemplateFileName(templateKind, "") + ".");
    TL0NewHelpProject generator;
    GenerateHelpProjectFile(generator, VessaroSettings().GetCompanyName(), project.GetTitleOrName(), file,
                            templateKind, templates[0], project.GetName(), TemplateManager());
    out << "wrote the help project file " << file << '\n';
}

int ProjectNew(const std::vector<std::string>& args, std::ostream& out) {
    NewOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        // The test for an empty file lets only the first -o in here. A second one falls to the
        // next branch: "-o A -o B" reports A and B and returns 2.
        if (args[i] == "-o" && hasValue && options.file.empty()) {
            options.file = args[++i];
        } else if (args[i] == "-o" && hasValue) {
            std::cerr << "vessaro-tool: one project file only: " << options.file << " and " << args[i + 1] << '\n';
            return 2;
        } else if (args[i] == "--sources" && hasValue) {
            options.sources.push_back(args[++i]);
        } else if (args[i] == "--recursive") {
            options.recursive = true;
        } else if (args[i] == "-D" && hasValue) {
            options.defines.push_back(args[++i]);
        } else if (args[i].size() > 2 && args[i].starts_with("-D")) {
            // The size test above leaves a bare "-D" to the usage text; "-DTEST" adds "TEST".
            options.defines.push_back(args[i].substr(2));
        } else if (args[i] == "--format" && hasValue) {
            // The index has moved to the value by now, so the message below can show args[i] as
            // the user typed it.
            const std::string engine = CanonicalEngineName(args[++i]);
            if (engine.empty()) {
                std::cerr << "vessaro-tool: unknown format: " << args[i] << " (WinHelp, PlainHTML or HTMLHelp)\n";
                return 2;
            }
            // Repeats are kept, so naming a format twice asks for two outputs of it.
            options.engines.push_back(engine);
        } else {
            return NewUsage();
        }
    }
    if (options.file.empty() || options.sources.empty()) return NewUsage();
    // The checks on the disk come after the whole command line has been read and before the
    // packages are loaded. They return 1, while a wrong command line returns 2.
    for (const std::string& sources : options.sources)
        if (!std::filesystem::is_directory(sources)) {
            std::cerr << "vessaro-tool: no such source directory: " << sources << '\n';
            return 1;
        }
    if (FileExists(options.file)) {
        std::cerr << "vessaro-tool: the project file exists already: " << options.file << '\n';
        return 1;
    }
    LoadedPackages loaded(PackageOptions{});
    if (loaded.Failed()) return 1;
    try {
        const IntfPtr<TVessaroProject> project(new TVessaroProject);
        // The file name is set before the directories and outputs are made, because relative names
        // in the project count from this file's directory.
        project->GetProjectFileName()->SetName(AbsoluteFileName(options.file));
        // "help/App.Q4RProject" gives the project the name "App".
        project->SetName(ExtractFileNameOnly(options.file));
        for (const std::string& define : options.defines) project->Delphi().GetDefines()->Add(define);
        // One folder stays unnamed, as the project has always made it;
        // several are named by their paths, which tell them apart.
        const std::vector<std::string> folders = SourceFolders(options.sources, options.recursive);
        int unitCount = 0;
        for (const std::string& folder : folders) {
            const IntfPtr<TQ4RSourceDirectory> directory = project->Delphi().SourceDirectories().AddNew();
            // Worked out from the folder and the file named on the command line, both taken from
            // the same working directory. The result serves as the stored path and, with several
            // folders, as the directory's name too.
            const std::string stored = RelativeToFile(folder, options.file);
            if (folders.size() > 1) directory->SetName(stored);
            directory->GetSourceDir()->SetName(stored);
            directory->GetDocDir()->SetName("UnitDocs");
            TStringList units;
            // Only units become files of the directory. A sub-folder taken for its .inc files
            // alone makes a source directory with no units and adds 0 to the count.
            ListFileNamesByMaskSorted(folder, "*.pas", false, true, true, &units);
            for (int i = 0; i < units.Count(); ++i) directory->AddFile(units[i]);
            unitCount += units.Count();
        }
        // The list is attached even when no format was named, so such a project is saved with an
        // empty list of outputs rather than none.
        const IntfPtr<TQ4ROutputs> outputs(new TQ4ROutputs(*project));
        project->SetOutputs(outputs);
        for (const std::string& engine : options.engines) {
            const IntfPtr<IQ4ROutput> output = outputs->AddNewForEngine("", engine);
            // Only the first output finds no default, so the order of the --format options decides
            // which one it is.
            if (!project->GetDefaultOutput()) project->SetDefaultOutput(output.get());
        }
        // Has to come before the steps below, which write the topic file and then the project file
        // into this directory.
        CreateDirectoryForFile(options.file, false, "the project file");
        // "help/App.Q4RProject" gives "help/App.topics".
        const std::string topics = ChangeFileExt(options.file, ".topics");
        const bool written = AddNewMasterTopicFile(*project, topics);
        // Holds back the lines about help project files, so that they follow the "made" line and
        // do not appear when a later step throws.
        std::ostringstream helpProjects;
        for (int i = 0; i < outputs->GetCount(); ++i) SetUpNewOutput(*project, *outputs->GetItem(i), helpProjects);
        // Saved last, so that the file takes in the outputs, the settings made by SetUpNewOutput
        // and whatever the topic file step added to the project.
        project->Save();
        out << "made " << options.file << " with " << unitCount << " units";
        // Three folders with 12 units and two formats give "made App.Q4RProject with 12 units in 3
        // source directories and 2 outputs"; with one folder the middle part is left out.
        if (folders.size() > 1) out << " in " << folders.size() << " source directories";
        out << " and " << outputs->GetCount() << " outputs\n"
            << (written ? "wrote" : "kept") << " the master topic file " << topics << '\n'
            << helpProjects.str();
        return 0;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << ErrorWithPlace(e) << '\n';
        return 1;
    }
}

// "  name = value", a password as stars.
void PrintProperties(IQ4XTypedProperties& properties, const std::string& indent, std::ostream& out) {
    for (int i = 0; i < properties.GetCount(); ++i) {
        const IntfPtr<IQ4XTypedProperty> property = properties.GetItem(i);
        const std::string value = property->GetValue();
        // Tested before the masking, so an empty password prints no line, where stars would
        // suggest that one is set.
        if (value.empty()) continue;
        // The row of stars has a fixed length, so it does not show how long the password is.
        out << indent << property->GetName() << " = " << (IsSecretPropertyName(property->GetName()) ? "********" : value)
            << '\n';
    }
}

std::string Marked(const std::string& path, bool exists) { return exists ? path : path + " (missing)"; }

void PrintFiles(const char* title, IQ4XFilenames& files, std::ostream& out) {
    // An empty list prints nothing, not even its title.
    if (files.GetCount() == 0) return;
    out << "  " << title << '\n';
    for (int i = 0; i < files.GetCount(); ++i) {
        const IntfPtr<IQ4XFilename> file = files.GetItem(i);
        out << "    " << file->GetName() << " -> " << Marked(file->GetPath(), file->Exists()) << '\n';
    }
}

void PrintDelphi(TVessaroProject& project, std::ostream& out) {
    // A version that cannot be read is caught here, not in ProjectShow, so the defines and
    // directories below are still printed.
    try {
        out << "  delphi version " << project.GetDelphiVersion() << '\n';
    } catch (const Exception& e) {
        out << "  delphi version unreadable: " << e.Message() << '\n';
    }
    // These are the defines stored in the project, not the wider list from GetAllDefines that
    // "project defines" prints.
    IQ4XStrings& defines = *project.Delphi().GetDefines();
    for (int i = 0; i < defines.GetCount(); ++i) out << "  define " << defines.GetString(i) << '\n';
    TQ4RSourceDirectories& directories = project.Delphi().SourceDirectories();
    for (int i = 0; i < directories.GetCount(); ++i) {
        TQ4RSourceDirectory& directory = directories.Directory(i);
        out << "  source directory \"" << directory.GetName() << "\"\n    sources " << directory.GetSourceDir()->GetName()
            << " -> " << Marked(directory.GetSourceDir()->GetPath(), directory.GetSourceDir()->Exists())
            << "\n    docs " << directory.GetDocDir()->GetName() << " -> " << directory.GetDocDir()->GetPath() << '\n';
        IQ4RSourceFiles& files = *directory.GetFiles();
        for (int j = 0; j < files.GetCount(); ++j) {
            // The mark comes from a look at the disk under the resolved name, while the stored
            // name is printed to its left.
            const std::string full = files.GetItem(j)->GetFullName(kSourceFullName);
            out << "      " << files.GetItem(j)->GetFileName() << " -> " << Marked(full, FileExists(full)) << '\n';
        }
    }
    PrintFiles("component images", *project.Delphi().GetComponentImageFiles(), out);
}

void PrintProject(TVessaroProject& project, std::ostream& out) {
    out << "project " << project.GetName() << '\n';
    out << "  properties\n";
    PrintProperties(*project.GetProperties(), "    ", out);
    PrintDelphi(project, out);
    // The name is tested because a project may have no master topic file; the line is then left
    // out.
    if (!project.GetMasterTopicFile()->GetName().empty())
        out << "  master topic file " << project.GetMasterTopicFile()->GetName() << '\n';
    PrintFiles("topic files", *project.GetTopicFiles(), out);
    PrintFiles("category files", *project.GetCategoryFiles(), out);
    PrintFiles("WinHelp RTF files", *project.GetWinHelpRTFFiles(), out);
    TQ4R_DBSchemaDocs& docs = project.GetDBSchemaDocs();
    for (int i = 0; i < docs.GetCount(); ++i) {
        const TQ4R_DBSchemaDoc& entry = *docs.GetItem(i);
        out << "  schema doc \"" << entry.GetName() << "\" schema " << entry.GetSchemaName() << " identifier "
            << entry.GetSchemaIdentifier() << " driver " << entry.GetDriverName() << " file "
            << entry.GetDocFilename() << '\n';
        PrintProperties(*entry.GetProperties(), "    ", out);
    }
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    // The list itself may be null, so the loop condition tests it before asking for the count.
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        // The default is found by comparing IDs, so the project's output object is not needed
        // here.
        out << "  output \"" << output->GetName() << "\" engine " << output->GetEngineName()
            << (output->GetID() == project.GetDefaultOutputID() ? " (default)" : "") << '\n';
        // A help file name that cannot be worked out costs only its own line; the properties and
        // the outputs after it are still printed.
        try {
            out << "    help file " << output->GetEngineSettings()->GetHelpFileName() << '\n';
        } catch (const Exception& e) {
            out << "    help file: " << e.Message() << '\n';
        }
        PrintProperties(*output->GetEngineSettings()->GetProperties(), "    ", out);
    }
}

// Shows the user warnings of loading a project file (a password that does
// not open, a file left out) on standard error.
class LoadWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        // Kept off the output stream, so the printed project can be piped or compared without
        // warnings mixed in.
        if (kind == LogEntryKind::UserWarning) std::cerr << "warning: " << text << '\n';
    }
};

int ProjectShow(const std::vector<std::string>& args, std::ostream& out) {
    std::string file;
    std::string saveAs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--save-as" && i + 1 < args.size()) {
            saveAs = args[++i];
        } else if (file.empty() && !args[i].starts_with("--")) {
            file = args[i];
        } else {
            file.clear();
            break;
        }
    }
    if (file.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool project show FILE [--save-as OUT]\n";
        return 2;
    }
    LoadedPackages loaded(PackageOptions{});
    if (loaded.Failed()) return 1;
    // Must outlive the scope below, which refers to it. Both stand before the load, since that is
    // when the warnings arise.
    LoadWarnings warnings;
    const LoggerScope logging(warnings);
    try {
        const IntfPtr<TVessaroProject> project = LoadProjectFile(file);
        // Printed before the new name is set, so the resolved paths shown are those of the file
        // that was loaded.
        PrintProject(*project, out);
        if (!saveAs.empty()) {
            // Save takes no name, so the project is given the new one first; it is made absolute
            // as LoadProjectFile does.
            project->GetProjectFileName()->SetName(AbsoluteFileName(saveAs));
            project->Save();
        }
        project->SetOutputs(nullptr);
        return 0;
    } catch (const EAbort&) {
        // An abort returns 1 without a message; the handler for Exception after it would print
        // one.
        return 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << ErrorWithPlace(e) << '\n';
        return 1;
    }
}

}  // namespace

void AddProjectFileCommands(CommandTable& table) {
    // Both commands take any number of arguments here, because their handlers read the options
    // themselves and answer a wrong command line with usage and exit code 2. A new option has to
    // be added to the handler, its usage text and this entry.
    table.push_back({"project new",
                     "-o FILE.Q4RProject --sources DIR [-D DEF]... [--format WinHelp|PlainHTML|HTMLHelp]...",
                     "makes a project named after FILE with one source directory over DIR (stored relative to "
                     "FILE) holding its *.pas files in name order, the doc directory UnitDocs beside FILE, the "
                     "defines, one output per format (any letter case) with a suggested name, the first the "
                     "default, and beside FILE its master topic file (FILE with .topics, kept when it exists) "
                     "whose contents book holds the generated overview, unit and component links; each output "
                     "with listings (Implementation) on, HTML Help with full-text search, and WinHelp and HTML "
                     "Help with their help project file (.hpj, .hhp) written from the first template of its kind "
                     "as the new-output wizard does (kept when it exists); saves it (an existing FILE is refused)",
                     kAnyArgumentCount, ProjectNew});
    table.push_back({"project show", "FILE [--save-as OUT]",
                     "loads a project file and prints it as indented text (properties, Delphi version and defines, "
                     "source directories and files as stored and resolved, missing ones marked, file lists, "
                     "schema-doc entries and outputs with engine, help file and properties; passwords as stars); "
                     "with --save-as, saves it to OUT",
                     kAnyArgumentCount, ProjectShow});
}

}  // namespace vessaro::tool
