#pragma once
// F1 on an element in the XML editor: a page on the element from its schema
// (its summary and its attributes with theirs), linking to the manual's page
// of the XML editor.

#include <string>

namespace vessaro {

class TSGML_DTD_Element;

// Opens the page of the element named, from its type in the schema (nil
// when the schema does not define it: the page then has no text). Returns
// the file written.
std::string ShowElementHelp(const TSGML_DTD_Element* type, const std::string& elementName);

}  // namespace vessaro
