#pragma once
// Filling GUI-item documentation from the "Doc" element of a resource file.

namespace vessaro {

class IQ4XGUIItemDocumentation;
class TSGML_element;

// The markup content of the element's first child "Summary" becomes the
// summary, that of its first child "Desc" the description; a missing child
// gives an empty text. Both arguments must be given (asserted).
void ReadGUIItemDocumentation(IQ4XGUIItemDocumentation* documentation, const TSGML_element* element);

}  // namespace vessaro
