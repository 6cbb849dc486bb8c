#pragma once
// The HTML Help objects of a page read out of a compiled help file (keyword
// entries, related-topics buttons: <OBJECT type="application/x-oleobject"
// ...>) mean something only to the HTML Help viewer; a web browser shows
// each as an empty box, so they are cut out of the pages the browser opens.

#include <string>

namespace vessaro {

// The page without its OBJECT elements (names matched ignoring case, nested
// ones going with the outer one). An element without its end tag stays.
std::string WithoutHelpObjects(const std::string& page);

}  // namespace vessaro
