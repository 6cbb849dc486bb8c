// The list editor of a project's source directories.

#include "mainwindow/nodeeditors/source_directories_editor.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/actions/generic_trees.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/base/q4r_globals.h"
#include "mainwindow/nodeeditors/node_editor_context.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"
#include "mainwindow/nodeeditors/grid_refill.h"

namespace vessaro {

namespace {
const char* const kSourceDirectoriesUnit = "F_InfoNodeEditor_DelphiSourceDirectories";
}  // namespace

// Cuts after the last separator of either kind, so "C:\Work\Lib" gives "Lib". A path without a
// separator is used whole, and one that ends in a separator, such as "C:\Work\", leaves an empty
// text and so gives "SourceDir".
std::string ProposedSourceDirectoryName(const std::string& path) {
    const size_t at = path.find_last_of("/\\");
    const std::string name = at == std::string::npos ? path : path.substr(at + 1);
    return name.empty() ? "SourceDir" : name;
}

SourceDirectoriesEditor::SourceDirectoriesEditor() {
    rows_.AddField("Image", FieldType::Integer);
    rows_.AddField("Name", FieldType::String);
    rows_.AddField("SourceDirName", FieldType::String);
    rows_.AddField("DocDirName", FieldType::String);
    rows_.AddField("InternalID", FieldType::Integer);
}

TVessaroProject& SourceDirectoriesEditor::Project() { return ProjectOfNode(node_.get(), kSourceDirectoriesUnit); }

// Stores the node first, because Project() and FillGrid() both start from it. The rows are opened
// once here; later refills only empty them and never reopen them.
void SourceDirectoriesEditor::Load(IntfPtr<IqsWriteableInfoNode> node) {
    node_ = std::move(node);
    rows_.Open();
    Project();
    FillGrid();
}

// Rebuilds the rows from the project, not from the node's children, so it depends on the project's
// directories alone. The child class is looked up again on each fill, and a class without run-time
// info leaves the image index at -1. Afterwards the first row in name order is current, so the
// earlier selection is not kept: after adding "Zeta" beside "Alpha", "Alpha" is selected.
void SourceDirectoriesEditor::FillGrid() {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node_->GetClass();
    QS_ASSERT(nodeClass && nodeClass->GetChildClasses(), kSourceDirectoriesUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> child = nodeClass->GetChildClasses()->FindRequired("DelphiSourceDirectory");
    childImage_ = child->GetRuntimeInfo() ? child->GetRuntimeInfo()->GetImageIndex() : -1;
    TQ4RSourceDirectories& directories = Project().Delphi().SourceDirectories();
    {
        // Keeps the controls disabled until the end of this block, through the emptying, the
        // appends and the sorting, and gives them back even when an exception leaves the block.
        // OnFilled therefore runs after the release.
        const TGridRefill refill(rows_);
        EmptyDataSet(&rows_);
        for (int i = 0; i < directories.GetCount(); ++i) {
            TQ4RSourceDirectory& directory = directories.Directory(i);
            rows_.Append();
            rows_.Edit();
            try {
                rows_.SetValue("Image", std::int64_t{1});
                rows_.SetValue("Name", directory.GetName());
                rows_.SetValue("SourceDirName", directory.GetSourceDir()->GetName());
                rows_.SetValue("DocDirName", directory.GetDocDir()->GetName());
                rows_.SetValue("InternalID", std::int64_t{directory.GetID()});
                rows_.Post();
            } catch (const Exception&) {
                // A directory whose values cannot be read loses only its own row; the half-filled
                // record is dropped and the loop goes on with the next one.
                rows_.Cancel();
            }
        }
        rows_.SortBy({"Name"});
        rows_.First();
    }
    if (OnFilled) OnFilled();
}

// Finds the directory by the id in the row, not by the row's position, since the rows are sorted
// by name and the project's list has its own order. A row whose id holds no integer gives nullptr,
// as an empty table does. The pointer returned carries no reference, so a caller that removes the
// directory must hold one itself.
TQ4RSourceDirectory* SourceDirectoriesEditor::GetSelectedDirectory() {
    if (!node_ || rows_.RecordCount() == 0) return nullptr;
    const FieldValue& id = rows_.Value("InternalID");
    const auto* number = std::get_if<std::int64_t>(&id);
    if (!number) return nullptr;
    return Project().Delphi().SourceDirectories().FindByID(static_cast<std::int32_t>(*number)).get();
}

// Rebuilding the node gives the tree its new children, which SelectDirectoryNode searches later;
// the rows are then read afresh from the project.
void SourceDirectoriesEditor::Refresh() {
    node_->Rebuild();
    FillGrid();
}

// The selected directory supplies the starting source path and the documentation path; without a
// selection the documentation path comes from the global settings. The documentation path is not
// asked for.
void SourceDirectoriesEditor::AddSourceDirectory() {
    TVessaroProject& project = Project();
    std::string sourcePath;
    std::string docPath;
    if (TQ4RSourceDirectory* selected = GetSelectedDirectory()) {
        sourcePath = selected->GetSourceDir()->GetName();
        docPath = selected->GetDocDir()->GetName();
    } else {
        docPath = VessaroSettings().GetDefaultUnitDocDir();
    }
    if (!Q4RGlobals().BrowseForDirectory(sourcePath, "Where are the source files located?")) return;
    std::string name = ProposedSourceDirectoryName(sourcePath);
    if (!UIHost().InputBox("Add Source Directory", "Name for added Source Directory (Filegroup)", name)) return;
    // Created only after both dialogs were confirmed, so a cancel in either leaves no unnamed
    // directory in the project.
    const IntfPtr<TQ4RSourceDirectory> directory = project.Delphi().SourceDirectories().AddNew();
    directory->SetName(name);
    directory->GetSourceDir()->SetName(sourcePath);
    directory->GetDocDir()->SetName(docPath);
    project.SetModified(true);
    Refresh();
}

void SourceDirectoriesEditor::RenameSourceDirectory() {
    TQ4RSourceDirectory* directory = GetSelectedDirectory();
    if (!directory) return;
    std::string name = directory->GetName();
    if (!UIHost().InputBox("Rename Source Directory/Filegroup", "Enter new name", name)) return;
    directory->SetName(name);
    Project().SetModified(true);
    Refresh();
}

void SourceDirectoriesEditor::RemoveSourceDirectory() {
    TQ4RSourceDirectory* directory = GetSelectedDirectory();
    if (!directory) return;
    // Holds a reference across the removal, so the object still exists while the list lets go of
    // it and the node is rebuilt.
    const IntfPtr<TQ4RSourceDirectory> kept(directory);
    Project().Delphi().SourceDirectories().Remove(directory);
    Refresh();
}

void SourceDirectoriesEditor::SelectDirectoryNode() {
    TQ4RSourceDirectory* directory = GetSelectedDirectory();
    if (!directory) return;
    // Searches by the directory object, so two directories with the same name are still told
    // apart. A missing child, tree node or tree ends the method without a selection.
    const IntfPtr<IqsWriteableInfoNode> child =
        node_->FindChildByContext(static_cast<IQ4RSourceDirectory*>(directory), 1);
    if (!child || !child->GetTreeNode()) return;
    const IntfPtr<IqsGenericTreeNode> visual = child->GetTreeNode();
    if (IqsGenericTree* tree = visual->GetTree()) tree->SelectNode(visual.get());
}

void SourceDirectoriesEditor::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    // Asks for the selection each time the state is needed, so rename and remove are disabled for
    // an empty grid. Adding has no such condition. The handlers capture this editor by pointer, so
    // it must outlive their use.
    const auto noSelection = [this](IqsAction*, IqsActionArgs*, bool& disabled) {
        disabled = GetSelectedDirectory() == nullptr;
    };
    builder->AddHandler(kAddSourceDirectoryAction, [this](IqsAction*, IqsActionArgs*) { AddSourceDirectory(); }, {});
    builder->AddHandler(kRenameSourceDirectoryAction, [this](IqsAction*, IqsActionArgs*) { RenameSourceDirectory(); },
                        noSelection);
    builder->AddHandler(kRemoveSourceDirectoryAction, [this](IqsAction*, IqsActionArgs*) { RemoveSourceDirectory(); },
                        noSelection);
}

}  // namespace vessaro
