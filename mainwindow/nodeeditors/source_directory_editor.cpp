// The editor of one source directory.

#include "mainwindow/nodeeditors/source_directory_editor.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/ansi_text.h"
#include "foundation/files/files.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "project/project_delphi.h"
#include "mainwindow/nodeeditors/grid_refill.h"

namespace vessaro {

namespace {
const char* const kSourceDirectoryUnit = "F_InfoNodeEditor_DelphiSourceDirectory";
}  // namespace

const char* const kChangeSourceDirectoryQuestion =
    "Changing the directory will remove all current files selected for this SourceDirectory.\r\n\r\n"
    "Are you sure you want to do this?\r\n\r\n"
    "(You don't delete any files, this operation is not \"dangerous\".)";

SourceDirectoryEditor::SourceDirectoryEditor() {
    rows_.AddField("Filename", FieldType::String);
    rows_.AddAutoIncrementField("ID");
    rows_.AddField("Included", FieldType::Boolean);
    // A tick in the grid arrives here as a posted row. Rows posted by the editor itself come
    // through the same event, and filling_ keeps those from being taken for a user's tick.
    rows_.OnAfterPost = [this](TqsDataSet&) {
        if (!filling_) IncludedToggled();
    };
}

// A context of another class makes the cast give nullptr and fails the second assertion.
// directory_ is a plain pointer without a reference, so the directory must be kept alive elsewhere
// while the editor is in use.
void SourceDirectoryEditor::Load(IntfPtr<IqsWriteableInfoNode> node) {
    QS_ASSERT(node, kSourceDirectoryUnit);
    node_ = std::move(node);
    directory_ = dynamic_cast<TQ4RSourceDirectory*>(node_->GetContext().get());
    QS_ASSERT(directory_, kSourceDirectoryUnit);
    rows_.Open();
    RefreshFileList();
}

std::string SourceDirectoryEditor::SourcePathText() const {
    return directory_ ? directory_->GetSourceDir()->GetName() : std::string();
}

std::string SourceDirectoryEditor::DocPathText() const {
    return directory_ ? directory_->GetDocDir()->GetName() : std::string();
}

void SourceDirectoryEditor::SourcePathEdited(const std::string& text) {
    // Equal names store nothing, so showing a directory never marks the
    // project modified.
    if (directory_ && directory_->GetSourceDir()->GetName() != text) directory_->GetSourceDir()->SetName(text);
}

void SourceDirectoryEditor::DocPathEdited(const std::string& text) {
    if (directory_ && directory_->GetDocDir()->GetName() != text) directory_->GetDocDir()->SetName(text);
}

// Lists the project's files first and then those on disk that are not among them, compared
// ignoring case. With "Unit1.pas" included and "UNIT1.PAS" and "Unit2.pas" on disk, the rows are
// "Unit1.pas" ticked and "Unit2.pas" unticked. An included file keeps its row even when the disk
// listing or the mask does not yield it.
void SourceDirectoryEditor::RefreshFileList() {
    if (!directory_) return;
    TStringList onDisk;
    ListFileNamesByMaskSorted(directory_->GetSourceDir()->GetPath(), Mask, false, true, true, &onDisk);
    std::vector<std::string> included;
    const IntfPtr<IQ4RSourceFiles> files = directory_->GetFiles();
    for (int i = 0; i < files->GetCount(); ++i) included.push_back(files->GetItem(i)->GetFileName());
    std::vector<std::string> others;
    for (int i = 0; i < onDisk.Count(); ++i) {
        bool listed = false;
        for (const std::string& name : included) listed = listed || SameText(name, onDisk.Strings(i));
        if (!listed) others.push_back(onDisk.Strings(i));
    }
    {
        // Sets filling_ for the block as well as disabling the controls. Without it each posted
        // row would run IncludedToggled, which rebuilds the node and, for every unticked row,
        // tries to remove a file that is not included.
        const TGridRefill refill(rows_, &filling_);
        rows_.Close();
        rows_.Open();
        for (const auto* list : {&included, &others}) {
            for (const std::string& name : *list) {
                rows_.Append();
                rows_.Edit();
                rows_.SetValue("Filename", name);
                // The address of the list being walked decides the tick: true for the included
                // names, false for the others.
                rows_.SetValue("Included", list == &included);
                rows_.Post();
            }
        }
        rows_.First();
    }
    if (OnFilled) OnFilled();
}

// A value that is not a boolean, such as an empty one, counts as not included.
bool SourceDirectoryEditor::RowIncluded() const {
    const FieldValue& value = rows_.Value("Included");
    const auto* flag = std::get_if<bool>(&value);
    return flag && *flag;
}

// Changes only the tick. The callers have already updated the directory, so the post must not
// reach IncludedToggled: after an exclusion it would try to remove the file a second time and log
// a warning.
void SourceDirectoryEditor::SetRowIncluded(bool included) {
    filling_ = true;
    rows_.Edit();
    rows_.SetValue("Included", included);
    rows_.Post();
    filling_ = false;
}

// Record numbers run from 1 to RecordCount inclusive. Only the listed rows are added, so the
// current mask limits what is included. The node is rebuilt once after the loop, and only if a
// file was added, instead of once for each row.
void SourceDirectoryEditor::IncludeAll() {
    if (!directory_) return;
    bool added = false;
    for (int row = 1; row <= rows_.RecordCount(); ++row) {
        rows_.SetRecNo(row);
        const std::string name = rows_.AsString("Filename");
        if (RowIncluded() || directory_->ContainsFile(name)) continue;
        directory_->AddFile(name);
        SetRowIncluded(true);
        added = true;
    }
    if (added) node_->Rebuild();
    if (OnFilled) OnFilled();
}

void SourceDirectoryEditor::ExcludeAll() {
    if (!directory_) return;
    bool removed = false;
    for (int row = 1; row <= rows_.RecordCount(); ++row) {
        rows_.SetRecNo(row);
        if (!RowIncluded()) continue;
        // RemoveFile stands to the left of the "or" so that it runs for every ticked row. With
        // removed first, the short-circuit would skip all removals after the first success.
        removed = directory_->RemoveFile(rows_.AsString("Filename")) >= 0 || removed;
        SetRowIncluded(false);
    }
    if (removed) node_->Rebuild();
    if (OnFilled) OnFilled();
}

// Runs after the post, so the row already holds the new tick. The ContainsFile check keeps a row
// posted again while ticked from adding its file twice; a negative result of RemoveFile means
// nothing was removed, which is only logged.
void SourceDirectoryEditor::IncludedToggled() {
    QS_ASSERT(directory_, kSourceDirectoryUnit);
    const std::string name = rows_.AsString("Filename");
    if (RowIncluded()) {
        if (!directory_->ContainsFile(name)) directory_->AddFile(name);
    } else if (directory_->RemoveFile(name) < 0) {
        Logger().LogDevWarning("Unable to remove file with name: " + name + " from the project/SourceDirectory.");
    }
    node_->Rebuild();
}

// Called when the new path is already stored, so oldText is the only copy of the previous one.
// Equal texts need no refresh, and a directory without included files changes without a question.
bool SourceDirectoryEditor::SourcePathBrowsed(const std::string& oldText) {
    if (!directory_ || oldText == SourcePathText()) return true;
    if (directory_->GetFiles()->GetCount() > 0) {
        const DialogResult answer =
            UIHost().MessageBox(DialogKind::Confirmation, kChangeSourceDirectoryQuestion, DialogButtons::YesNoCancel);
        if (answer != DialogResult::Yes) {
            // No and Cancel both keep the directory as it was: the browse has
            // already stored the new path.
            directory_->GetSourceDir()->SetName(oldText);
            return false;
        }
        // Must come before the refresh, which takes the included names from this list; otherwise
        // the old directory's files would appear ticked under the new path.
        directory_->GetFiles()->Clear();
    }
    RefreshFileList();
    node_->Rebuild();
    return true;
}

}  // namespace vessaro
