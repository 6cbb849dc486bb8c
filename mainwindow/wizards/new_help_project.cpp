// The end-user help project's generator and the help-project file of a new
// output.

#include "mainwindow/wizards/new_help_project.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "framework/properties/global_settings.h"
#include "project/outputs/outputs.h"
#include "project/project_relocation.h"
#include "project/vessaro_project.h"

namespace vessaro {

// Plans and writes a new end-user help project, and fills the single help-project file of a new
// output. GenerateNewHelpProject has the target files planned, asks before replacing any,
// generates the topic files and saves the project that lists them last. GenerateHelpProjectFile
// fills one template and does not ask, so its caller confirms first. Both hand company, title and
// executable name to the generator through these lookups, which offer title and executable name
// under two keys each. The remaining functions prepare the list of templates and keep the "_WT"
// ones out of it, because planning adds them itself.
void TL0NewHelpProject::SetProjectLookups(const std::string& company, const std::string& title,
                                          const std::string& exeName) {
    SetLookup("Company", company);
    SetLookup("ApplicationName", title);
    SetLookup("Title", title);
    SetLookup("ExeName", exeName);
    SetLookup("Name", exeName);
}

// The entry for no template is compared before trimming, so it has to be passed exactly as it was
// listed. A blank choice also ends up as no template.
std::string ChosenTemplate(const std::string& choice) {
    return choice == kNoTemplate ? std::string() : TrimText(choice);
}

// Writes nothing; it only looks whether the "_WT" template exists. For the name "Tides" and the
// template "Basic" it plans "Tides.Q4RProject", "images" and "Tides.topics", and with whatsThis
// also "Tides_WT.topics" if "Basic_WT" is there; if it is not, that file is left out without a
// message.
NewHelpProjectFiles PlanNewHelpProject(const std::string& directory, bool whatsThis,
                                       const std::string& templateName, const std::string& exeName,
                                       TqsVessaroTemplateManager& templates) {
    NewHelpProjectFiles files;
    const std::string template_ = ChosenTemplate(templateName);
    files.projectFile = JoinPath(directory, exeName + ".Q4RProject");
    files.imagesDirectory = JoinPath(directory, "images");
    // The main topic file has to come first: the generator picks the template and the master topic
    // file by position.
    if (!template_.empty()) {
        files.topicFiles.push_back(JoinPath(directory, exeName + ".topics"));
        if (whatsThis && FileExists(templates.TemplateFileName(kTopicFileTemplates, template_ + "_WT")))
            files.topicFiles.push_back(JoinPath(directory, exeName + "_WT.topics"));
    }
    return files;
}

std::vector<std::string> ExistingFiles(const std::vector<std::string>& files) {
    std::vector<std::string> existing;
    for (const std::string& file : files)
        if (FileExists(file)) existing.push_back(file);
    return existing;
}

// An answer other than Yes raises EAbort, so callers have to ask before they write anything. If
// none of the files exists, no question appears.
void ConfirmReplacingFiles(const std::vector<std::string>& files) {
    const std::vector<std::string> existing = ExistingFiles(files);
    if (existing.empty()) return;
    std::string question = existing.size() == 1 ? "This file already exists:\r\n" : "These files already exist:\r\n";
    for (const std::string& file : existing) question += "\r\n" + file;
    question += existing.size() == 1 ? "\r\n\r\nReplace it?" : "\r\n\r\nReplace them?";
    if (UIHost().MessageBox(DialogKind::Confirmation, question, DialogButtons::YesNo) != DialogResult::Yes)
        throw EAbort("The user kept the existing files");
}

// projectFile is an output and is set at the very end, so it keeps its old value when the user
// refuses or a step raises.
void GenerateNewHelpProject(TL0NewHelpProject& generator, const std::string& company, const std::string& product,
                            std::string& projectFile, const std::string& directory, bool whatsThis,
                            const std::string& templateName, const std::string& exeName,
                            TqsVessaroTemplateManager& templates) {
    const NewHelpProjectFiles plan = PlanNewHelpProject(directory, whatsThis, templateName, exeName, templates);
    std::vector<std::string> written = plan.topicFiles;
    // Put in front so the question names the project file first. The same list gives the number of
    // progress steps: two topic files and the project make three.
    written.insert(written.begin(), plan.projectFile);
    // Asked before directories are made or progress begins, so a refusal leaves the disk as it
    // was.
    ConfirmReplacingFiles(written);

    WaitCursorScope wait;
    IqsStatusReporter& progress = ProgressBarStatusReporter();
    progress.BeginProgress(static_cast<int>(written.size()));
    // Ends the progress on every way out, also when generating or saving raises.
    struct EndProgress {
        IqsStatusReporter& r;
        ~EndProgress() { r.EndProgress(); }
    } end{progress};

    generator.ExeName = exeName;
    generator.WhatsThis = whatsThis;
    generator.SetProjectLookups(company, product, exeName);
    L1CreateDirectoryIfNotExists(ExtractFileDir(plan.projectFile), false, "");
    L1CreateDirectoryIfNotExists(plan.imagesDirectory, false, "");
    const std::string template_ = ChosenTemplate(templateName);
    // New topic files get LF line ends; the help project keeps CR LF.
    generator.FileLineBreak = "\n";
    // The generator belongs to the caller and may write a help-project file next. The guard sets
    // CR LF itself and does not bring back an earlier value.
    struct RestoreLineBreak {
        TL1TextGenerator& g;
        ~RestoreLineBreak() { g.FileLineBreak = "\r\n"; }
    } restore{generator};
    for (std::size_t i = 0; i < plan.topicFiles.size(); ++i) {
        progress.SetStatusText("Writing " + plan.topicFiles[i]);
        // Position 0 is the main topic file; the only other one the plan can hold is the "_WT"
        // file.
        generator.GenerateToFile(templates.TemplateFileName(kTopicFileTemplates, i == 0 ? template_ : template_ + "_WT"),
                                 plan.topicFiles[i]);
        generator.Reset();
        progress.Step();
    }
    generator.Reset();

    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->SetOutputs(IntfPtr<IQ4ROutputs>(new TQ4ROutputs(*project)));
    project->SetName(exeName);
    project->SetTitle(product);
    project->GetProjectFileName()->SetName(plan.projectFile);
    // Topic files beside the project are stored relative to its folder.
    const std::string projectDirectory = ExtractFilePath(plan.projectFile);
    for (std::size_t i = 0; i < plan.topicFiles.size(); ++i) {
        // With "Tides.topics" in the same folder as the project file, just "Tides.topics" is
        // stored, so the folder can be moved as a whole.
        const std::string topicFile = ProjectRelativeName(plan.topicFiles[i], projectDirectory);
        project->GetTopicFiles()->AddNew()->SetName(topicFile);
        // The first topic file becomes the master. Without a template the loop does not run and no
        // master is named.
        if (i == 0) {
            QS_ASSERT(project->GetMasterTopicFile(), "U_NewHelpProject");
            project->GetMasterTopicFile()->SetName(topicFile);
        }
    }
    progress.SetStatusText("Writing " + plan.projectFile);
    project->Save();
    progress.Step();
    // The outputs were built over a reference to this project, so they are detached before it goes
    // away.
    project->SetOutputs(nullptr);
    projectFile = plan.projectFile;
}

// Overwrites an existing target without a question; the output wizard asks through
// ConfirmReplacingFiles beforehand.
void GenerateHelpProjectFile(TL0NewHelpProject& generator, const std::string& company, const std::string& title,
                             const std::string& targetFile, int templateKind, const std::string& templateName,
                             const std::string& exeName, TqsVessaroTemplateManager& templates) {
    WaitCursorScope wait;
    // Both fill-ins write nothing, so their places in the template come out empty. They are
    // registered before the template is generated.
    generator.RegisterFillIn("Files", [](TL1TextGenerator&, const std::string&) {});
    generator.RegisterFillIn("Maps", [](TL1TextGenerator&, const std::string&) {});
    generator.SetProjectLookups(company, title, exeName);
    L1CreateDirectoryIfNotExists(ExtractFileDir(targetFile), false, "");
    generator.GenerateToFile(templates.TemplateFileName(templateKind, templateName), targetFile);
}

void RemoveWhatsThisTemplates(TStringList& list) {
    // Runs from the end, so a deletion does not shift the entries still to be looked at.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const std::string name = ExtractFileNameOnly(list[i]);
        // The length is tested first, because subtracting 3 from a shorter size would wrap around.
        // "Basic_WT" is removed and "Basic" stays.
        if (name.size() >= 3 && EqualText(name.substr(name.size() - 3), "_WT")) list.Delete(i);
    }
}

std::vector<std::string> TopicFileTemplateChoices(TqsVessaroTemplateManager& templates) {
    TStringList names;
    {
        WaitCursorScope wait;
        templates.ListTemplatesOfType(kTopicFileTemplates, &names, true);
    }
    RemoveWhatsThisTemplates(names);
    // Placed first, so the list has an entry even when no template exists. ChosenTemplate turns
    // this entry back into an empty name.
    std::vector<std::string> choices{kNoTemplate};
    for (const std::string& name : names) choices.push_back(name);
    return choices;
}

}  // namespace vessaro
