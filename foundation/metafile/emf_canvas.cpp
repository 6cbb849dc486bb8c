// The records of an enhanced metafile.

#include "foundation/metafile/emf_canvas.h"

#include <algorithm>

#include "foundation/metafile/gdi_values.h"

namespace vessaro {

namespace {

enum : std::uint32_t {
    kEmrHeader = 1,
    kEmrPolygon = 3,
    kEmrEof = 14,
    kEmrSetBkMode = 18,
    kEmrSetRop2 = 20,
    kEmrSetTextColor = 24,
    kEmrSetBkColor = 25,
    kEmrMoveToEx = 27,
    kEmrIntersectClipRect = 30,
    kEmrSaveDC = 33,
    kEmrRestoreDC = 34,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrRoundRect = 44,
    kEmrLineTo = 54,
    kEmrStretchDIBits = 81,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutW = 84,
};

constexpr std::uint32_t kEmfVersion = 0x00010000;
constexpr std::uint32_t kGraphicsModeCompatible = 1;
constexpr std::uint8_t kDefaultCharset = 1;
// The reference device: a screen of 1920 x 1080 pixels at 96 dots an inch.
constexpr std::int32_t kDeviceWidth = 1920;
constexpr std::int32_t kDeviceHeight = 1080;
constexpr std::int32_t kDeviceWidthMm = 508;
// 1080 pixels at 96 an inch are 285.75 mm, rounded to 286; 1920 pixels are exactly 508 mm.
constexpr std::int32_t kDeviceHeightMm = 286;

// Hundredths of a millimetre of a pixel count.
std::int32_t HundredthsOfMm(int pixels) { return static_cast<std::int32_t>((pixels * 2540LL + 48) / 96); }

}  // namespace

TEmfCanvas::TEmfCanvas(int width, int height, TMetafileMetricsMaker metrics)
    : TMetafileCanvas(width, height, std::move(metrics)) {}

// The size is written as zero and filled in by End, which needs the returned offset. Everything
// appended in between belongs to this record, so one record must be ended before the next begins.
std::size_t TEmfCanvas::Begin(std::uint32_t type) {
    const std::size_t start = records_.Size();
    records_.U32(type);
    records_.U32(0);
    ++recordCount_;
    return start;
}

void TEmfCanvas::End(std::size_t start) {
    // Padding comes before the size is taken, so the size covers it. It also keeps each record
    // starting on a multiple of four, which the offsets in WriteText rely on.
    records_.PadTo(4);
    // The size field follows the four bytes of the type.
    records_.PatchU32(start + 4, static_cast<std::uint32_t>(records_.Size() - start));
}

void TEmfCanvas::WriteRect(const TRect& rect) {
    records_.I32(rect.Left);
    records_.I32(rect.Top);
    records_.I32(rect.Right);
    records_.I32(rect.Bottom);
}

void TEmfCanvas::WriteSingle(std::uint32_t type, std::uint32_t value) {
    const std::size_t start = Begin(type);
    records_.U32(value);
    End(start);
}

// Slot 0 stays taken, so the first object gets 1. A new object is created while the one it
// replaces still holds its slot: with only a pen in slot 1, the next pen gets 2 and frees 1, and
// the one after it gets 1 again. The table never shrinks, so its size is the number of slots the
// header has to announce.
std::uint32_t TEmfCanvas::NewHandle() {
    const auto free = std::find(handles_.begin(), handles_.end(), false);
    // Taken before push_back, which may invalidate the iterator.
    const auto index = static_cast<std::uint32_t>(free - handles_.begin());
    if (free == handles_.end())
        handles_.push_back(true);
    else
        *free = true;
    return index;
}

// The new object is selected before the old one is deleted, since an object should not be deleted
// while the device still has it selected. A current handle of 0 means that nothing of this kind
// has been created yet, so there is nothing to delete.
void TEmfCanvas::SelectReplacing(std::uint32_t handle, std::uint32_t& current) {
    WriteSingle(kEmrSelectObject, handle);
    if (current != 0) {
        WriteSingle(kEmrDeleteObject, current);
        // From here on NewHandle may give the slot out again.
        handles_[current] = false;
    }
    current = handle;
}

void TEmfCanvas::WritePen(const TCanvasPen& pen) {
    const std::uint32_t handle = NewHandle();
    const std::size_t start = Begin(kEmrCreatePen);
    records_.U32(handle);
    records_.U32(GdiPenStyle(pen.Style));
    // The width is a point of which only x counts; y is written as 0. Widths of 0 or less become
    // one pixel.
    records_.I32(pen.Width < 1 ? 1 : pen.Width);
    records_.I32(0);
    records_.U32(GdiColor(pen.Color));
    End(start);
    // The creating record has to be complete here, because SelectReplacing appends records of its
    // own.
    SelectReplacing(handle, pen_);
}

void TEmfCanvas::WriteBrush(const TCanvasBrush& brush) {
    const std::uint32_t handle = NewHandle();
    const std::size_t start = Begin(kEmrCreateBrushIndirect);
    records_.U32(handle);
    records_.U32(GdiBrushStyle(brush.Style));
    records_.U32(GdiColor(brush.Color));
    // The hatch number has meaning only for a hatched brush; other styles write 0 to keep the
    // layout fixed.
    records_.U32(GdiBrushHatch(brush.Style));
    End(start);
    SelectReplacing(handle, brush_);
}

void TEmfCanvas::WriteFont(const TCanvasFont& font) {
    const std::uint32_t handle = NewHandle();
    const std::size_t start = Begin(kEmrExtCreateFontIndirectW);
    records_.U32(handle);
    records_.I32(font.Height);
    records_.I32(0);  // width: the font's own
    records_.I32(0);  // escapement
    records_.I32(0);  // orientation
    records_.I32(font.Bold ? gdi::kWeightBold : gdi::kWeightRegular);
    records_.U8(font.Italic ? 1 : 0);
    records_.U8(font.Underline ? 1 : 0);
    records_.U8(font.StrikeOut ? 1 : 0);
    records_.U8(kDefaultCharset);
    records_.U32(0);  // precisions, quality, pitch and family: the defaults
    std::u16string face;
    for (char32_t code : CanvasCharacters(font.Name)) face += Utf16Of(code);
    // The face name has a fixed length of 32 units, the last one the closing zero. A shorter name
    // is filled up with zeros, so "Arial" is followed by 26 of them before the terminator; a
    // longer one is cut.
    face.resize(31);
    for (char16_t unit : face) records_.U16(unit);
    records_.U16(0);
    End(start);
    SelectReplacing(handle, font_);
}

void TEmfCanvas::WriteTextColor(TCanvasColor color) { WriteSingle(kEmrSetTextColor, GdiColor(color)); }

void TEmfCanvas::WriteBackgroundMode(std::uint32_t mode) { WriteSingle(kEmrSetBkMode, mode); }

void TEmfCanvas::WriteBackgroundColor(TCanvasColor color) { WriteSingle(kEmrSetBkColor, GdiColor(color)); }

void TEmfCanvas::WriteRop2(std::uint32_t rop) { WriteSingle(kEmrSetRop2, rop); }

// This record has no body, so it is just its type and a size of 8.
void TEmfCanvas::WriteSaveDC() { End(Begin(kEmrSaveDC)); }

// A relative number: -1 restores the state saved last, the one Clipped wrote before drawing.
void TEmfCanvas::WriteRestoreDC() { WriteSingle(kEmrRestoreDC, static_cast<std::uint32_t>(-1)); }

void TEmfCanvas::WriteIntersectClip(const TRect& rect) {
    const std::size_t start = Begin(kEmrIntersectClipRect);
    WriteRect(rect);
    End(start);
}

void TEmfCanvas::WriteMoveTo(TPoint point) {
    const std::size_t start = Begin(kEmrMoveToEx);
    records_.I32(point.X);
    records_.I32(point.Y);
    End(start);
}

void TEmfCanvas::WriteLineTo(TPoint point) {
    const std::size_t start = Begin(kEmrLineTo);
    records_.I32(point.X);
    records_.I32(point.Y);
    End(start);
}

void TEmfCanvas::WriteRectangle(const TRect& rect) {
    const std::size_t start = Begin(kEmrRectangle);
    WriteRect(rect);
    End(start);
}

void TEmfCanvas::WriteRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) {
    const std::size_t start = Begin(kEmrRoundRect);
    WriteRect(rect);
    records_.I32(ellipseWidth);
    records_.I32(ellipseHeight);
    End(start);
}

void TEmfCanvas::WriteEllipse(const TRect& rect) {
    const std::size_t start = Begin(kEmrEllipse);
    WriteRect(rect);
    End(start);
}

// Needs at least one point, as the bounds start from the first; Polygon returns early on an empty
// list. The points (10,5), (2,8) and (6,1) give the bounds 2, 1, 10, 8.
void TEmfCanvas::WritePolygon(const std::vector<TPoint>& points) {
    TRect bounds{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
        bounds.Left = std::min(bounds.Left, p.X);
        bounds.Top = std::min(bounds.Top, p.Y);
        bounds.Right = std::max(bounds.Right, p.X);
        bounds.Bottom = std::max(bounds.Bottom, p.Y);
    }
    const std::size_t start = Begin(kEmrPolygon);
    WriteRect(bounds);
    records_.U32(static_cast<std::uint32_t>(points.size()));
    for (const TPoint& p : points) {
        records_.I32(p.X);
        records_.I32(p.Y);
    }
    End(start);
}

void TEmfCanvas::WriteText(const TMetafileText& text) {
    std::u16string units;
    std::vector<int> advances;
    for (std::size_t i = 0; i < text.Characters.size(); ++i) {
        const std::u16string unit = Utf16Of(text.Characters[i]);
        units += unit;
        advances.push_back(text.Advances[i]);
        // The record holds one advance for each UTF-16 unit, not for each character. A surrogate
        // pair carries its whole advance on the first unit and 0 on the second: two characters
        // with advances 7 and 12, the second a pair, give 7, 12, 0.
        if (unit.size() == 2) advances.push_back(0);
    }
    const TRect bounds = text.Rect ? *text.Rect
                                   : TRect{text.Origin.X, text.Origin.Y, text.Origin.X + text.Width,
                                           text.Origin.Y + text.Height};
    // The fixed part of the record: 8 bytes of type and size, 16 of bounds, 4 of mode, 8 of
    // scales, 8 of origin, 12 of count, string offset and options, 16 of rectangle and 4 for the
    // offset of the advances. A field added or removed below changes this number.
    constexpr std::uint32_t kStringOffset = 76;
    // The string's length rounded up to four bytes, as PadTo leaves it: 5 units are 10 bytes and
    // take 12, so the advances start at 88.
    const auto stringBytes = static_cast<std::uint32_t>((units.size() * 2 + 3) / 4 * 4);

    const std::size_t start = Begin(kEmrExtTextOutW);
    // The bounds include their last pixel, unlike TRect, hence the 1 taken off right and bottom.
    WriteRect({bounds.Left, bounds.Top, bounds.Right - 1, bounds.Bottom - 1});
    records_.U32(kGraphicsModeCompatible);
    records_.F32(0.0F);
    records_.F32(0.0F);
    records_.I32(text.Origin.X);
    records_.I32(text.Origin.Y);
    records_.U32(static_cast<std::uint32_t>(units.size()));
    records_.U32(kStringOffset);
    records_.U32(text.Options);
    WriteRect(text.Rect ? *text.Rect : TRect{});
    records_.U32(kStringOffset + stringBytes);
    for (char16_t unit : units) records_.U16(unit);
    records_.PadTo(4);
    for (int advance : advances) records_.I32(advance);
    End(start);
}

void TEmfCanvas::WriteStretchBitmap(const TRect& rect, const TCanvasBitmap& bitmap) {
    const std::string dib = DeviceIndependentBitmap(bitmap);
    // The bytes before the bitmap header, counted from the record's start; the pixels follow at 80
    // + 40 = 120.
    constexpr std::uint32_t kInfoOffset = 80;
    const std::size_t start = Begin(kEmrStretchDIBits);
    WriteRect({rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1});
    records_.I32(rect.Left);
    records_.I32(rect.Top);
    records_.I32(0);
    records_.I32(0);
    records_.I32(bitmap.Width);
    records_.I32(bitmap.Height);
    records_.U32(kInfoOffset);
    records_.U32(kBitmapInfoHeaderSize);
    records_.U32(kInfoOffset + kBitmapInfoHeaderSize);
    // The bitmap string starts with its header, so only the rest counts as pixel data: 2 x 2
    // pixels make 56 bytes, 16 of them pixels.
    records_.U32(static_cast<std::uint32_t>(dib.size() - kBitmapInfoHeaderSize));
    records_.U32(0);  // the colours are RGB values
    records_.U32(gdi::kSourceCopy);
    records_.I32(rect.Right - rect.Left);
    records_.I32(rect.Bottom - rect.Top);
    records_.Raw(dib);
    End(start);
}

// The header is built last because it needs the total size, the record count and the handle count.
// Nothing in the canvas changes, so drawing can go on and a later call returns the longer file.
std::string TEmfCanvas::Bytes() const {
    constexpr std::uint32_t kEofSize = 20;
    const auto total = static_cast<std::uint32_t>(kEmfHeaderSize + records_.Size() + kEofSize);
    const int width = PictureWidth();
    const int height = PictureHeight();
    TLittleEndianBytes out;
    out.U32(kEmrHeader);
    out.U32(kEmfHeaderSize);
    // Bounds and frame are inclusive.
    out.I32(0);
    out.I32(0);
    // A width of 100 gives a last pixel of 99 and, in the frame, 2646 hundredths of a millimetre
    // less one, 2645. An empty picture stays at 0 instead of going to -1.
    out.I32(width > 0 ? width - 1 : 0);
    out.I32(height > 0 ? height - 1 : 0);
    out.I32(0);
    out.I32(0);
    out.I32(width > 0 ? HundredthsOfMm(width) - 1 : 0);
    out.I32(height > 0 ? HundredthsOfMm(height) - 1 : 0);
    out.U32(kEmfSignature);
    out.U32(kEmfVersion);
    out.U32(total);
    // The header and the end record are not counted by Begin.
    out.U32(recordCount_ + 2);
    // The count includes the reserved slot 0.
    out.U16(static_cast<std::uint16_t>(handles_.size()));
    out.U16(0);
    out.U32(0);  // no description
    out.U32(0);
    out.U32(0);  // no palette
    out.I32(kDeviceWidth);
    out.I32(kDeviceHeight);
    out.I32(kDeviceWidthMm);
    out.I32(kDeviceHeightMm);
    out.U32(0);  // no pixel format
    out.U32(0);
    out.U32(0);  // no OpenGL records
    // The same device size again, in micrometres.
    out.U32(static_cast<std::uint32_t>(kDeviceWidthMm * 1000));
    out.U32(static_cast<std::uint32_t>(kDeviceHeightMm * 1000));
    out.Raw(records_.Bytes());
    out.U32(kEmrEof);
    out.U32(kEofSize);
    out.U32(0);   // no palette entries
    out.U32(16);  // where they would start
    // The end record repeats its size in its last field, so that it can be found from the end of
    // the file.
    out.U32(kEofSize);
    return out.Bytes();
}

}  // namespace vessaro
