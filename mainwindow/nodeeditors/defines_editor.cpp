// The editor of the project's explicit conditional defines.

#include "mainwindow/nodeeditors/defines_editor.h"

#include "foundation/base/errors.h"
#include "framework/components/q4x_strings.h"
#include "mainwindow/nodeeditors/node_editor_context.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"
#include "mainwindow/nodeeditors/grid_refill.h"

namespace vessaro {

namespace {
// Copies the project's defines into a one-column dataset and back. Load fills the rows with
// loading_ set, so that only later edits, posts and deletes reach MarkNodeAsModified. Save does
// nothing more than post a pending edit unless that method has set modified_; otherwise it
// rebuilds the project's list from the rows. Load has to come first, because the project is found
// through its node.
const char* const kDefinesUnit = "F_InfoNodeEditor_DelphiDefines";
}  // namespace

DefinesEditor::DefinesEditor() {
    rows_.AddField("Define", FieldType::String);
    const auto mark = [this](TqsDataSet&) { MarkNodeAsModified(); };
    rows_.OnAfterEdit = mark;
    rows_.OnAfterPost = mark;
    rows_.OnAfterDelete = mark;
}

TVessaroProject& DefinesEditor::Project() { return ProjectOfNode(node_.get(), kDefinesUnit); }

void DefinesEditor::Load(IntfPtr<IqsWriteableInfoNode> node) {
    node_ = std::move(node);
    const IntfPtr<IQ4XStrings> defines = Project().Delphi().GetDefines();
    rows_.Open();
    // Lives to the end of the method, so the row events of the whole refill are ignored.
    const TGridRefill refill(rows_, &loading_);
    EmptyDataSet(&rows_);
    for (int i = 0; i < defines->GetCount(); ++i) {
        rows_.Append();
        rows_.Edit();
        rows_.SetValue("Define", defines->GetString(i));
        rows_.Post();
    }
    rows_.First();
}

void DefinesEditor::MarkNodeAsModified() {
    if (loading_ || !node_) return;
    Project().SetModified(true);
    if (NotifyModified) NotifyModified();
    modified_ = true;
}

void DefinesEditor::Save() {
    // The post fires OnAfterPost and so sets modified_; testing the flag first would lose a define
    // still being typed.
    if (rows_.State() == DataSetState::Edit || rows_.State() == DataSetState::Insert) rows_.Post();
    if (!modified_) return;
    TVessaroProject& project = Project();
    project.SetModified(true);
    modified_ = false;
    const IntfPtr<IQ4XStrings> defines = project.Delphi().GetDefines();
    defines->Clear();
    rows_.DisableControls();
    const int current = rows_.RecNo();
    for (int row = 1; row <= rows_.RecordCount(); ++row) {
        rows_.SetRecNo(row);
        // Rows are taken as they are: a define entered twice is added twice.
        defines->Add(rows_.AsString("Define"));
    }
    if (current > 0) rows_.SetRecNo(current);
    rows_.EnableControls();
}

}  // namespace vessaro
