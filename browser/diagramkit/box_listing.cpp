// The text of a diagram box for vessaro-tool diagram dump.

#include "browser/diagramkit/box_listing.h"

#include <cstdio>

#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/vertex.h"

namespace vessaro {

namespace {

// Formats a diagram box as plain text: one line of options, and a listing of its vertices and
// edges under a line of counts. Both listings only read the box and return a string, leaving the
// output to the caller. Small helpers fix how flags, colours, points and data classes look, so a
// value reads the same in both. Objects are recognised by dynamic_cast, and style and data are
// printed only for the classes that carry them.
std::string Flag(bool value) { return value ? "true" : "false"; }

// Pads to six digits, so 255 gives "$0000FF"; a larger value prints up to eight digits, which
// still fit the buffer.
std::string Hex(TCanvasColor color) {
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color));
    return text;
}

std::string Point(TPoint point) { return "(" + std::to_string(point.X) + "," + std::to_string(point.Y) + ")"; }

// The leading space belongs to the result, so callers append it unconditionally and a null object
// adds nothing.
std::string DataClassOf(const TDCDataObject* data) { return data == nullptr ? "" : " data " + data->ClassName(); }

}  // namespace

std::string ListBoxOptions(const TDCDiagramBox& box) {
    // SaveOptions is tested bit by bit in a fixed order: soBitmap and soStyles together always
    // read "soStyles, soBitmap".
    std::string saved;
    for (const auto& [option, name] : {std::pair{soDiagram, "soDiagram"}, std::pair{soStyles, "soStyles"},
                                       std::pair{soBitmap, "soBitmap"}, std::pair{soBoxOptions, "soBoxOptions"}})
        if (box.SaveOptions & option) saved += std::string(saved.empty() ? "" : ", ") + name;
    return "options: AutoSize " + Flag(box.AutoSize()) + ", CenterBitmap " + Flag(box.CenterBitmap()) + ", Color " +
           Hex(box.Color) + ", GridColor " + Hex(box.GridColor()) + ", GridStyle " +
           std::to_string(static_cast<int>(box.GridStyle())) + ", GridStep " + std::to_string(box.GridStep()) +
           ", ImmediateRedraw " + Flag(box.ImmediateRedraw) + ", MinArea " + std::to_string(box.MinAreaWidth) +
           " x " + std::to_string(box.MinAreaHeight) + ", size " + std::to_string(box.Width()) + " x " +
           std::to_string(box.Height()) + ", Scale " + std::to_string(box.Scale()) + ", PrintScale " +
           std::to_string(box.PrintScale()) + ", ShowGrid " + Flag(box.ShowGrid()) + ", ShowPrinterPage " +
           Flag(box.ShowPrinterPage()) + ", SaveOptions [" + saved + "]\n";
}

std::string ListBoxObjects(const TDCDiagramBox& box) {
    // Counts the box's whole lists, including objects the loops below skip because their cast
    // fails.
    std::string out = std::to_string(box.Vertices().size()) + " vertices, " + std::to_string(box.Edges().size()) +
                      " edges\n";
    for (const TDCObject* object : box.Vertices()) {
        const auto* vertex = dynamic_cast<const TDCCustomVertex*>(object);
        if (vertex == nullptr) continue;
        out += "vertex " + std::to_string(vertex->Id) + " " + vertex->ClassName() + " " +
               Point({vertex->Left, vertex->Top}) + "-" + Point({vertex->Right, vertex->Bottom});
        if (const auto* styled = dynamic_cast<const TDCVertex*>(vertex))
            out += " style \"" + styled->Style.Name + "\"" + DataClassOf(styled->DataObject.get());
        out += '\n';
    }
    for (const TDCObject* object : box.Edges()) {
        const auto* edge = dynamic_cast<const TDCCustomEdge*>(object);
        if (edge == nullptr) continue;
        // A missing end prints as 0: an edge from vertex 3 without a target reads "3 > 0".
        out += "edge " + std::to_string(edge->Id) + " " + edge->ClassName() + " " +
               std::to_string(edge->Source != nullptr ? edge->Source->Id : 0) + " > " +
               std::to_string(edge->Target != nullptr ? edge->Target->Id : 0);
        // Kept in a variable because the style goes before the route and the data class after it.
        const auto* styled = dynamic_cast<const TDCEdge*>(edge);
        if (styled != nullptr) out += " style \"" + styled->Style.Name + "\"";
        out += " route";
        for (TPoint point : edge->RoutePoints()) out += " " + Point(point);
        if (styled != nullptr) out += DataClassOf(styled->DataObject.get());
        out += '\n';
    }
    return out;
}

}  // namespace vessaro
