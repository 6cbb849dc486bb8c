#pragma once
// A diagram box printed as text (vessaro-tool diagram dump): its options,
// and its objects with their ids, rectangles or routes, style names and
// data classes.

#include <string>

#include "browser/diagramkit/diagram_box.h"

namespace vessaro {

// One line: the options a diagram file stores ("DCOPT").
std::string ListBoxOptions(const TDCDiagramBox& box);

// "N vertices, M edges", then a line per vertex and per edge, in list
// order: "vertex ID CLASS (L,T)-(R,B) style \"NAME\"[ data CLASS]" and
// "edge ID CLASS FROM > TO style \"NAME\" route (X,Y) ...[ data CLASS]".
std::string ListBoxObjects(const TDCDiagramBox& box);

}  // namespace vessaro
