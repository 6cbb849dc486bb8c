// Bitmap items: their record and their stretched drawing.

#include "browser/diagramkit/styles/bitmap_item.h"

#include <algorithm>

#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

TDCBitmapItem::TDCBitmapItem() {
    Right = TDCCoordinate{};
    Bottom = TDCCoordinate{};
}

// The size goes before the pixels because ReadData needs it to read them; the order here and there
// must stay the same.
void TDCBitmapItem::WriteData(TDCValueWriter& writer) const {
    WriteBase(writer);
    writer.WriteInteger(Bitmap.Width);
    writer.WriteInteger(Bitmap.Height);
    WriteBitmapPixels(writer, Bitmap);
    writer.WriteBoolean(KeepAspect);
}

// The version is ignored, so the record is read the same way from every stream.
void TDCBitmapItem::ReadData(TDCValueReader& reader, int /*version*/) {
    ReadBase(reader);
    int width = 0;
    int height = 0;
    ReadBitmapSize(reader, width, height);
    Bitmap = ReadBitmap(reader, width, height);
    KeepAspect = reader.ReadBoolean();
}

void TDCBitmapItem::Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* /*parent*/) {
    if (!Visible) return;
    // In the result Right and Bottom serve as width and height, counted from Left and Top, not as
    // edges.
    TRect r = GetItemRect(bounds, std::max(bounds.Right - bounds.Left, Bitmap.Width),
                          std::max(bounds.Bottom - bounds.Top, Bitmap.Height));
    // Any of these at zero would lead to a division by zero in the ratios below.
    if (KeepAspect && Bitmap.Height != 0 && r.Bottom != 0 && Bitmap.Width != 0) {
        const double a = static_cast<double>(Bitmap.Width) / Bitmap.Height;
        const double b = static_cast<double>(r.Right) / r.Bottom;
        if (a != b) {
            // Only the side that is too long is shortened, so the picture stays within the
            // rectangle: a 200 x 100 bitmap in 300 x 100 is drawn 200 wide, in 100 x 100 it is
            // drawn 50 high.
            if (b > a)
                r.Right = DCRound(r.Bottom * a);
            else
                r.Bottom = DCRound(r.Right * (1 / a));
        }
    }
    const double f = context.ScaleFactor;
    // Added in 64 bits, so that far-off bounds do not overflow before the conversion to the
    // screen.
    const std::int64_t left = std::int64_t{bounds.Left} + r.Left;
    const std::int64_t top = std::int64_t{bounds.Top} + r.Top;
    context.Canvas.StretchDraw(
        {ToScreen(left, context.Offset.X, f), ToScreen(top, context.Offset.Y, f),
         ToScreen(left + r.Right, context.Offset.X, f), ToScreen(top + r.Bottom, context.Offset.Y, f)},
        DrawableBitmap(Bitmap));
}

}  // namespace vessaro
