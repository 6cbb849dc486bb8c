// Reading, writing and resolving the style records.

#include "browser/diagramkit/styles/style_records.h"

#include <cmath>

#include "browser/diagramkit/values/colors.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// Converts the style records between their stored form, whole-number positions and canvas state.
// Each reader takes its fields in the order the matching writer puts them, so the two must change
// together. Records keep odd stored numbers, and the Canvas functions bring them into range for
// drawing. CoordValue adds the value to an anchor base: in [10, 21], a centre coordinate of 20 per
// cent has span 11, base 10 + 5 = 15 and offset 2, giving 17.
int CoordValue(const TDCCoordinate& coordinate, int lo, int hi) {
    // Widened to 64 bits because hi - lo can exceed an int when the ends have opposite signs.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
    std::int64_t base = lo;
    if (coordinate.Anchor == anCenter)
        base = lo + static_cast<std::int64_t>(std::trunc(static_cast<double>(span) * 0.5));
    else if (coordinate.Anchor == anEnd)
        base = hi;
    const std::int64_t add = coordinate.Relative ? RoundHalfEven(coordinate.Value * static_cast<double>(span) * 0.01)
                                                 : coordinate.Value;
    return DCRound(static_cast<double>(base + add));
}

// The half span is added unrounded and the sum goes through DCRound once, so results can differ
// from CoordValue. For span 11, centre and 20 per cent, 2 + 5.5 = 7.5 is rounded here, while
// CoordValue cuts 5.5 to 5 and gives 7 for [0, 11].
int ResolveInSpan(const TDCCoordinate& coordinate, int span) {
    const double v = coordinate.Relative ? static_cast<double>(RoundHalfEven(coordinate.Value * (span * 0.01)))
                                         : static_cast<double>(coordinate.Value);
    if (coordinate.Anchor == anCenter) return DCRound(v + span * 0.5);
    if (coordinate.Anchor == anEnd) return DCRound(v + span);
    return DCRound(v);
}

TDCCoordinate ReadCoordinate(TDCValueReader& reader) {
    TDCCoordinate coordinate;
    coordinate.Value = reader.ReadInteger();
    // Any nonzero number counts as relative and is written back as 1.
    coordinate.Relative = reader.ReadInteger() != 0;
    // The cast keeps the low byte. An anchor other than anCenter or anEnd resolves like anStart in
    // both functions above.
    coordinate.Anchor = static_cast<std::uint8_t>(reader.ReadInteger());
    return coordinate;
}

void WriteCoordinate(TDCValueWriter& writer, const TDCCoordinate& coordinate) {
    writer.WriteInteger(coordinate.Value);
    writer.WriteInteger(coordinate.Relative ? 1 : 0);
    writer.WriteInteger(coordinate.Anchor);
}

TDCPen ReadPen(TDCValueReader& reader) {
    TDCPen pen;
    pen.Color = reader.ReadInteger();
    pen.Width = reader.ReadInteger();
    pen.Style = reader.ReadInteger();
    return pen;
}

void WritePen(TDCValueWriter& writer, const TDCPen& pen) {
    writer.WriteInteger(pen.Color);
    writer.WriteInteger(pen.Width);
    writer.WriteInteger(pen.Style);
}

TDCBrush ReadBrush(TDCValueReader& reader) {
    TDCBrush brush;
    brush.Color = reader.ReadInteger();
    brush.Style = reader.ReadInteger();
    return brush;
}

void WriteBrush(TDCValueWriter& writer, const TDCBrush& brush) {
    writer.WriteInteger(brush.Color);
    writer.WriteInteger(brush.Style);
}

TDCFont ReadFont(TDCValueReader& reader) {
    TDCFont font;
    font.Name = reader.ReadString();
    font.Size = reader.ReadInteger();
    font.Color = reader.ReadInteger();
    font.Bold = reader.ReadBoolean();
    font.Italic = reader.ReadBoolean();
    font.Underline = reader.ReadBoolean();
    font.StrikeOut = reader.ReadBoolean();
    return font;
}

void WriteFont(TDCValueWriter& writer, const TDCFont& font) {
    writer.WriteString(font.Name);
    writer.WriteInteger(font.Size);
    writer.WriteInteger(font.Color);
    writer.WriteBoolean(font.Bold);
    writer.WriteBoolean(font.Italic);
    writer.WriteBoolean(font.Underline);
    writer.WriteBoolean(font.StrikeOut);
}

TCanvasPen CanvasPen(const TDCPen& pen) {
    TCanvasPen result;
    result.Color = ResolveDCColor(pen.Color);
    // Clamped to 1..100 on the canvas pen alone: a stored 0 draws as 1 and 250 as 100, while the
    // record keeps its number for saving.
    result.Width = pen.Width < 1 ? 1 : (pen.Width > 100 ? 100 : pen.Width);
    // The range is tested before the cast so that no number outside the known styles reaches the
    // canvas. A stored 7 or -1 draws solid.
    result.Style = pen.Style >= 0 && pen.Style <= 6 ? static_cast<TCanvasPenStyle>(pen.Style) : TCanvasPenStyle::Solid;
    return result;
}

TCanvasBrush CanvasBrush(const TDCBrush& brush) {
    TCanvasBrush result;
    result.Color = ResolveDCColor(brush.Color);
    result.Style =
        brush.Style >= 0 && brush.Style <= 7 ? static_cast<TCanvasBrushStyle>(brush.Style) : TCanvasBrushStyle::Solid;
    return result;
}

TCanvasFont CanvasFont(const TDCFont& font, double scaleFactor) {
    TCanvasFont result;
    result.Name = font.Name;
    const int size = font.Size < 1 ? 1 : (font.Size > 1000 ? 1000 : font.Size);
    result.Height = DCRound(FontHeightForPoints(size) * scaleFactor);
    // A small scale factor can round the height to 0, and -1 keeps the font from having no height.
    if (result.Height == 0) result.Height = -1;
    result.Color = ResolveDCColor(font.Color);
    result.Bold = font.Bold;
    result.Italic = font.Italic;
    result.Underline = font.Underline;
    result.StrikeOut = font.StrikeOut;
    return result;
}

// Call this before ReadBitmap, which allocates the whole pixel array at once. The product is
// formed in 64 bits, since 70000 x 70000 would overflow an int and slip past the check.
void ReadBitmapSize(TDCValueReader& reader, int& width, int& height) {
    width = reader.ReadInteger();
    height = reader.ReadInteger();
    reader.CheckCount(width, 0, "bitmap width");
    reader.CheckCount(height, 0, "bitmap height");
    // Each pixel takes at least two bytes.
    reader.CheckCount(static_cast<std::int64_t>(width) * height, 2, "bitmap's pixel count");
}

TCanvasBitmap ReadBitmap(TDCValueReader& reader, int width, int height) {
    TCanvasBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = height;
    // Width and height must not be negative here, as the cast to size_t would turn them into huge
    // counts.
    bitmap.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // The stream runs column by column but Pixels is laid out by rows. In a bitmap 3 wide and 2
    // high, the second value read is x 0, y 1 and lands at index 3, and the third is x 1, y 0 at
    // index 1.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            bitmap.Pixels[static_cast<std::size_t>(y) * width + x] = static_cast<TCanvasColor>(reader.ReadInteger());
    return bitmap;
}

// Writes no width or height, which ReadBitmapSize expects ahead of the pixels.
void WriteBitmapPixels(TDCValueWriter& writer, const TCanvasBitmap& bitmap) {
    for (int x = 0; x < bitmap.Width; ++x)
        for (int y = 0; y < bitmap.Height; ++y) writer.WriteInteger(static_cast<std::int32_t>(bitmap.At(x, y)));
}

// Works on a copy, so the stored bitmap keeps its system colours when it is saved again.
TCanvasBitmap DrawableBitmap(const TCanvasBitmap& stored) {
    TCanvasBitmap drawable = stored;
    for (TCanvasColor& pixel : drawable.Pixels) pixel = ResolveDCColor(static_cast<std::int32_t>(pixel));
    return drawable;
}

}  // namespace vessaro
