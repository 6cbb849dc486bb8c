// The main window's project, file, combo, settings and build logic.

#include "mainwindow/main_window_controller.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_places.h"
#include "foundation/messages/message_viewers.h"
#include "foundation/messages/processing_messages.h"
#include "framework/application/document_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/status_reporter.h"
#include "framework/images/image_list_interfaces.h"
#include "framework/messages/message_viewer_lookup.h"
#include "mainwindow/base/q4r_globals.h"
#include "mainwindow/help_source_repair.h"
#include "platform/registry.h"
#include "output/tasks/body_change_judge.h"
#include "project/all_build_tasks.h"
#include "project/build_process_args.h"
#include "project/checks/non_existing_files.h"
#include "project/convert/old_project_converter.h"
#include "project/output_interfaces.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/project_relocation.h"
#include "project/tasks/build_services.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_list_executors.h"
#include "project/uptodate/up_to_date_build.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/unitdocs/unit_doc_file_refresh.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "F_Main";

// Why a task that ran no code of its own, or did too little, failed.
std::string FallbackFailureText(IQ4RBuildProcess_TaskForOutput& task) {
    // The tasks it runs after are done, so this is what the executor saw.
    if (!task.CanExecute()) return "not run, because a task it runs after did not succeed";
    // A task can end with status done and still be counted as a failure; the percentage then tells
    // how far it came.
    if (task.GetStatus() == kTaskStatusDone)
        return "done only " + std::to_string(task.GetPercentDone()) + "% of its work";
    return "the task failed";
}

// Where the user's Abort stopped the build: the task that ran and how many
// had run before it.
std::string UserStopText(IQ4RBuildProcess_TasksForOutput& tasks) {
    // Follows the order of the plan and ends at the first task still marked as running. With tasks
    // 1 and 2 finished and 3 running out of 8, the text says "during task 3 of 8" and "2 tasks had
    // run".
    const int count = tasks.GetCount();
    int ran = 0;
    for (int i = 0; i < count; ++i) {
        IQ4RBuildProcess_TaskForOutput& task = *tasks.GetItem(i);
        if (task.GetStatus() == kTaskStatusRunning)
            return "The build was stopped by the user during task " + std::to_string(i + 1) + " of " +
                   std::to_string(count) + ", \"" + task.GetDisplayName() + "\"; " + std::to_string(ran) +
                   (ran == 1 ? " task" : " tasks") + " had run.";
        if (task.GetStatus() != kTaskStatusReset) ++ran;
    }
    // Reached when no task is marked as running, as when the stop came between two tasks.
    return "The build was stopped by the user after " + std::to_string(ran) + " of " + std::to_string(count) +
           " tasks.";
}

}  // namespace

// Only an interactive controller registers itself as the window's services, takes over the save
// action and loads the recent list; a batch controller leaves these globals alone.
MainWindowController::MainWindowController(bool interactive) : interactive_(interactive) {
    recent_.SetAutoSave(interactive_);
    if (!interactive_) return;
    SetMainWindowServices(this);
    // The function captures this, so the destructor has to take it away again.
    SaveProjectAction() = [this](TVessaroProject& project) { SaveProjectFile(project); };
    LoadRecentProjects();
}

MainWindowController::~MainWindowController() {
    DropProject();
    if (!interactive_) return;
    // Another controller may have registered itself since; its entry must not be cleared here.
    if (GetMainWindowServices() == this) SetMainWindowServices(nullptr);
    SaveProjectAction() = nullptr;
}

bool MainWindowController::IsProjectModified() const { return project_ && project_->GetModified(); }

// A modified "Shop.Q4RProject" gives the base caption, "  -  " and "*Shop.Q4RProject". A project
// that was never saved has no file name and shows the base caption alone.
std::string MainWindowController::Caption() const {
    const std::string fileName = project_ ? project_->GetProjectFileName()->GetName() : std::string();
    if (fileName.empty()) return kMainWindowCaption;
    // Unsaved changes are marked before the name, as desktop programs do.
    return std::string(kMainWindowCaption) + "  -  " + (IsProjectModified() ? "*" : "") + ExtractFileName(fileName);
}

void MainWindowController::SetStatusReporter(IntfPtr<IQ4XStatusReporter> reporter) {
    statusReporter_ = std::move(reporter);
}

// The project before is dropped without a save question, so a caller that wants one has to ask
// first.
void MainWindowController::NewUntitledProject() {
    DropProject();
    project_ = IntfPtr<TVessaroProject>(new TVessaroProject);
    project_->SetName("Untitled");
    project_->SetOutputs(IntfPtr<IQ4ROutputs>(new TQ4ROutputs(*project_)));
    // Comes after the name and the outputs are set, so that this setup does not count as a change
    // by the user.
    project_->SetModified(false);
    CurrentProject() = project_;
    if (projectChanged) projectChanged(project_.get());
}

bool MainWindowController::LoadFile(const std::string& fileName) {
    const WaitCursorScope wait;
    Logger().BeginTask("LoadFile: " + fileName);
    // Its destructor ends the log task on every way out, the exceptions included.
    struct EndTask {
        ~EndTask() { Logger().EndTask(); }
    } endTask;
    std::error_code error;
    // With an error code the test returns false instead of throwing, so a folder or an unreachable
    // path ends in the same message as a missing file.
    if (!std::filesystem::is_regular_file(fileName, error)) throw Exception("File doesn't exist: " + fileName);
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    // Projects are told from documents by extension alone, in upper case so that any spelling
    // matches.
    if (extension == ".LIBHPJ" || extension == ".USERHPJ" || extension == ".Q4RPROJECT") return OpenProject(fileName);
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    QS_ASSERT(application, kUnit);
    // A document that is already open is activated without being parsed again. After the repair
    // offer the result is whether the file really got opened, so a No gives false.
    if (!application->GetDocuments()->FindByFileName(fileName, nullptr) && OfferTextEditorForBrokenTopicFile(fileName))
        return static_cast<bool>(application->GetDocuments()->FindByFileName(fileName, nullptr));
    return static_cast<bool>(application->OpenOrActivateDocument(fileName));
}

bool MainWindowController::OpenCommandLineProject(const std::vector<std::string>& args) {
    try {
        const std::string fileName = GetProjectFileFromCommandLine(args);
        // No project on the command line gives false without any message.
        return !fileName.empty() && OpenProject(fileName);
    } catch (const EAbort&) {
        // An abort means the user has already decided, so no error box follows; other errors are
        // shown here and do not reach the caller.
        return false;
    } catch (const Exception& e) {
        UIHost().MessageBox(DialogKind::Error, e.Message(), DialogButtons::Ok);
        return false;
    }
}

void MainWindowController::LoadFiles(const std::vector<std::string>& fileNames) {
    // The results are ignored, but an exception ends the loop and the files after it are not
    // loaded.
    for (const std::string& fileName : fileNames) LoadFile(fileName);
}

// Both questions come before the open project is closed or anything is written, and each answer
// other than Yes, the No included, leaves through the silent abort.
void MainWindowController::ConvertAndOpen(const std::string& fileName, const std::string& extension) {
    if (UIHost().MessageBox(DialogKind::Confirmation,
                            "This project file has an older format. Do you want to convert it to the new one?\r\n"
                            "(a backup of the old will be taken)",
                            DialogButtons::YesNoCancel) != DialogResult::Yes)
        AbortSilently();
    const std::string converted = ChangeFileExt(fileName, ".Q4RProject");
    // The extension arrives in upper case with its dot, so "Shop.libhpj" gets the backup name
    // "Shop.~LIBHPJ".
    const std::string backup = ChangeFileExt(fileName, ".~" + extension.substr(1));
    std::error_code error;
    if (std::filesystem::exists(converted, error) &&
        UIHost().MessageBox(DialogKind::Confirmation,
                            "The project file " + converted +
                                " already exists. Do you want to replace it with the converted project?",
                            DialogButtons::YesNoCancel) != DialogResult::Yes)
        AbortSilently();
    // The open project's save question comes before anything is written.
    CloseProject();
    // The new file is written before the old one is renamed, so a conversion that throws leaves
    // the old project under its own name.
    ConvertOldProject(fileName, converted);
    std::filesystem::rename(fileName, backup, error);
    if (error) throw Exception("Unable to rename " + fileName + " to " + backup + ": " + error.message());
    UIHost().MessageBox(DialogKind::Information,
                        "The old project has been renamed to: \r\n" + backup + "\r\n\r\nThe new project is: \r\n" +
                            converted,
                        DialogButtons::Ok);
    // The converted name ends in .Q4RProject, so this call takes the normal path and does not come
    // back here.
    OpenProject(converted);
    // Reached only when the new project opened; after an error the old entry stays in the list.
    RemoveRecentProject(fileName);
}

bool MainWindowController::OpenProject(const std::string& fileName) {
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    if (extension == ".LIBHPJ" || extension == ".USERHPJ") {
        ConvertAndOpen(fileName, extension);
        return true;
    }
    // False means "not a project file"; a project that cannot be loaded raises instead.
    if (extension != ".Q4RPROJECT") return false;
    // The open project's save question comes first (so that opening the
    // same file again reads what was just saved); it is closed only once the
    // new one has loaded, so a project that fails to load leaves it open.
    if (project_) AskSaveProject();
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->GetProjectFileName()->SetName(fileName);
    try {
        {
            // The inner block ends the wait cursor before the documents are closed, since that may
            // ask the user questions.
            const WaitCursorScope wait;
            project->Load();
        }
        // The project before takes its documents along, each changed one
        // offered to be saved; Cancel leaves it open with what is still open.
        if (interactive_) CloseDocuments();
    } catch (...) {
        // The outputs and their settings hold each other.
        project->SetOutputs(nullptr);
        throw;
    }
    // From here on the new project takes over: the old one is dropped only after loading and
    // closing the documents have both succeeded.
    DropProject();
    ClearMessages();
    project_ = project;
    CurrentProject() = project_;
    if (projectChanged) projectChanged(project_.get());
    AddRecentProject(fileName);
    // With nothing selected the refresh has nothing to restore, so the default output of the new
    // project decides, or the combo stays without a selection if there is none.
    comboSelection_ = -1;
    RefreshOutputCombo();
    comboSelection_ = -1;
    SelectDefaultOutput();
    return true;
}

// Returns true whether or not a project was open; a Cancel at the save question leaves by
// exception, with the project still open.
bool MainWindowController::CloseProject() {
    if (!project_) return true;
    AskSaveProject();
    DropProject();
    return true;
}

void MainWindowController::CloseDocuments() {
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    if (!application) return;
    if (const IntfPtr<IqsDocuments> documents = application->GetDocuments()) documents->CloseAll(soAsk);
}

void MainWindowController::ClearMessages() {
    // Without an application object no viewer is looked up, so there is nothing to clear.
    if (!TheApp()) return;
    if (const IntfPtr<IqsMessageViewer> viewer = FindMessageViewer()) viewer->Clear();
}

// Lets go of the project without asking. The combo is emptied even when no project is open, so no
// entry can point to outputs that are gone.
void MainWindowController::DropProject() {
    comboItems_.clear();
    comboSelection_ = -1;
    if (!project_) return;
    // Listeners are told while the project still exists, so they can drop what they hold of it.
    if (projectChanged) projectChanged(nullptr);
    // The global is cleared only if it still names this project.
    if (CurrentProject() == project_) CurrentProject() = nullptr;
    // The outputs and their settings refer to each other, so releasing the project alone would not
    // free them.
    project_->SetOutputs(nullptr);
    project_ = nullptr;
}

void MainWindowController::AskSaveProject() {
    // Text still in the current editor is taken over first, as it may be what makes the project
    // modified; the check on the next line would miss it otherwise.
    if (saveCurrentEditor) saveCurrentEditor();
    if (!IsProjectModified()) return;
    switch (UIHost().MessageBox(DialogKind::Confirmation, "Save changes to project?", DialogButtons::YesNoCancel)) {
        case DialogResult::Yes:
            SaveProject();
            break;
        case DialogResult::No:
            break;
        default:
            // Cancel raises, so callers such as CloseProject and OpenProject never reach the point
            // where the project is dropped.
            AbortSilently();
    }
}

// Also serves as the global save action, which is why it takes the project as a parameter instead
// of using project_.
void MainWindowController::SaveProjectFile(TVessaroProject& project) {
    if (project.GetProjectFileName()->GetName().empty()) {
        std::string fileName;
        // Cancelling the dialog aborts silently, whereas confirming it with an empty name is an
        // error the user is told about.
        if (!Q4RGlobals().AskProjectFileName(fileName)) AbortSilently();
        if (fileName.empty()) throw Exception("You must provide a filename to save the current project.");
        project.GetProjectFileName()->SetName(fileName);
    }
    // Must run before Save, or the latest typing would be missing from the file.
    if (saveCurrentEditor) saveCurrentEditor();
    project.Save();
    // Not reached when Save throws, so the project stays marked as modified.
    project.SetModified(false);
}

void MainWindowController::SaveProject() {
    if (project_) SaveProjectFile(*project_);
}

// Saves under a new name and, when the folder changes, adapts the names in the project and then
// copies the files it finds by their place. A failed save undoes the name changes; a failed copy
// does not undo the save.
void MainWindowController::SaveProjectAs() {
    if (!project_) return;
    const std::string oldFileName = project_->GetProjectFileName()->GetName();
    std::string fileName = oldFileName;
    if (!Q4RGlobals().AskProjectFileName(fileName)) AbortSilently();
    if (fileName.empty()) throw Exception("You must provide a filename to save the current project.");
    // In another folder the project still reads the same sources and files.
    const std::string oldDirectory = oldFileName.empty() ? std::string() : ExtractFilePath(project_->GetProjectFileName()->GetPath());
    // Made absolute and normalised so that the comparison with the old folder, which is one of
    // plain text, is not misled by parts such as "..".
    const std::string newDirectory =
        ExtractFilePath(std::filesystem::absolute(NativePath(fileName)).lexically_normal().string());
    // Saving Shop as Shop2 in the same folder is not a move: no names are changed and the list of
    // files to copy stays empty.
    const bool moved = !oldDirectory.empty() && oldDirectory != newDirectory;
    ChangedProjectNames rebased;
    std::vector<std::string> folderFiles;
    if (moved) {
        // Collected before the names are rebased, while they still lead to the old folder.
        folderFiles = ProjectFolderFiles(*project_);
        // Keeps the names that were changed, so that the handler below can put them back.
        rebased = RebaseProjectNames(*project_, oldDirectory, newDirectory);
    }
    try {
        project_->GetProjectFileName()->SetName(fileName);
        SaveProjectFile(*project_);
    } catch (...) {
        // Without a move there is nothing in rebased, and only the file name has to be restored.
        RestoreProjectNames(rebased);
        project_->GetProjectFileName()->SetName(oldFileName);
        throw;
    }
    AddRecentProject(fileName);
    // What the project finds by its place in its folder comes along.
    const std::vector<std::string> failed = CopyProjectFolderFiles(folderFiles, oldDirectory, newDirectory);
    // The project is already saved at this point, so files that could not be copied lead to a
    // warning and not to an error.
    if (failed.empty()) return;
    std::string message =
        "The project was saved as " + fileName + ", but not every file it uses was copied into its new folder:";
    for (const std::string& line : failed) message += "\r\n" + line;
    UIHost().MessageBox(DialogKind::Warning, message, DialogButtons::Ok);
}

void MainWindowController::SelectOutputComboItem(int index) {
    // -1 stands for no selection and is accepted: with three entries the valid range is -1 to 2.
    if (index < -1 || index >= static_cast<int>(comboItems_.size()))
        throw Exception("The output combo has no entry " + std::to_string(index) + ".");
    comboSelection_ = index;
}

// Rebuilds the entries from the project's outputs, with "All" as the last one, so the combo always
// has one entry more than the project has outputs.
void MainWindowController::RefreshOutputCombo() {
    // What was selected stays selected: the same output, or "All".
    std::optional<OutputComboItem> selected;
    // A copy is needed, because the list it comes from is emptied on the next line.
    if (comboSelection_ >= 0) selected = comboItems_[static_cast<std::size_t>(comboSelection_)];
    comboItems_.clear();
    comboSelection_ = -1;
    if (!project_) return;
    IntfPtr<IqsQ4XImageList> images;
    if (const IntfPtr<IqsQ4XApplication> application = TheApplication())
        if (const IntfPtr<IqsQ4XImageLists> system = application->GetImageListSystem())
            images = system->FindBySize(16, 16);
    const IntfPtr<IQ4ROutputs> outputs = project_->GetOutputs();
    // A project without an output list still gets the "All" entry.
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        OutputComboItem item;
        item.text = output->GetName();
        item.outputID = output->GetID();
        // The picture is looked up by engine name, and the entry keeps its default image when no
        // 16 by 16 list is available.
        if (images) item.imageIndex = images->GetImageIndex(output->GetEngineName());
        comboItems_.push_back(item);
    }
    OutputComboItem all;
    all.text = "All";
    all.all = true;
    comboItems_.push_back(all);
    if (!selected) return;
    // Matching goes by ID and not by position, so an output that moved or was renamed stays
    // selected. If it has gone, nothing matches and the selection remains -1.
    for (std::size_t i = 0; i < comboItems_.size(); ++i)
        if (comboItems_[i].all == selected->all && comboItems_[i].outputID == selected->outputID)
            comboSelection_ = static_cast<int>(i);
}

void MainWindowController::SelectDefaultOutput() {
    QS_ASSERT(project_, kUnit);
    const std::int32_t id = project_->GetDefaultOutputID();
    // 0 means that no default was chosen; an ID whose output no longer exists is treated the same
    // way. In both cases the selection is left as it was.
    if (id == 0 || !project_->GetDefaultOutput()) return;
    for (std::size_t i = 0; i < comboItems_.size(); ++i)
        if (!comboItems_[i].all && comboItems_[i].outputID == id) comboSelection_ = static_cast<int>(i);
}

void MainWindowController::LoadRecentProjects() { recent_.Load(); }

void MainWindowController::AddRecentProject(const std::string& fileName) {
    // A batch run must not change the user's list of recent projects.
    if (interactive_) recent_.Add(fileName);
}

void MainWindowController::RemoveRecentProject(const std::string& fileName) {
    if (interactive_) recent_.Remove(fileName);
}

void MainWindowController::MoveOldRecentProjectLists() {
    recent_.MoveOldKeys({"\\Software\\Orvikdata\\Vessaro\\1.0\\MRU Items\\UserHelpProjects",
                         "\\Software\\Orvikdata\\Vessaro\\1.0\\MRU Items\\LibraryHelpProjects"});
}

void MainWindowController::ConvertOldRegistrySettings() {
    constexpr const char* kOld = "\\Software\\Orvikdata\\Vessaro";
    constexpr const char* kOldBrowser = "\\Software\\Orvikdata\\VessaroBrowser";
    constexpr const char* kNewBrowser = "\\Software\\Orvikdata\\VessaroBrowser\\1.0";
    // The old key is the sign that there are settings to convert. After a No it is still there, so
    // the next call asks again.
    if (!RegistryKeyExists(std::string(kOld) + "\\MRU Items")) return;
    if (!AskYesNoOrAbort(
            "This version of Vessaro has a slightly different registry \"tree\" than previous versions. Do you want "
            "Vessaro to convert your old settings to the new structure?\r\n\r\nPlease note that this code has *not* "
            "been tested on neither W2K nor Win98.\r\n\r\n(If you don't let Vessaro automatically copy these "
            "settings it, you will loose your previous 'Recently Used Files' list and other minor settings.)"))
        return;
    // These keys keep their names and only change their parent, from the old root to the new one.
    for (const char* key : {"Editor", "Defaults", "MRU Items"})
        MoveRegistryKey(std::string(kOld) + "\\" + key, std::string(kMainWindowRegistryRoot) + "\\" + key, true);
    for (const char* name : {"Company", "HelpCompiler"})
        MoveRegistryStringValue(kOld, name, kMainWindowRegistryRoot, name, true);
    MoveRegistryBoolValue(kOld, "HandleDBCSInComments", kMainWindowRegistryRoot, "HandleDBCSInComments", true);
    for (const char* key : {"MRU Items", "Settings", "MainForm"})
        MoveRegistryKey(std::string(kOldBrowser) + "\\" + key, std::string(kNewBrowser) + "\\" + key, true);
    // The recent list was read when the controller was created, before the old entries were moved,
    // so it is read again.
    LoadRecentProjects();
}

// Brings the unit's documentation file in line with its source. It needs a documentation directory
// and refuses to work on a file that is open in an editor.
void MainWindowController::SyncUnitDoc(TQ4RSourceDirectory& fileGroup, IQ4RSourceFile& sourceFile) {
    QS_ASSERT(project_, kUnit);
    const WaitCursorScope wait;
    // A name of nothing but blanks counts as not set.
    if (TrimText(fileGroup.GetDocDir()->GetName()).empty())
        throw Exception(
            "First you must set the Documentation Directory for this filegroup, else Q4R is not able to find out "
            "where to store/find this Unit Documentation File");
    const std::string docFile = sourceFile.GetFullName(kUnitDocFullName);
    const std::string unitFile = sourceFile.GetFullName(kSourceFullName);
    if (const IntfPtr<IqsQ4XApplication> application = TheApplication()) {
        if (const IntfPtr<IqsDocumentView> view = application->FindDocumentView(docFile, nullptr)) {
            // The open document is brought to the front before the error, so the user sees which
            // one to close.
            application->SetActiveDocumentView(view);
            throw Exception(
                "Couldn't resync because UnitDoc file already open in the editor. Please close the UnitDoc file and "
                "try again.");
        }
    }
    RefreshUnitDocFile(project_.get(), unitFile, docFile, statusReporter_);
}

void MainWindowController::OpenUnitDoc(TQ4RSourceDirectory& fileGroup, IQ4RSourceFile& sourceFile, bool syncFirst) {
    const WaitCursorScope wait;
    // Raises when the sync is refused, and then nothing is opened.
    if (syncFirst) SyncUnitDoc(fileGroup, sourceFile);
    const std::string docFile = sourceFile.GetFullName(kUnitDocFullName);
    std::error_code error;
    if (!std::filesystem::exists(docFile, error)) {
        // No returns without opening anything; with Yes the sync below creates the file.
        if (!AskYesNoOrAbort("Unitdoc file: " + docFile + " currently doesn't exist. Do you want to create it?"))
            return;
        SyncUnitDoc(fileGroup, sourceFile);
    }
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    QS_ASSERT(application, kUnit);
    application->OpenOrActivateDocument(docFile);
}

// An existing file is simply loaded. Otherwise the user is asked first, and a No or a missing
// schema gives false with no file written.
bool MainWindowController::OpenDBSchemaDoc(const std::string& fileName) {
    std::error_code error;
    if (std::filesystem::is_regular_file(fileName, error)) return LoadFile(fileName);
    if (UIHost().MessageBox(DialogKind::Confirmation,
                            "Create empty database schema documentation file named: " + fileName + "?",
                            DialogButtons::YesNo) != DialogResult::Yes)
        return false;
    TSGML_DTD* schema = FindDTDByName("QSDatabaseSchemaDoc");
    if (!schema) {
        ShowInformation("Unable to load DTD/Schema named: QSDatabaseSchemaDoc");
        return false;
    }
    schema->CreateEmptyDocumentFile(fileName, false);
    // Takes the same route as an existing file, so its result too tells whether the document was
    // opened.
    return LoadFile(fileName);
}

void MainWindowController::OfferToSaveDocuments() {
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    if (!application) return;
    const IntfPtr<IqsDocuments> documents = application->GetDocuments();
    // The question is asked only if at least one document has changes.
    if (!documents || !documents->AnyModified()) return;
    switch (UIHost().MessageBox(DialogKind::Confirmation,
                                "Save changes to open documents (may be necessary for proper resulting help file)?",
                                DialogButtons::YesNoCancel)) {
        case DialogResult::Yes:
            documents->SaveAll(true);
            break;
        case DialogResult::No:
            break;
        default:
            // Build calls this first, so a Cancel here also cancels the build.
            AbortSilently();
    }
}

void MainWindowController::Build(std::uint8_t depth, IQ4ROutput* output, bool allOutputs) {
    // Comes before the project check, so the offer is made even when there turns out to be nothing
    // to build.
    if (interactive_) OfferToSaveDocuments();
    if (!project_) return;
    // allOutputs takes precedence over a given output; with neither, the selection in the combo
    // decides.
    const IntfPtr<IQ4ROutputs_ReadOnly> outputs = allOutputs ? MakeListOfAllOutputs(*project_)
                                                  : output   ? MakeListOfOneOutput(output)
                                                             : MakeListOfOutputsToBuild();
    RunBuild(depth, *project_, *outputs);
}

IntfPtr<IQ4ROutputs_ReadOnly> MainWindowController::MakeListOfOneOutput(IQ4ROutput* output) {
    QS_ASSERT(output, kUnit);
    const IntfPtr<TQ4ROutputs_ReadOnly> list(new TQ4ROutputs_ReadOnly);
    list->Add(IntfPtr<IQ4ROutput>(output));
    return list;
}

IntfPtr<IQ4ROutputs_ReadOnly> MainWindowController::MakeListOfAllOutputs(TVessaroProject& project) {
    const IntfPtr<TQ4ROutputs_ReadOnly> list(new TQ4ROutputs_ReadOnly);
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        // Such an output is left out with a warning instead of stopping the others, so the list
        // can end up shorter than the project's, or even empty.
        if (output->GetEngineName() == "Unknown")
            Logger().LogUserWarning("The engine of the output " + output->GetName() +
                                    " is not installed; nothing is built for it.");
        else
            list->Add(output);
    }
    return list;
}

// Chooses in a fixed order: the selection in the combo, then the project's default output, then
// the first entry.
IntfPtr<IQ4ROutputs_ReadOnly> MainWindowController::MakeListOfOutputsToBuild() {
    QS_ASSERT(project_, kUnit);
    const IntfPtr<IQ4ROutputs> outputs = project_->GetOutputs();
    const int outputCount = outputs ? outputs->GetCount() : 0;
    // A combo with no more entries than outputs was not filled since outputs came.
    if (outputCount >= static_cast<int>(comboItems_.size())) RefreshOutputCombo();
    if (comboSelection_ < 0) SelectDefaultOutput();
    // Two entries mean at least one real output besides "All", so index 0 is an output.
    if (comboSelection_ < 0 && comboItems_.size() >= 2) comboSelection_ = 0;
    // The combo still offers "All" then, which would build nothing.
    if (comboItems_.empty() || outputCount == 0) throw Exception(kNoOutputToBuildText);
    if (comboSelection_ < 0) throw Exception("Please select an output to build (from the combobox at the toolbar) first.");
    const OutputComboItem& item = comboItems_[static_cast<std::size_t>(comboSelection_)];
    if (item.all) return MakeListOfAllOutputs(*project_);
    const IntfPtr<IQ4ROutput> chosen = outputs ? outputs->FindByID(item.outputID) : nullptr;
    // The output may have been removed after the combo was filled, as the refresh above does not
    // notice a smaller number of outputs.
    if (!chosen)
        RaiseInternalError("Unable to find output with internalID=" + std::to_string(item.outputID),
                           "MakeListOfOutputsToBuild");
    return MakeListOfOneOutput(chosen.get());
}

// Runs the planned tasks, sums them up in lastBuild_ and reports the result: in the message viewer
// for the window, in the log for a batch. An unchanged batch build is answered from its last
// record without running a task.
void MainWindowController::RunBuild(std::uint8_t depth, TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs) {
    // A batch build puts this value back at the end, so that building alone does not leave the
    // project marked as changed.
    const bool wasModified = project.GetModified();
    if (interactive_ && saveCurrentEditor) saveCurrentEditor();
    if (project.GetProjectFileName()->GetName().empty())
        throw Exception("Please save the project before building output.");
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    // A batch build with nothing changed since the last clean one is
    // skipped; its record is written after the batch log.
    TQ4RBatchBuilder* batch = interactive_ ? nullptr : BatchBuilder();
    std::unique_ptr<UpToDateBuild> upToDate;
    if (batch) upToDate = MakeProjectUpToDateBuild(project, outputs, depth, {});
    // Has to come before Holds is asked, as its judgement bears on whether the record still holds.
    if (upToDate) JudgeBodyChanges(*upToDate, project, outputs);
    lastBuild_ = BuildSummary{};
    if (upToDate && upToDate->Holds()) {
        // Made only to know the number of tasks; they are all counted as succeeded although none
        // runs.
        TBuildTaskPlan plan(GetAllBuildTasks(), &outputs);
        lastBuild_.tasks = lastBuild_.succeeded = plan.Linear()->GetCount();
        Logger().LogHint(upToDate->HeldMessage());
        batch->LogMessage(upToDate->HeldMessage());
        // The last build's warnings and errors again: the same sources end
        // the same way, and every build's log holds all its messages.
        for (const std::string& warning : upToDate->HeldWarnings()) Logger().LogUserWarning(warning);
        for (const std::string& error : upToDate->HeldErrors()) batch->LogError(error);
        // The record is handed over by move, so upToDate is empty afterwards and the method ends
        // here.
        batch->KeepBuildRecord(std::move(upToDate), true);
        return;
    }
    // An optional, so that the recording can be ended by hand before the results are evaluated;
    // when an exception passes through, its destructor ends it.
    std::optional<BuildFileLogScope> recording;
    if (upToDate) recording.emplace(upToDate->Recorder());
    // Runs inside the recording, so the files it looks at are part of what the build is known to
    // depend on.
    CheckNonExistingProjectFiles(&project, interactive_);
    TBuildTaskPlan plan(GetAllBuildTasks(), &outputs);
    const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> args(new TQ4RBuildProcess_TaskListExecutorArgs(
        IntfPtr<IVessaroProject>(&project), IntfPtr<IQ4ROutputs_ReadOnly>(&outputs), messages, plan.Linear(), depth));
    bool stoppedByUser = false;
    try {
        StandardTaskListExecutorOuter()->Execute(args.get(), StandardTaskListExecutorInner().get());
    } catch (const EQSBreak&) {
        // A batch build's break ends the program with its own exit code; the
        // window says in its messages what the user's Abort left.
        if (!interactive_) throw;
        // No rethrow in the window: the counting and reporting below still run for the tasks that
        // were finished.
        stoppedByUser = true;
    }
    recording.reset();

    IQ4RBuildProcess_TasksForOutput& tasks = *plan.Linear();
    lastBuild_.tasks = tasks.GetCount();
    for (int i = 0; i < tasks.GetCount(); ++i) {
        // Skipped tasks are counted apart and never reach the icon, so tasks is the sum of the
        // four other counts: 10 tasks may be 7 succeeded, 1 partial, 1 failed and 1 skipped.
        if (tasks.GetItem(i)->GetStatus() == kTaskStatusSkipped) {
            ++lastBuild_.skipped;
            continue;
        }
        switch (IconForTask(*tasks.GetItem(i))) {
            case TTaskRowIcon::Success:
                ++lastBuild_.succeeded;
                break;
            case TTaskRowIcon::Pending:
                ++lastBuild_.partial;
                break;
            case TTaskRowIcon::Failure:
                ++lastBuild_.failed;
                break;
        }
    }
    if (interactive_) {
        // The window's messages say why each task failed, as the batch log
        // does.
        for (const std::string& line : FailedTaskLines(tasks, stoppedByUser))
            messages->Add(TqsProcessingMessage::CreateError(line, 0, 0));
        if (stoppedByUser) {
            messages->Add(TqsProcessingMessage::CreateError(UserStopText(tasks), 0, 0));
            // The status bar says so too, rather than going back to "ready".
            if (const IntfPtr<IqsQ4XApplication> application = TheApplication())
                application->SetStatusText("Build stopped by the user");
        }
    }
    // Counted after the lines on failed tasks were added, so in the window a task that failed
    // without a message of its own still makes the build one with errors.
    lastBuild_.errors = messages->ErrorCount();
    if (interactive_) {
        // Warnings and hints of an error-free build are not shown.
        if (const IntfPtr<IqsMessageViewer> viewer = FindMessageViewer()) {
            // Clearing also removes what an earlier, failed build had left in the viewer.
            if (messages->ErrorCount() < 1)
                viewer->Clear();
            else
                viewer->ShowMessages(messages);
        }
    } else {
        // The messages come first and the failed tasks after them, so the log gives the causes
        // before the summary.
        LogBatchErrors(*messages);
        LogFailedTasks(tasks);
        project.SetModified(wasModified);
        // Failed or skipped tasks mark the record as not clean.
        if (upToDate)
            batch->KeepBuildRecord(std::move(upToDate), lastBuild_.failed == 0 && lastBuild_.skipped == 0);
    }
}

void MainWindowController::LogBatchErrors(IqsProcessingMessages& messages) {
    TQ4RBatchBuilder* builder = BatchBuilder();
    QS_ASSERT(builder, kUnit);
    // Must come before the loop, because the descriptions written there include the place of each
    // message.
    FillLinesAndColumnsFromFiles(messages);
    for (int i = 0; i < messages.Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages.GetMessage(i);
        // Errors go to the batch builder and warnings to the logger; messages of other kinds are
        // not written.
        if (IsErrorKind(message->GetKind()))
            builder->LogError(DescribeProcessingMessage(*message));
        else if (message->GetKind() == kMessageWarning)
            Logger().LogUserWarning(DescribeProcessingMessage(*message));
    }
}

void MainWindowController::LogFailedTasks(IQ4RBuildProcess_TasksForOutput& tasks) {
    TQ4RBatchBuilder* builder = BatchBuilder();
    QS_ASSERT(builder, kUnit);
    for (const std::string& line : FailedTaskLines(tasks)) builder->LogError(line);
}

// Gives one line for each failed task and, after them, one for each output with skipped tasks.
// With ranOnly, tasks that never started or were cut off by the user's stop are left out.
std::vector<std::string> MainWindowController::FailedTaskLines(IQ4RBuildProcess_TasksForOutput& tasks,
                                                               bool ranOnly) const {
    std::vector<std::string> lines;
    // The tasks of an output that was refused are told once, after the
    // error that says why it was refused.
    std::vector<std::pair<std::string, int>> skipped;  // output, tasks
    for (int i = 0; i < tasks.GetCount(); ++i) {
        IQ4RBuildProcess_TaskForOutput& task = *tasks.GetItem(i);
        if (task.GetStatus() == kTaskStatusSkipped) {
            const IntfPtr<IQ4ROutput> output = task.GetOutput();
            // Skipped tasks without an output are gathered under an empty name.
            const std::string outputName = output ? output->GetName() : std::string();
            // A plain search keeps the outputs in the order in which they were first met; a sorted
            // map would not.
            const auto seen = std::find_if(skipped.begin(), skipped.end(),
                                           [&outputName](const auto& entry) { return entry.first == outputName; });
            if (seen == skipped.end())
                skipped.emplace_back(outputName, 1);
            else
                ++seen->second;
            continue;
        }
        if (IconForTask(task) != TTaskRowIcon::Failure) continue;
        // After a stop these tasks did not fail by themselves, and the running one is already
        // named in the text about the stop.
        if (ranOnly && (task.GetStatus() == kTaskStatusReset || task.GetStatus() == kTaskStatusRunning)) continue;
        const std::string name = task.GetDisplayName();
        // The task's own reason comes first, then the failureText callback if one is set, and the
        // general text last, so that no line is left without a reason.
        std::string why = task.GetFailureText();
        if (why.empty() && failureText) why = failureText(name);
        if (why.empty()) why = FallbackFailureText(task);
        lines.push_back("Failed: " + name + ": " + why);
    }
    // Three skipped tasks of the output "Help" give "Skipped: 3 tasks of the output Help, because
    // the output was refused".
    for (const auto& [output, count] : skipped)
        lines.push_back("Skipped: " + std::to_string(count) + (count == 1 ? " task" : " tasks") + " of the output " +
                        output + ", because the output was refused");
    return lines;
}

void MainWindowController::BatchBuild(const std::vector<std::string>& args,
                                      const std::function<void(TQ4RBatchBuilder&)>& prepare) {
    // An interactive controller must not come here: RunBuild logs to the batch builder and lets a
    // break pass through only in the other mode.
    QS_ASSERT(!interactive_, kUnit);
    RunBatchBuild(*this, args, prepare);
}

}  // namespace vessaro
