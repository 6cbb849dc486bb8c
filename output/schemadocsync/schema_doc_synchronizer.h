#pragma once
// Merges what a database driver read into a schema-doc document: selected
// tables and columns the documentation lacks are inserted in name order with
// an empty Summary and Desc where they have no documentation; for those it
// has, the driver's AutoProperties replace the old ones and the author's Doc
// stays. Nothing else is ever removed.

#include <string>
#include <vector>

namespace vessaro {

class IqsQ4RMLDocument;
class TSGML_element;

class TL0DBSchemaDocSynchronizer {
public:
    // Neither document is owned; elements move from the driver's document
    // into the documentation.
    TL0DBSchemaDocSynchronizer(IqsQ4RMLDocument& documentation, IqsQ4RMLDocument& driverDocument);

    // Takes over the driver's tables whose names are selected (ignoring
    // case). A driver document without root element changes nothing.
    void Merge(const std::vector<std::string>& selectedTables);

    // Gives the element a Doc with a Summary and a Desc, adding only what
    // is missing.
    static void AddDocumentationSkeleton(TSGML_element& element);

private:
    void InsertTable(TSGML_element& driverTable);
    void MergeTable(TSGML_element& driverTable, TSGML_element& documentedTable);
    static void MergeColumn(TSGML_element& driverColumn, TSGML_element& documentedColumn);

    IqsQ4RMLDocument& documentation_;
    IqsQ4RMLDocument& driverDocument_;
    TSGML_element* tables_ = nullptr;
};

}  // namespace vessaro
