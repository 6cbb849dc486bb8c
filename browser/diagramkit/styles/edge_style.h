#pragma once
// An edge style: the line's pen, the shapes at both ends with their pen,
// brush and size, whether bends may be added, and the styles of the edge's
// text boxes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/styles/textbox_style.h"
#include "browser/diagramkit/styles/vertex_style.h"

namespace vessaro {

enum TDCEndKind : std::uint8_t {
    ekCustom = 0,
    ekNone = 1,
    ekArrow = 2,
    ekOpenArrow = 3,
    ekCircle = 4,
    ekDiamond = 5,
    ekDiamondAndArrow = 6,
    ekDiamondAndCircle = 7,
};

// Draws a custom end: the canvas, the scale factor, the paint mode, the data
// update mode, the offset, the border point and the edge.
using TDCDrawCustomEndEvent =
    std::function<void(ICanvas&, double, TDCPaintMode, TDCDataUpdateMode, TPoint, TPoint, TDCObject*)>;

class TDCEdgeStyle {
public:
    TDCEdgeStyle() = default;
    TDCEdgeStyle(const TDCEdgeStyle& other);
    TDCEdgeStyle& operator=(const TDCEdgeStyle& other);

    std::vector<std::unique_ptr<TDCTextboxStyle>> TextBoxStyles;
    TDCGetDataEvent OnGetData;
    // Kept for the edge's text record only.
    std::string Reserved;
    std::string Name;
    TDCPen Pen;
    TDCPen EndPen;
    TDCBrush EndBrush;
    bool AllowBends = true;
    bool SpareFlag = false;
    std::int32_t EndSize = 5;
    std::uint8_t StartKind = ekNone;
    std::uint8_t EndKind = ekArrow;
    TDCDrawCustomEndEvent OnDrawCustomEnd;

    void ReadStyle(TDCValueReader& reader, int version);
    void WriteStyle(TDCValueWriter& writer) const;
};

}  // namespace vessaro
