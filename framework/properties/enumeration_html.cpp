/*
 * Renders the documented values of an enumeration type as an HTML table at the end of a property's
 * description. AppendEnumerationTable walks the enumeration's children and builds one row for each
 * value, with MeaningOf supplying the text of the second column.
 */
#include "framework/properties/enumeration_html.h"

#include <string>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/document_element.h"
#include "framework/properties/gui_item_documentation.h"

namespace vessaro {

namespace {

const char* const kTableHead =
    "<table border=\"0\" BGColor=\"#000000\">"
    "<tr><td><b><Font Color=\"#FFFFFF\">Value</Font></b></td>"
    "<td><b><Font Color=\"#FFFFFF\">Meaning</Font></b></td></tr>";

// The Summary markup, then "<p>" and the Desc markup when there is a Desc.
std::string MeaningOf(const TSGML_element& item) {
    const TSGML_element* doc = item.FindSubElement("Doc", 1);
    if (!doc) return {};
    std::string meaning = doc->GetSubElementXMLTextByName("Summary");
    if (const TSGML_element* desc = doc->FindSubElement("Desc", 1)) {
        // The separator goes in only after a non-empty Summary, so a Desc alone does not start
        // with "<p>".
        if (!meaning.empty()) meaning += "<p>";
        meaning += desc->GetSubElementXMLText();
    }
    return meaning;
}

}  // namespace

void AppendEnumerationTable(IQ4XGUIItemDocumentation& documentation, const TSGML_element& typeElement) {
    const TSGML_element* enumeration = typeElement.FindSubElement("Enumeration", 1);
    if (!enumeration) return;
    std::string html = documentation.GetDescription();
    if (!html.empty()) html += "<p>";
    html += kTableHead;
    int row = 0;
    try {
        for (int i = 0; i < enumeration->GetSubItemCount(); ++i) {
            const auto* item = dynamic_cast<const TSGML_element*>(enumeration->GetSubItem(i));
            // Children that are not elements make the cast give null and are skipped; the name is
            // matched without regard to case.
            if (!item || !SameText(item->GetName(), "EnumItem")) continue;
            std::string label = item->GetAttributeValue("Title");
            if (label.empty()) label = item->GetAttributeValue("Value");
            const char* colour = row % 2 == 0 ? "#EEEEEE" : "#CCCCCC";
            // Counts only the rows made, not the children visited, so skipped children do not
            // upset the alternating colours.
            ++row;
            std::string meaning = MeaningOf(*item);
            if (meaning.empty()) meaning = label;
            html += std::string("<tr BGColor=\"") + colour + "\"><td>" + label + "</td><td>" + meaning + "</td></tr>";
        }
    } catch (...) {
        // A row is appended in one piece after its label and meaning are read, so the stored table
        // holds only whole rows before the error goes on to the caller.
        documentation.SetDescription(html + "</table>");
        throw;
    }
    documentation.SetDescription(html + "</table>");
}

}  // namespace vessaro
