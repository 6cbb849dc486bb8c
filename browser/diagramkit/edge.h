#pragma once
// The styled edge: a bare edge with its own copy of an edge style (line pen,
// end shapes, bends allowed or not), a text box per text-box style of it,
// and the application's data object, which it owns.

#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/custom_edge.h"
#include "browser/diagramkit/text_box.h"

namespace vessaro {

class TDCEdge : public TDCCustomEdge {
public:
    // The bare edge, a copy of the library's edge style of that name (the
    // default style without one), and its text boxes placed on the route.
    TDCEdge(TDCObject* source, TDCObject* target, TPoint p1, TPoint p2, const TDCStyleLibrary* library,
            const std::string& styleName);

    TDCEdgeStyle Style;
    std::vector<std::unique_ptr<TDCTextBox>> TextBoxes;
    std::unique_ptr<TDCDataObject> DataObject;

    std::string ClassName() const override { return "TDCEdge"; }
    // The route in the style's pen, the handles, the visible text boxes
    // (their texts from OnGetData when updated automatically), then the end
    // shapes at the target and at the source. The middle label is not
    // painted.
    void Paint(const TDCPaintContext& context) override;
    // The text boxes (the first hit wins), the handles (the last hit wins),
    // then the segments; not the middle label.
    TDCObject* HitTest(TPoint point) override;
    // Only when the style allows bends.
    void AddBend(TPoint point) override;
    void RouteHandleMoved(TDCHandle& handle) override;
    // The box's anchor at its Ratio along its segment, its text at its
    // style's distance and angle from there.
    void PlaceTextBox(TDCTextBox& box);

    // The ends, the style name, the middle label and bends, true and the
    // style record, the text boxes, the data object.
    void WriteData(TDCValueWriter& writer) const override;
    // The ends, the style name and reserved string, the middle label and
    // bends, the data object (no text boxes).
    void WriteText(TDCTextWriter& writer) const override;
    // Text boxes are read from streams after version 113; more of them than
    // the edge has raise EListError.
    static std::unique_ptr<TDCEdge> CreateFromData(TDCValueReader& reader, const TDCReadContext& context);
    static std::unique_ptr<TDCEdge> CreateFromText(TDCTextReader& reader, const TDCReadContext& context);
};

}  // namespace vessaro
