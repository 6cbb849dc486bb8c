#pragma once
// The preview of database-schema docs: a cyan bar per table, a yellow bar
// per column naming its table, their summaries and descriptions and tables
// of their properties.

#include <string>

#include "editors/previews/preview_page.h"

namespace vessaro {

class TqsDatabaseSchemaDocToHTMLPreviewConverter : public TqsPreviewConverterBase {
public:
    // Over the schema "QSDatabaseSchemaDoc"; raises "Unable to find DTD:
    // QSDatabaseSchemaDoc" when none is known.
    explicit TqsDatabaseSchemaDocToHTMLPreviewConverter(const std::string& elementStyleTemplateFile);
    std::string ClassName() const override { return "TqsDatabaseSchemaDocToHTMLPreviewConverter"; }
    void RegisterElementProcessors() override;
    // A run starts without a table.
    void BeforeProcessing() override;

private:
    void EP_DBTable(TSGML_element* element);
    void EP_DBColumn(TSGML_element* element);
    void EP_Property(TSGML_element* element);
    void WritePropertyTable(TSGML_element* element);
    void WriteDescription(TSGML_element* doc);

    // The table written last in this run; a column outside any table names it.
    std::string currentTable_;
};

// The schema of that name; raises "Unable to find DTD: " + name without one.
TSGML_DTD* PreviewSchema(const std::string& name);

}  // namespace vessaro
