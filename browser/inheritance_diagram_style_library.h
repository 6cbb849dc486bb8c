#pragma once
// The styles the browser draws inheritance diagrams with, built in code:
// the class boxes (normal sky blue, the class asked for black, and a blue
// copy of it) and the edges (plain, and a test edge with an arrow and two
// text boxes).

#include "browser/diagramkit/styles/style_library.h"

namespace vessaro {

inline constexpr const char* kNormalNodeStyle = "NormalNode";
inline constexpr const char* kFocusedNodeStyle = "FocusedNode";
inline constexpr const char* kHighlightNodeStyle = "Copy of FocusedNode";
inline constexpr const char* kInheritanceEdgeStyle = "Edge";
inline constexpr const char* kTestEdgeStyle = "testEdge";
// The brush of a normal class box (sky blue) and of the box under the mouse.
inline constexpr std::int32_t kNormalNodeColor = 0xF0CAA6;
inline constexpr std::int32_t kHighlightNodeColor = 0xFF0000;

// Names the library "<untitled>" and appends the vertex styles
// "NormalNode", "FocusedNode", "Copy of FocusedNode" and the edge styles
// "testEdge", "Edge" (each takes the library's events as it is added).
void BuildInheritanceDiagramStyleLibrary(TDCStyleLibrary& library);

}  // namespace vessaro
