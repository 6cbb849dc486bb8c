// The database-schema doc preview's handlers.

#include "editors/previews/schema_doc_preview.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema_lookup.h"
#include "output/htmlconvert/html_values.h"

namespace vessaro {

// Turns database-schema docs into HTML through handlers registered by element name. The table
// handler writes the bar, summary, description and properties of a table and then descends to its
// columns, whose handler prints the table name left in currentTable_. So the name has to be set
// before the columns are processed and cleared before a run. PreviewSchema, which throws where the
// look-up finds nothing, gives the converter's constructor a schema that is not null.
TSGML_DTD* PreviewSchema(const std::string& name) {
    TSGML_DTD* schema = FindDTDByName(name);
    if (!schema) throw Exception("Unable to find DTD: " + name);
    return schema;
}

TqsDatabaseSchemaDocToHTMLPreviewConverter::TqsDatabaseSchemaDocToHTMLPreviewConverter(
    const std::string& elementStyleTemplateFile)
    : TqsPreviewConverterBase(elementStyleTemplateFile, PreviewSchema("QSDatabaseSchemaDoc")) {}

void TqsDatabaseSchemaDocToHTMLPreviewConverter::RegisterElementProcessors() {
    TqsBaseHTMLBuilder::RegisterElementProcessors();
    using C = TqsDatabaseSchemaDocToHTMLPreviewConverter;
    // These containers add no HTML of their own; their handler only passes on to the children.
    for (const char* name : {"DBTables", "DBColumns"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { ProcessSubItems(e); });
    RegisterElementProcessor("DBTable", &C::EP_DBTable);
    RegisterElementProcessor("DBColumn", &C::EP_DBColumn);
    RegisterElementProcessor("Property", &C::EP_Property);
}

void TqsDatabaseSchemaDocToHTMLPreviewConverter::BeforeProcessing() {
    // The converter is reused between runs. Without this, a column previewed alone after a run
    // over the table Orders would be labelled with Orders.
    currentTable_.clear();
    TqsPreviewConverterBase::BeforeProcessing();
}

void TqsDatabaseSchemaDocToHTMLPreviewConverter::WriteDescription(TSGML_element* doc) {
    // An element without Doc passes null here and gets no description, and a Desc without content
    // gets no heading either.
    TSGML_element* desc = doc ? doc->FindSubElement("Desc", 1) : nullptr;
    if (!ElementHasContent(desc)) return;
    Write("<p><b>Description</b><br>");
    ProcessSubItems(desc);
    Write("<p>");
}

void TqsDatabaseSchemaDocToHTMLPreviewConverter::WritePropertyTable(TSGML_element* element) {
    TSGML_element* properties = element->FindSubElement("AutoProperties", 1);
    // Leaving here keeps an empty AutoProperties from producing a heading over an empty table.
    if (!properties || !properties->HasSubElements()) return;
    Write("<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#000000\"><TR><TD><font color=\"#FFFFFF\">Properties "
          "</Font></TD></TR></Table>");
    Write("<Table Border=\"0\" Width=\"100%\" BGColor=\"#CCCCCC\">");
    // The rows come from EP_Property, so the table has to be open before this call and closed
    // after it.
    ProcessSubItems(properties);
    Write("</Table><p><p>");
}

void TqsDatabaseSchemaDocToHTMLPreviewConverter::EP_DBTable(TSGML_element* element) {
    // Kept already escaped, so that EP_DBColumn can print it as it stands.
    currentTable_ = PreviewAttributeText(element, "Name");
    Write("<p><Table Border=\"1\" Width=\"100%\" BGColor=\"#00FFFF\"><TR><TD><font size=4 color=\"#000000\">Table <b>" +
          currentTable_ + "</b></Font></TD></TR></Table><p>");
    TSGML_element* doc = element->FindSubElement("Doc", 1);
    TSGML_element* summary = doc ? doc->FindSubElement("Summary", 1) : nullptr;
    if (ElementHasContent(summary)) ProcessSubItems(summary);
    WriteDescription(doc);
    WritePropertyTable(element);
    if (TSGML_element* columns = element->FindSubElement("DBColumns", 1)) ProcessSubItems(columns);
}

void TqsDatabaseSchemaDocToHTMLPreviewConverter::EP_DBColumn(TSGML_element* element) {
    Write("<p><Table Border=\"1\" Width=\"100%\" BGColor=\"#FFFF00\"><TR><TD><font color=\"#000000\">Column <b>" +
          PreviewAttributeText(element, "Name") + "</b></Font></TD><TD>Table <b>" + currentTable_ +
          "</b></TD></TR></Table><p>");
    TSGML_element* doc = element->FindSubElement("Doc", 1);
    TSGML_element* summary = doc ? doc->FindSubElement("Summary", 1) : nullptr;
    if (ElementHasContent(summary)) ProcessSubItems(summary);
    // Written with or without a summary, so a bare column is its bar followed by this break.
    Write("<br>");
    WritePropertyTable(element);
    WriteDescription(doc);
}

void TqsDatabaseSchemaDocToHTMLPreviewConverter::EP_Property(TSGML_element* element) {
    // A value given as content is markup of the document and stands as written.
    std::string value = HTMLAttributeText(TrimText(PreviewAttributeValue(element, "Value")));
    // The attribute wins, and content counts only when the trimmed attribute is empty: a Value of
    // " 12 " gives 12, while a property without Value and with the content " Id " gives Id.
    if (value.empty()) value = TrimText(PreviewXMLText(element));
    Write("<TR><TD>" + PreviewAttributeText(element, "Name") + "</TD><TD>" + value + "</TD></TR>");
}

}  // namespace vessaro
