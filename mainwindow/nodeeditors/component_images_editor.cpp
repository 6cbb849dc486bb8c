// The editor of the project's component image files.

#include "mainwindow/nodeeditors/component_images_editor.h"

#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/trace.h"
#include "mainwindow/nodeeditors/node_editor_context.h"
#include "project/directory_names.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"
#include "mainwindow/nodeeditors/grid_refill.h"

namespace vessaro {

namespace {

// Keeps the project's component image names in a dataset that acts as a buffer between the grid
// and the project. Load takes the node through which the project is reached, so it comes before
// anything that needs the project, and FillGrid copies the names into rows. Row events then lead
// to MarkNodeAsModified, and Save writes the rows back only when that has set modified_. The
// search for .dcr files works on the project's list directly and refills the grid from it, while
// the preview only reads the current row's file.
const char* const kComponentImagesUnit = "F_InfoNodeEditor_DelphiComponentImages";

// The wait cursor and the status bar's progress for the life of the scope.
class BusyProgress {
public:
    explicit BusyProgress(int maximum) {
        UIHost().SetBusyCursor(true);
        ProgressBarStatusReporter().BeginProgress(maximum);
    }
    // Undoes the constructor's steps in reverse, also when an exception leaves the scope, so the
    // wait cursor cannot stay behind.
    ~BusyProgress() {
        ProgressBarStatusReporter().EndProgress();
        UIHost().SetBusyCursor(false);
    }
    // A copy would end the progress and reset the cursor a second time.
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;
};

}  // namespace

ComponentImagesEditor::ComponentImagesEditor() {
    rows_.AddField("Filename", FieldType::String);
    rows_.AddAutoIncrementField("ID");
    rows_.AddField("Included", FieldType::Boolean);
    // The callbacks capture this, so the editor must stay at the same address for as long as the
    // dataset can call them.
    const auto mark = [this](TqsDataSet&) { MarkNodeAsModified(); };
    rows_.OnAfterEdit = mark;
    rows_.OnAfterPost = mark;
    rows_.OnAfterDelete = mark;
}

TVessaroProject& ComponentImagesEditor::Project() { return ProjectOfNode(node_.get(), kComponentImagesUnit); }

void ComponentImagesEditor::Load(IntfPtr<IqsWriteableInfoNode> node) {
    node_ = std::move(node);
    Project();
    FillGrid();
}

void ComponentImagesEditor::FillGrid() {
    const IntfPtr<IQ4XFilenames> files = Project().Delphi().GetComponentImageFiles();
    rows_.Open();
    {
        // While refill lives, loading_ is true and the posts below pass through MarkNodeAsModified
        // without effect. Without it, merely showing the node would mark the project as modified.
        const TGridRefill refill(rows_, &loading_);
        EmptyDataSet(&rows_);
        for (int i = 0; i < files->GetCount(); ++i) {
            rows_.Append();
            rows_.Edit();
            rows_.SetValue("Filename", files->GetItem(i)->GetName());
            rows_.Post();
        }
        rows_.SortBy({"Filename"});
        rows_.First();
    }
    // Called after the inner scope has closed, so the listener finds the controls enabled and
    // loading_ false again.
    if (OnFilled) OnFilled();
}

void ComponentImagesEditor::MarkNodeAsModified() {
    // Row events can arrive during a refill or before Load has set a node; neither is a change by
    // the user.
    if (loading_ || !node_) return;
    Project().SetModified(true);
    if (NotifyModified) NotifyModified();
    // Set last, so a NotifyModified callback that asks Modified() still gets the earlier value.
    modified_ = true;
}

void ComponentImagesEditor::Save() {
    // Must precede the test of modified_: the post fires OnAfterPost, which sets the flag, so an
    // edit still pending in the grid is saved too.
    if (rows_.State() == DataSetState::Edit || rows_.State() == DataSetState::Insert) rows_.Post();
    if (!modified_) return;
    modified_ = false;
    TracepaneClient().WriteLine("TransferComponentImageFilenamesToProject");
    TVessaroProject& project = Project();
    project.SetModified(true);
    const IntfPtr<IQ4XFilenames> files = project.Delphi().GetComponentImageFiles();
    files->Clear();
    rows_.DisableControls();
    // Record numbers start at 1. With three rows and the cursor on row 2, the loop visits 1, 2 and
    // 3 and the cursor then returns to 2; in an empty grid there is no position to restore.
    const int current = rows_.RecNo();
    for (int row = 1; row <= rows_.RecordCount(); ++row) {
        rows_.SetRecNo(row);
        files->Add(project.GetFileNameFactory()->CreateFilename(rows_.AsString("Filename")));
    }
    if (current > 0) rows_.SetRecNo(current);
    rows_.EnableControls();
}

void ComponentImagesEditor::ChooseFile() {
    if (rows_.RecordCount() == 0) return;
    FileDialogRequest request;
    request.title = "Component Image Files (.dcr)";
    request.filter = "Dynamic Component Resource (.dcr)|*.dcr |Resource File (.res)|*.res";
    const std::string current = TrimText(rows_.AsString("Filename"));
    if (!current.empty()) request.fileName = current;
    std::string fileName = request.fileName;
    if (!UIHost().OpenFileDialog(request, fileName)) return;
    // Decides where the chosen name goes. In Browse state on a row named "a.dcr" a new row is
    // appended; in Browse state on an empty row that row is edited; a row already in edit or
    // insert state just receives the name.
    const bool editing = rows_.State() != DataSetState::Browse;
    if (!editing && !current.empty()) rows_.Append();
    // Tests the state afresh, because the Append above may already have left Browse.
    if (rows_.State() == DataSetState::Browse) rows_.Edit();
    rows_.SetValue("Filename", fileName);
    rows_.Post();
    if (OnFilled) OnFilled();
}

void ComponentImagesEditor::ShowImages() {
    if (rows_.RecordCount() == 0) {
        UIHost().MessageBox(DialogKind::Information, "You must add a DCR file to the project first.", DialogButtons::Ok);
        return;
    }
    const std::string name = rows_.AsString("Filename");
    // Only the resolved path is used for the disk; the messages show the name as it stands in the
    // row.
    const std::string path = ResolveProjectPath(ProjectDirectoryOf(Project()), name);
    if (path.empty() || !std::filesystem::is_regular_file(path)) {
        UIHost().MessageBox(DialogKind::Information, "The file: " + name + " doesn't exist.", DialogButtons::Ok);
        return;
    }
    // Read everything first: a file the reader refuses leaves the last
    // preview as it was.
    std::vector<TqsDCRBitmap> bitmaps;
    ExtractDCRBitmaps(path, bitmaps);
    preview_.clear();
    // Both sides must fit: a 24 by 24 image is kept, one of 25 by 16 is left out. The preview can
    // therefore end up empty although the file held images.
    for (TqsDCRBitmap& bitmap : bitmaps)
        if (bitmap.Bitmap.Width <= kDCRPreviewSize && bitmap.Bitmap.Height <= kDCRPreviewSize)
            preview_.push_back(std::move(bitmap));
    if (OnPreview) OnPreview();
}

void ComponentImagesEditor::FindDCRFilesForUnits() {
    // Brings the project's list up to date with the grid first. Otherwise names typed but not
    // saved would be missed by the comparison below and lost when FillGrid empties the rows.
    Save();
    TVessaroProject& project = Project();
    const IntfPtr<IQ4XFilenames> files = project.Delphi().GetComponentImageFiles();
    std::vector<std::string> found;
    {
        TStringList units;
        project.CollectFiles(kCollectDelphiUnits, &units);
        // The enclosing block ends before the message boxes, so the user answers them with the
        // normal cursor.
        BusyProgress busy(units.Count());
        for (int i = 0; i < units.Count(); ++i) {
            // The candidate has the unit's path with another extension: "src/Grid.pas" leads to
            // "src/Grid.dcr".
            const std::string dcr = ChangeFileExt(units.Strings(i), ".dcr");
            if (std::filesystem::is_regular_file(dcr) && !files->ContainsPath(dcr)) {
                // ContainsPath knows only the project's files, so a path reached through two units
                // has to be caught here.
                bool twice = false;
                for (const std::string& kept : found) twice = twice || kept == dcr;
                if (!twice) found.push_back(dcr);
            }
            ProgressBarStatusReporter().Step();
        }
    }
    if (found.empty()) {
        UIHost().MessageBox(DialogKind::Information,
                            "Found no new .dcr files with the same name as any pas file in the project.",
                            DialogButtons::Ok);
        return;
    }
    const DialogResult answer = UIHost().MessageBox(
        DialogKind::Confirmation,
        "Found " + std::to_string(found.size()) + " relevant .dcr file(s) which aren't in the project. Add them?",
        DialogButtons::YesNoCancel);
    // No and Cancel both end here, with the project's list untouched, since the finds were
    // gathered in a separate vector.
    if (answer != DialogResult::Yes) return;
    for (const std::string& path : found)
        files->Add(project.GetFileNameFactory()->CreateFilename(ProjectRelativeName(project, path)));
    // Marked directly because the refill below runs with loading_ set and reports nothing.
    // modified_ stays false, as the list already holds what the grid is about to show.
    project.SetModified(true);
    FillGrid();
}

void ComponentImagesEditor::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    builder->AddHandler(kFindDCRFilesAction, [this](IqsAction*, IqsActionArgs*) { FindDCRFilesForUnits(); }, {});
    builder->AddHandler(
        kShowDCRImagesAction, [this](IqsAction*, IqsActionArgs*) { ShowImages(); },
        [this](IqsAction*, IqsActionArgs*, bool& disabled) { disabled = rows_.RecordCount() == 0; });
}

}  // namespace vessaro
