// Merging a driver's tables and columns into a schema-doc document.

#include "output/schemadocsync/schema_doc_synchronizer.h"

#include <algorithm>
#include <memory>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "output/schemadocsync/schema_doc_elements.h"

namespace vessaro {

namespace {

// Merges the selected tables of a driver's document into the documentation by moving elements from
// one tree to the other. Merge makes sure of a root and a table list, then either inserts a driver
// table whole or merges it column by column into the documented table of the same name. Existing
// documentation wins over the driver's, while a column's automatic properties follow the driver.
// Tables and columns the driver does not report are left alone. InsertTable relies on the table
// list that Merge sets beforehand.
constexpr int kTableDepth = 3;
// Counted from a table: its DBColumns is one generation down and the DBColumn elements two. Tables
// are counted from the document's container, so root, DBTables and DBTable make three.
constexpr int kColumnDepth = 2;

bool IsSelected(const std::vector<std::string>& selected, const std::string& name) {
    return std::any_of(selected.begin(), selected.end(),
                       [&](const std::string& table) { return AnsiSameText(table, name); });
}

// The driver's Doc becomes the documented item's first child when that has
// none.
void TakeDocWhenMissing(TSGML_element& driverItem, TSGML_element& documentedItem) {
    // Any Doc already present blocks the driver's, even an empty one. The driver's is detached
    // first because it moves to a new parent.
    TSGML_element* doc = driverItem.FindSubElement("Doc", 1);
    if (!doc || documentedItem.FindSubElement("Doc", 1)) return;
    documentedItem.InsertSubItemFirst(doc->DetachFromParent());
}

TSGML_element* InsertSortedByItemName(TSGML_element& list, TSGML_element& element) {
    // Read before the element is detached and handed over as the key that decides its place in the
    // list.
    const std::string name = element.GetAttributeValue("Name");
    return list.InsertSortedByNameAndAttribute(element.DetachFromParent(), "Name", name);
}

}  // namespace

TL0DBSchemaDocSynchronizer::TL0DBSchemaDocSynchronizer(IqsQ4RMLDocument& documentation,
                                                       IqsQ4RMLDocument& driverDocument)
    : documentation_(documentation), driverDocument_(driverDocument) {}

void TL0DBSchemaDocSynchronizer::Merge(const std::vector<std::string>& selectedTables) {
    // Without a driver root the documentation is not touched at all, not even given an empty root.
    if (!driverDocument_.GetRootElement()) return;
    TSGML_element* root = documentation_.GetRootElement();
    if (!root) root = documentation_.GetContainer()->CreateSubElement(documentation_.GetDTD()->Name);
    tables_ = root->FindSubElement("DBTables", 1);
    if (!tables_) tables_ = root->CreateSubElement("DBTables");
    // The tables are gathered into a list beforehand, so detaching one during the loop does not
    // disturb the iteration.
    for (TSGML_element* driverTable : ElementsSortedByName(*driverDocument_.GetContainer(), "DBTable", kTableDepth)) {
        const std::string name = ItemNameOf(*driverTable);
        if (!IsSelected(selectedTables, name)) continue;
        // Searched anew for every table, so one inserted earlier in this loop counts as
        // documented: a second driver table of the same name is merged into it, not inserted
        // again.
        if (TSGML_element* documented =
                FindElementByItemName(*documentation_.GetContainer(), "DBTable", name, kTableDepth))
            MergeTable(*driverTable, *documented);
        else
            InsertTable(*driverTable);
    }
}

void TL0DBSchemaDocSynchronizer::InsertTable(TSGML_element& driverTable) {
    TSGML_element* table = InsertSortedByItemName(*tables_, driverTable);
    AddDocumentationSkeleton(*table);
    // The columns came along inside the moved table, so they are already in place and lack only
    // their documentation elements.
    for (TSGML_element* column : ElementsSortedByName(*table, "DBColumn", kColumnDepth))
        AddDocumentationSkeleton(*column);
}

void TL0DBSchemaDocSynchronizer::MergeTable(TSGML_element& driverTable, TSGML_element& documentedTable) {
    TakeDocWhenMissing(driverTable, documentedTable);
    for (TSGML_element* driverColumn : ElementsSortedByName(driverTable, "DBColumn", kColumnDepth)) {
        if (TSGML_element* documented =
                FindElementByItemName(documentedTable, "DBColumn", ItemNameOf(*driverColumn), kColumnDepth)) {
            MergeColumn(*driverColumn, *documented);
            continue;
        }
        // Looked up only for a column that is new to the table, so a table without new columns
        // never gains an empty DBColumns; once created, the next new column finds it.
        TSGML_element* columns = documentedTable.FindSubElement("DBColumns", 1);
        if (!columns) columns = documentedTable.CreateSubElement("DBColumns");
        AddDocumentationSkeleton(*InsertSortedByItemName(*columns, *driverColumn));
    }
}

void TL0DBSchemaDocSynchronizer::MergeColumn(TSGML_element& driverColumn, TSGML_element& documentedColumn) {
    TakeDocWhenMissing(driverColumn, documentedColumn);
    TSGML_element* driverProperties = driverColumn.FindSubElement("AutoProperties", 1);
    TSGML_element* documentedProperties = documentedColumn.FindSubElement("AutoProperties", 1);
    // With both present the driver's entries replace the documented ones completely. If only the
    // documentation has them they are removed, and if only the driver has them the whole element
    // moves over.
    if (driverProperties && documentedProperties) {
        documentedProperties->ClearSubItems();
        documentedProperties->TakeSubItemsFrom(*driverProperties);
    } else if (documentedProperties) {
        documentedProperties->DetachFromParent();
    } else if (driverProperties) {
        documentedColumn.AddSubItem(driverProperties->DetachFromParent());
    }
}

void TL0DBSchemaDocSynchronizer::AddDocumentationSkeleton(TSGML_element& element) {
    TSGML_element* doc = element.FindSubElement("Doc", 1);
    if (!doc) {
        doc = element.CreateSubElement_First("Doc");
        doc->CreateSubElement("Summary");
        doc->CreateSubElement("Desc");
        return;
    }
    // Fills in only what is absent and keeps the order: a Doc holding just a Desc gets its Summary
    // in front, and one holding just a Summary gets its Desc behind.
    if (!doc->FindSubElement("Summary", 1)) doc->CreateSubElement_First("Summary");
    if (!doc->FindSubElement("Desc", 1)) doc->CreateSubElement("Desc");
}

}  // namespace vessaro
