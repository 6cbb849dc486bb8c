// The list editor of the database-schema documentation entries.

#include "mainwindow/nodeeditors/schema_docs_editor.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/host/ui_host.h"
#include "framework/actions/generic_trees.h"
#include "mainwindow/nodeeditors/schema_doc_commands.h"
#include "project/database/db_schema_docs.h"
#include "project/vessaro_project.h"
#include "mainwindow/nodeeditors/grid_refill.h"

namespace vessaro {

namespace {
// Shows the project's schema-doc entries as grid rows and runs the commands on the selected one.
// The rows are only a copy, so the commands find their entry through the row's InternalID. Adding,
// renaming and removing change the project's list and then call Refresh, which rebuilds the node
// and fills the grid again. Load must come first, since the project is reached through the node's
// context.
const char* const kUnit = "F_InfoNodeEditor_DatabaseDocs";
}  // namespace

TSchemaDocsEditorLogic::TSchemaDocsEditorLogic() {
    rows_.AddField("Image", FieldType::Integer);
    rows_.AddField("Name", FieldType::String);
    rows_.AddField("SchemaName", FieldType::String);
    rows_.AddField("DBDriverName", FieldType::String);
    rows_.AddField("DocFilename", FieldType::String);
    rows_.AddField("InternalID", FieldType::Integer);
}

TVessaroProject& TSchemaDocsEditorLogic::Project() {
    QS_ASSERT(node_, kUnit);
    auto* project = dynamic_cast<TVessaroProject*>(node_->GetContext().get());
    QS_ASSERT(project, kUnit);
    return *project;
}

void TSchemaDocsEditorLogic::Load(IntfPtr<IqsWriteableInfoNode> node) {
    rows_.Open();
    QS_ASSERT(node, kUnit);
    node_ = std::move(node);
    // Called for its assertions alone: a node whose context is no project stops here, before the
    // grid is filled.
    Project();
    FillGrid();
}

void TSchemaDocsEditorLogic::FillGrid() {
    // Stays -1 when the class, its child classes or "DatabaseDoc" is missing, so that no index
    // from an earlier fill is kept.
    entryImage_ = -1;
    if (const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node_->GetClass())
        if (const IntfPtr<IqsInfoNodeClasses> children = nodeClass->GetChildClasses())
            if (const IntfPtr<IqsWriteableInfoNodeClass> entryClass = children->Find("DatabaseDoc"))
                entryImage_ = entryClass->GetRuntimeInfo()->GetImageIndex();
    TQ4R_DBSchemaDocs& docs = Project().GetDBSchemaDocs();
    {
        // The inner block ends the refill before OnFilled runs, so the callback meets the finished
        // rows.
        const TGridRefill refill(rows_);
        EmptyDataSet(&rows_);
        for (int i = 0; i < docs.GetCount(); ++i) {
            const TQ4R_DBSchemaDoc* entry = docs.GetItem(i);
            rows_.Insert();
            try {
                rows_.SetValue("Image", std::int64_t{1});
                rows_.SetValue("Name", entry->GetName());
                rows_.SetValue("SchemaName", entry->GetSchemaName());
                rows_.SetValue("DocFilename", entry->GetDocFilename());
                rows_.SetValue("DBDriverName", entry->GetDriverName());
                rows_.SetValue("InternalID", static_cast<std::int64_t>(entry->GetID()));
                rows_.Post();
            } catch (...) {
                // Drops the half-filled row and goes on, so that one failing entry does not cost
                // the others their rows.
                rows_.Cancel();
            }
        }
        // Sorting separates row order from list order, so a row's position cannot serve as an
        // index into the entries; InternalID makes the link instead.
        rows_.SortBy({"Name"});
        rows_.First();
    }
    if (OnFilled) OnFilled();
}

TQ4R_DBSchemaDoc* TSchemaDocsEditorLogic::SelectedEntry() {
    // Covers an update handler that runs before Load, when the rows are not open and there is no
    // node, as well as an empty list.
    if (!rows_.Active() || rows_.RecordCount() == 0 || !node_) return nullptr;
    const FieldValue& id = rows_.Value("InternalID");
    // FillGrid stores the ID as a 64-bit integer; a value of another kind means there is no entry
    // to find. The ID is narrowed to 32 bits for FindByID.
    if (!std::holds_alternative<std::int64_t>(id)) return nullptr;
    return Project().GetDBSchemaDocs().FindByID(static_cast<std::int32_t>(std::get<std::int64_t>(id)));
}

void TSchemaDocsEditorLogic::Refresh() {
    // The tree comes first, so that it already matches the entries when FillGrid calls OnFilled.
    node_->Rebuild();
    FillGrid();
}

void TSchemaDocsEditorLogic::AddSchemaDoc() {
    const TQ4R_DBSchemaDoc* selected = SelectedEntry();
    // The selected entry's name is the text proposed. InputBox changes it in place, and a
    // cancelled box returns before the project is touched.
    std::string name = selected ? selected->GetName() : std::string();
    if (!UIHost().InputBox("New SchemaDoc", "Project-internal name for new DatabaseSchemaDoc", name)) return;
    TVessaroProject& project = Project();
    TQ4R_DBSchemaDoc* entry = project.GetDBSchemaDocs().Add(name);
    // One input sets three values: the internal name and the schema name get it unchanged, the
    // identifier gets the form cleaned by the call below.
    entry->SetSchemaName(name);
    entry->SetSchemaIdentifier(StripControlAndReplaceSpacePercentDot(name));
    Refresh();
    project.SetModified(true);
}

void TSchemaDocsEditorLogic::RenameSchemaDoc() {
    TQ4R_DBSchemaDoc* entry = SelectedEntry();
    if (!entry) return;
    std::string name = entry->GetName();
    if (!UIHost().InputBox("Rename DatabaseSchemaDoc", "Enter new name", name)) return;
    entry->SetName(name);
    Refresh();
}

void TSchemaDocsEditorLogic::RemoveSchemaDoc() {
    TQ4R_DBSchemaDoc* entry = SelectedEntry();
    if (!entry) return;
    TVessaroProject& project = Project();
    // Treat entry as gone after this call; Refresh then replaces the row and the node that were
    // made for it.
    project.GetDBSchemaDocs().Remove(entry);
    project.SetModified(true);
    Refresh();
}

void TSchemaDocsEditorLogic::OpenSelectedSchemaDocFile() {
    TQ4R_DBSchemaDoc* entry = SelectedEntry();
    // The update handler disables the action when no entry is selected, so a missing one here is a
    // programming error and not a case to tell the user about.
    QS_ASSERT(entry, kUnit);
    OpenSchemaDocFile(*entry);
}

void TSchemaDocsEditorLogic::SynchronizeSelectedSchemaDoc() {
    TQ4R_DBSchemaDoc* entry = SelectedEntry();
    QS_ASSERT(entry, kUnit);
    SynchronizeSchemaDocWithDatabase(*entry);
}

void TSchemaDocsEditorLogic::SelectEntryNode() {
    TQ4R_DBSchemaDoc* entry = SelectedEntry();
    if (!entry || !node_) return;
    // The node is matched by the entry object and not by its name, so a rename does not break the
    // link. A child without a tree node, or a tree node without a tree, leaves the selection as it
    // is.
    const IntfPtr<IqsWriteableInfoNode> child = node_->FindChildByDataObject(entry, 1);
    const IntfPtr<IqsGenericTreeNode> treeNode = child ? child->GetTreeNode() : nullptr;
    if (treeNode && treeNode->GetTree()) treeNode->GetTree()->SelectNode(treeNode.get());
}

void TSchemaDocsEditorLogic::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    QS_ASSERT(builder, kUnit);
    // Shared by rename, remove and synchronise. It asks for the selected entry at each update and
    // so follows the current row. Adding has no such handler, because it must also work on an
    // empty list.
    const ActionUpdateEvent needsEntry = [this](IqsAction*, IqsActionArgs*, bool& disabled) {
        disabled = !SelectedEntry();
    };
    builder->AddHandler(kNewSchemaDocActionID, [this](IqsAction*, IqsActionArgs*) { AddSchemaDoc(); }, nullptr);
    builder->AddHandler(kRenameSchemaDocActionID, [this](IqsAction*, IqsActionArgs*) { RenameSchemaDoc(); },
                        needsEntry);
    builder->AddHandler(kRemoveSchemaDocActionID, [this](IqsAction*, IqsActionArgs*) { RemoveSchemaDoc(); },
                        needsEntry);
    builder->AddHandler(
        kOpenSchemaDocActionID, [this](IqsAction*, IqsActionArgs*) { OpenSelectedSchemaDocFile(); },
        [this](IqsAction*, IqsActionArgs*, bool& disabled) {
            const TQ4R_DBSchemaDoc* entry = SelectedEntry();
            // Opening also needs a file name. Synchronising does not test for one in its update
            // handler and shows a message instead.
            disabled = !entry || entry->GetDocFilename().empty();
        });
    builder->AddHandler(kSyncSchemaDocActionID, [this](IqsAction*, IqsActionArgs*) { SynchronizeSelectedSchemaDoc(); },
                        needsEntry);
}

}  // namespace vessaro
