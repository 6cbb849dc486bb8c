#pragma once
// The table of an enumeration's values and their meanings that the
// documentation of an Enumeration property shows.

namespace vessaro {

class IQ4XGUIItemDocumentation;
class TSGML_element;

// Appends to the description (after "<p>" when it has text) an HTML table
// with one row per EnumItem of the first "Enumeration" child of typeElement:
// the item's title (else its value) and its meaning (the Doc's Summary and
// Desc markup, else the label), rows coloured alternately. Labels and
// meanings are markup and go in as they are. Nothing without an Enumeration;
// the table is closed also when a row fails.
void AppendEnumerationTable(IQ4XGUIItemDocumentation& documentation, const TSGML_element& typeElement);

}  // namespace vessaro
