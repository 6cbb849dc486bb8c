#pragma once
// What the diagram-file and item-file targets share: the style library and
// the data class of the kit's box tests (so that their files are the seeds),
// a box prepared as the program prepares it, and the test of whether its
// edges can be read back against a library.

#include <memory>
#include <string>

#include "browser/diagramkit/diagram_box.h"

namespace vessaro::fuzz {

// A data class of that name whose objects hold a note (a string) and a
// number, in binary and in text.
TDCDataClass NoteDataClassNamed(const std::string& name);

// "Box tests": vertex style "Node" (a draw item, a data item), edge style
// "Edge".
std::unique_ptr<TDCStyleLibrary> FuzzBoxLibrary();

// The kit's classes and the note data class (a string and an integer)
// registered; no host.
void PrepareFuzzBox(TDCDiagramBox& box);

// An edge whose style of its name in the library has another number of text
// boxes than the edge holds cannot be read back against that library.
bool EdgesMatchLibrary(const TDCDiagramBox& box, const TDCStyleLibrary& library);

}  // namespace vessaro::fuzz
