#pragma once
// A shape of a vertex style: rectangle, rounded rectangle, ellipse, line,
// diamond, polygon, or one the application draws, with its pen and brush.

#include <functional>
#include <vector>

#include "browser/diagramkit/styles/style_item.h"

namespace vessaro {

enum TDCDrawShape : std::uint8_t {
    dsRectangle = 0,
    dsRoundRect = 1,
    dsEllipse = 2,
    dsLine = 3,
    dsDiamond = 4,
    dsCustom = 5,
    dsPolygon = 6,
};

class TDCDrawItem;

// Draws a custom shape: the canvas, the scale in per cent, the paint mode,
// the offset, the scaled rectangle, the parent and the item.
using TDCDrawCustomDrawItemEvent = std::function<void(ICanvas&, int, TDCPaintMode, TPoint, const TRect&,
                                                      TDCObject*, TDCDrawItem&)>;

class TDCDrawItem : public TDCStyleItem {
public:
    // A polygon draws at most this many points.
    static constexpr std::size_t kMaxPolygonPoints = 26;

    TDCDrawItem() = default;
    std::uint8_t Shape = dsRectangle;
    TDCPen Pen;
    TDCBrush Brush;
    TDCDrawCustomDrawItemEvent OnDrawCustomDrawItem;
    std::vector<TDCPointObj> Points;

    std::unique_ptr<TDCStyleItem> Clone() const override { return std::unique_ptr<TDCStyleItem>(new TDCDrawItem(*this)); }
    // The points are read after version 110 and always written.
    void WriteData(TDCValueWriter& writer) const override;
    void ReadData(TDCValueReader& reader, int version) override;
    // A polygon of more than 26 points raises EListError.
    void Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* parent) override;
};

}  // namespace vessaro
