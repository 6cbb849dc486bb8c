// The style items' base record and rectangle.

#include "browser/diagramkit/styles/style_item.h"

#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// Holds what the style items share: resolving their four sides, storing them and placing them on
// the screen. GetItemRect gives a rectangle relative to the corner of bounds and ignores the
// content size, which overriding items may use; ScreenItemRect then adds that corner and converts
// to screen coordinates.
TRect TDCStyleItem::GetItemRect(const TRect& bounds, int, int) const {
    const int w = bounds.Right - bounds.Left;
    const int h = bounds.Bottom - bounds.Top;
    return {ResolveInSpan(Left, w), ResolveInSpan(Top, h), ResolveInSpan(Right, w), ResolveInSpan(Bottom, h)};
}

// Derived items write this part before their own fields, and ReadBase must match its order.
void TDCStyleItem::WriteBase(TDCValueWriter& writer) const {
    writer.WriteString(Name);
    WriteCoordinate(writer, Left);
    WriteCoordinate(writer, Top);
    WriteCoordinate(writer, Right);
    WriteCoordinate(writer, Bottom);
    writer.WriteBoolean(Visible);
}

void TDCStyleItem::ReadBase(TDCValueReader& reader) {
    Name = reader.ReadString();
    Left = ReadCoordinate(reader);
    Top = ReadCoordinate(reader);
    Right = ReadCoordinate(reader);
    Bottom = ReadCoordinate(reader);
    Visible = reader.ReadBoolean();
}

// The sums are made in 64 bits so that large coordinates cannot overflow before they are scaled.
TRect ScreenItemRect(const TRect& bounds, const TRect& item, const TDCPaintContext& context) {
    const double f = context.ScaleFactor;
    const std::int64_t left = bounds.Left;
    const std::int64_t top = bounds.Top;
    return {ToScreen(left + item.Left, context.Offset.X, f), ToScreen(top + item.Top, context.Offset.Y, f),
            ToScreen(left + item.Right, context.Offset.X, f), ToScreen(top + item.Bottom, context.Offset.Y, f)};
}

}  // namespace vessaro
