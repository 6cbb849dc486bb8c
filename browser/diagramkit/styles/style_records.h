#pragma once
// The small records every style is made of: a coordinate inside a span, a
// pen, a brush, a font and a bitmap, each with its stored form and the
// canvas state it gives.

#include <cstdint>
#include <string>
#include <vector>

#include "browser/diagramkit/values/tagged_values.h"
#include "foundation/base/canvas.h"

namespace vessaro {

enum TDCAnchor : std::uint8_t { anStart = 0, anCenter = 1, anEnd = 2 };

// One edge of a rectangle inside a span: Value units (or per cent of the
// span when Relative) from the span's start, centre or end.
struct TDCCoordinate {
    std::int32_t Value = 0;
    std::uint8_t Anchor = anStart;
    bool Relative = false;
    bool operator==(const TDCCoordinate&) const = default;
};

// The coordinate within [lo, hi]: the anchor's base (the centre truncated)
// plus Value, or plus Round(Value x span x 0.01) when relative.
int CoordValue(const TDCCoordinate& coordinate, int lo, int hi);
// The coordinate within a span starting at 0, as item rectangles resolve
// it: the centre is Round(v + span x 0.5).
int ResolveInSpan(const TDCCoordinate& coordinate, int span);

// Stored as Value, Relative (0 or 1), Anchor.
TDCCoordinate ReadCoordinate(TDCValueReader& reader);
void WriteCoordinate(TDCValueWriter& writer, const TDCCoordinate& coordinate);

// A point of a shape or a connection point: X resolved across the width, Y
// down the height.
struct TDCPointObj {
    TDCCoordinate X;
    TDCCoordinate Y;
    bool operator==(const TDCPointObj&) const = default;
};

// Pen styles 0 solid .. 6 inside frame; brush styles 0 solid .. 7 diagonal
// cross. The stored numbers are kept as they were read.
struct TDCPen {
    std::int32_t Color = 0;
    std::int32_t Width = 1;
    std::int32_t Style = 0;
    bool operator==(const TDCPen&) const = default;
};

struct TDCBrush {
    std::int32_t Color = 0xFFFFFF;
    std::int32_t Style = 0;
    bool operator==(const TDCBrush&) const = default;
};

struct TDCFont {
    std::string Name = "Arial";
    std::int32_t Size = 8;
    std::int32_t Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TDCFont&) const = default;
};

TDCPen ReadPen(TDCValueReader& reader);
void WritePen(TDCValueWriter& writer, const TDCPen& pen);
TDCBrush ReadBrush(TDCValueReader& reader);
void WriteBrush(TDCValueWriter& writer, const TDCBrush& brush);
TDCFont ReadFont(TDCValueReader& reader);
void WriteFont(TDCValueWriter& writer, const TDCFont& font);

// The canvas state of a record; the font's height is that of its size on a
// 96-dpi screen, times the scale factor.
TCanvasPen CanvasPen(const TDCPen& pen);
TCanvasBrush CanvasBrush(const TDCBrush& brush);
TCanvasFont CanvasFont(const TDCFont& font, double scaleFactor);

// A bitmap's stored form: width, height, then every pixel's stored colour
// column by column. The pixels keep their stored values (system colours
// included); DrawableBitmap resolves them.
TCanvasBitmap ReadBitmap(TDCValueReader& reader, int width, int height);
void WriteBitmapPixels(TDCValueWriter& writer, const TCanvasBitmap& bitmap);
TCanvasBitmap DrawableBitmap(const TCanvasBitmap& stored);
// Reads the width and height and checks them against the data left.
void ReadBitmapSize(TDCValueReader& reader, int& width, int& height);

}  // namespace vessaro
