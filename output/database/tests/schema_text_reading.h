#pragma once
// Reading a driver's schema text back as the documentation side will: parsed
// as markup (a stand-in schema that allows any element), then its tables,
// columns, properties and summaries listed one a line with their references
// expanded:
//   table NAME[ | SUMMARY]
//     column NAME: PROPERTY=VALUE; ...[ | SUMMARY]
// The text "<does not parse>" when it fails to parse.

#include <memory>
#include <string>

#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"

namespace vessaro::testing_support {

inline std::string ExpandedSummary(const TSGML_element& item) {
    const TSGML_element* doc = item.FindSubElement("Doc", 1);
    const TSGML_element* summary = doc ? doc->FindSubElement("Summary", 1) : nullptr;
    return summary ? " | " + summary->GetExpandedSubElementXMLText() : std::string();
}

inline std::string ListSchemaText(const std::string& text) {
    // The document type's name can be prepared only once per process.
    static const std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        return MakeAnyElementSchema("QSDatabaseSchemaDoc", true);
    }();
    HeadlessUserInterfaceHost host;
    host.SetOutput(nullptr);
    SetUIHost(&host);
    const IntfPtr<IqsQ4RMLDocument> document = ParseDocumentText("InMemory", text, schema.get());
    SetUIHost(nullptr);
    if (!document || !document->GetRootElement() || !host.Shown().empty()) return "<does not parse>";
    std::string listing;
    const TSGML_element* tables = document->GetRootElement()->FindSubElement("DBTables", 1);
    if (!tables) return "<no DBTables>";
    tables->IterateSubElementsNamed("DBTable", [&](TSGML_element* table, bool&) {
        listing += "table " + table->GetExpandedAttributeValue("Name") + ExpandedSummary(*table) + "\n";
        const TSGML_element* columns = table->FindSubElement("DBColumns", 1);
        if (!columns) return;
        columns->IterateSubElementsNamed("DBColumn", [&](TSGML_element* column, bool&) {
            listing += "  column " + column->GetExpandedAttributeValue("Name") + ":";
            if (const TSGML_element* properties = column->FindSubElement("AutoProperties", 1))
                properties->IterateSubElementsNamed("Property", [&](TSGML_element* property, bool&) {
                    listing += " " + property->GetExpandedAttributeValue("Name") + "=" +
                               property->GetExpandedAttributeValue("Value") + ";";
                });
            listing += ExpandedSummary(*column) + "\n";
        });
    });
    return listing;
}

}  // namespace vessaro::testing_support
