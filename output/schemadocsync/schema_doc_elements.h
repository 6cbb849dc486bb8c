#pragma once
// Finding the tables and columns of a schema-doc document by name. Names
// are the Name attributes with their references expanded, so a file that
// spells a character as a reference and the driver's text that escapes it
// name the same table; they compare ignoring case.

#include <string>
#include <vector>

namespace vessaro {

class TSGML_element;

std::string ItemNameOf(const TSGML_element& element);
// The elements of that name at most depth generations below top, stably
// sorted by their names ignoring case.
std::vector<TSGML_element*> ElementsSortedByName(TSGML_element& top, const std::string& elementName, int depth);
// The first element of that name and item name (ignoring case) at most depth
// generations below top, in document order; nil when there is none.
TSGML_element* FindElementByItemName(TSGML_element& top, const std::string& elementName, const std::string& name,
                                     int depth);

}  // namespace vessaro
