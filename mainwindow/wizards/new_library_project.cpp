// The library project's generator: source directories from a directory or a
// .dpr file.

#include "mainwindow/wizards/new_library_project.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/wizards/resolve_unit_names.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/project_relocation.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/parsing/delphi_project_file.h"
#include "sourceanalysis/parsing/delphi_project_file_parser.h"

namespace vessaro {

namespace {

// Creates a library help project in memory and saves it once it is filled.
// GenerateNewLibraryProject first settles the list of files to write, then gives the project its
// source directories, either from one scanned directory or from the units of a .dpr file grouped
// by directory, and then writes the topic file and the project file. The plan's order binds the
// steps together: entry 0 is the project file, and entry 1, the topic file, is there only with a
// template. The generator carries the trimmed paths, so its fields must be set before
// AddUnitsFromProjectFile reads them.
constexpr const char* kUnresolvedQuestion =
    "Some units where found in the .dpr file without location information ('in'-clause). Do you want to "
    "include some of these in the project?";

std::string ProjectBase(const NewLibraryProjectValues& values) {
    return JoinPath(values.projectDirectory, TrimText(values.stem));
}

}  // namespace

std::vector<std::string> PlanNewLibraryProject(const NewLibraryProjectValues& values) {
    std::vector<std::string> files{ProjectBase(values) + ".Q4RProject"};
    if (!ChosenTemplate(values.templateName).empty()) files.push_back(ProjectBase(values) + ".topics");
    return files;
}

void AddSourceDirectoryFiles(TQ4RSourceDirectory& directory) {
    TStringList files;
    {
        // The inner block ends the wait cursor as soon as the listing is done, before the files
        // are added.
        WaitCursorScope wait;
        ProgressBarStatusReporter().SetStatusText("Scanning " + directory.GetSourceDir()->GetPath());
        ListFilesByMask(directory.GetSourceDir()->GetPath(), "*.pas", &files);
    }
    for (const std::string& file : files) directory.AddFile(file);
}

void AddUnitsFromProjectFile(TL0NewLibraryHelpProject& generator, TVessaroProject& project,
                             const std::string& projectDirectory) {
    TStringList located;
    TStringList unlocated;
    // A file that does not parse leaves the project without source directories, and the caller
    // still goes on to save it.
    if (!ParseDelphiProjectFile(generator.DPRFile, nullptr, false, &located, &unlocated)) return;
    const std::string dprDirectory = ExtractFileDir(generator.DPRFile);
    // An 'in' clause may give a path relative to the .dpr file. It has to be made full before the
    // units are grouped by directory.
    ExpandFileNamesFromDirectory(dprDirectory, &located);
    // The question comes up only when there are such units. Any answer but Yes leaves them out and
    // goes on with the located ones; with Yes the resolver adds what it finds to located, so
    // grouping must wait until here.
    if (unlocated.Count() > 0 &&
        UIHost().MessageBox(DialogKind::Confirmation, kUnresolvedQuestion, DialogButtons::YesNo) == DialogResult::Yes)
        ResolveUnitNames(dprDirectory, unlocated, located);
    const std::unique_ptr<TqsDirectoriesWithFilenames> groups = GroupFilesByDirectory(&located);
    // Must run before the loop, which takes each source directory's name from GroupName().
    groups->AssignGroupNames(nullptr);
    for (int i = 0; i < groups->Count(); ++i) {
        TqsDirectoryWithFilenames* group = groups->GetDirectory(i);
        const IntfPtr<TQ4RSourceDirectory> directory = project.Delphi().SourceDirectories().AddNew();
        directory->SetName(group->GroupName());
        directory->GetSourceDir()->SetName(ProjectRelativeName(group->Directory(), projectDirectory));
        directory->GetDocDir()->SetName(ProjectRelativeName(generator.DocDirectory, projectDirectory));
        for (const std::string& file : group->Filenames()) directory->AddFile(file);
    }
}

void GenerateNewLibraryProject(TL0NewLibraryHelpProject& generator, const NewLibraryProjectValues& values,
                               std::string& projectFile, TqsVessaroTemplateManager& templates) {
    const std::vector<std::string> plan = PlanNewLibraryProject(values);
    // Comes before any directory or file is made, so a refusal leaves the disk as it was.
    ConfirmReplacingFiles(plan);

    WaitCursorScope wait;
    IqsStatusReporter& progress = ProgressBarStatusReporter();
    // The destructor clears the status text and ends the progress on every way out, also when a
    // later step throws.
    struct EndProgress {
        IqsStatusReporter& r;
        ~EndProgress() {
            r.SetStatusText("");
            r.EndProgress();
        }
    } end{progress};
    // One step for the sources and one for each planned file: 2 without a template, 3 with one. A
    // new step needs its own count here.
    progress.BeginProgress(static_cast<int>(plan.size()) + 1);

    const std::string libraryDirectory = TrimText(values.libraryDirectory);
    generator.LibraryDirectory = libraryDirectory;
    generator.DPRFile = TrimText(values.dprFile);
    generator.DocDirectory = TrimText(values.docDirectory);
    L1CreateDirectoryIfNotExists(JoinPath(values.projectDirectory, "images"), false, "");
    const std::string stem = TrimText(values.stem);
    generator.SetLookup("Company", values.company);
    generator.SetLookup("ApplicationName", values.title);
    generator.SetLookup("Title", values.title);
    generator.SetLookup("ExeName", stem);
    generator.SetLookup("Name", stem);

    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->SetOutputs(IntfPtr<IQ4ROutputs>(new TQ4ROutputs(*project)));
    project->SetName(stem);
    project->SetTitle(values.title);
    // Named first: the source directories' names count from its folder.
    project->GetProjectFileName()->SetName(plan[0]);
    // What lies in the project's folder is stored relative to it, so the
    // folder can move.
    const std::string projectDirectory = TrimText(values.projectDirectory);
    if (!libraryDirectory.empty()) {
        const IntfPtr<TQ4RSourceDirectory> directory = project->Delphi().SourceDirectories().AddNew();
        directory->GetSourceDir()->SetName(ProjectRelativeName(libraryDirectory, projectDirectory));
        // Without a documentation directory the name is left unset.
        if (!generator.DocDirectory.empty())
            directory->GetDocDir()->SetName(ProjectRelativeName(generator.DocDirectory, projectDirectory));
        // The trailing backslash goes first so that the last part is a name: "C:\Lib\Source\"
        // gives "Source".
        directory->SetName(ExtractLastDirName(RemoveTrailingBackslash(libraryDirectory)));
        AddSourceDirectoryFiles(*directory);
    } else {
        // Reached only without a library directory, so a .dpr file must be given. Page2Complete
        // asks for one of the two.
        QS_ASSERT(!generator.DPRFile.empty(), "U_NewLibraryHelpProject");
        progress.SetStatusText("Reading " + generator.DPRFile);
        AddUnitsFromProjectFile(generator, *project, projectDirectory);
    }
    progress.Step();

    // The same test as in PlanNewLibraryProject, so plan[1] exists whenever the block below runs.
    const std::string template_ = ChosenTemplate(values.templateName);
    if (!template_.empty()) {
        progress.SetStatusText("Writing " + plan[1]);
        // A new topic file gets LF line ends.
        generator.FileLineBreak = "\n";
        // Sets the line break back to CR LF when the block is left, also when GenerateToFile
        // throws. It restores that fixed value, not the one found before.
        struct RestoreLineBreak {
            TL1TextGenerator& g;
            ~RestoreLineBreak() { g.FileLineBreak = "\r\n"; }
        } restore{generator};
        generator.GenerateToFile(templates.TemplateFileName(kTopicFileTemplates, template_), plan[1]);
        generator.Reset();
        // The topic file is both listed and made the master topic file. Both must be set before
        // Save to reach the project file.
        project->GetTopicFiles()->AddNew()->SetName(ProjectRelativeName(plan[1], projectDirectory));
        project->GetMasterTopicFile()->SetName(ProjectRelativeName(plan[1], projectDirectory));
        progress.Step();
    }
    progress.SetStatusText("Writing " + plan[0]);
    project->Save();
    progress.Step();
    // Undoes the pairing made above, where the outputs were built on *project. It follows Save,
    // which still runs with the outputs attached.
    project->SetOutputs(nullptr);
    projectFile = plan[0];
}

}  // namespace vessaro
