#pragma once
// The logic of the list editor of the database-schema documentation entries
// (node class "DatabaseDocs") without a window: the entries as rows of an
// in-memory table, adding, renaming and removing entries, opening and
// synchronising the selected one, and going to its node. It writes into the
// entries at once. The window is mainwindow/qt/schema_docs_editor_form.h.

#include <cstdint>
#include <functional>

#include "foundation/base/dataset.h"
#include "mainwindow/explorer/node_editor_protocol.h"

namespace vessaro {

class TQ4R_DBSchemaDoc;
class TVessaroProject;

class TSchemaDocsEditorLogic {
public:
    TSchemaDocsEditorLogic();

    // Fields "Image", "Name", "SchemaName", "DBDriverName", "DocFilename",
    // "InternalID"; sorted by name ignoring case.
    TqsDataSet& Rows() { return rows_; }
    // The node-image index of the class "DatabaseDoc" (every row's image).
    int EntryImageIndex() const { return entryImage_; }

    // The node and its project (its context) must exist; fills the rows.
    void Load(IntfPtr<IqsWriteableInfoNode> node);
    void FillGrid();
    // The entry of the current row; nullptr for an empty table.
    TQ4R_DBSchemaDoc* SelectedEntry();

    void AddSchemaDoc();
    void RenameSchemaDoc();
    void RemoveSchemaDoc();
    void OpenSelectedSchemaDocFile();
    void SynchronizeSelectedSchemaDoc();
    // Selects the selected entry's node in the project tree.
    void SelectEntryNode();
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder);

    // Run after every fill, for the window to redraw.
    std::function<void()> OnFilled;

private:
    TVessaroProject& Project();
    void Refresh();

    TqsDataSet rows_;
    IntfPtr<IqsWriteableInfoNode> node_;
    int entryImage_ = -1;
};

}  // namespace vessaro
