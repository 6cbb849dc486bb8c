// The records of a placeable Windows metafile.

#include "foundation/metafile/wmf_canvas.h"

#include <algorithm>
#include <limits>

#include "foundation/base/utf8_ansi.h"
#include "foundation/metafile/gdi_values.h"

namespace vessaro {

namespace {

enum : std::uint16_t {
    kMetaEof = 0x0000,
    kMetaSaveDC = 0x001E,
    kMetaSetBkMode = 0x0102,
    kMetaSetRop2 = 0x0104,
    kMetaRestoreDC = 0x0127,
    kMetaSelectObject = 0x012D,
    kMetaDeleteObject = 0x01F0,
    kMetaSetBkColor = 0x0201,
    kMetaSetTextColor = 0x0209,
    kMetaSetWindowOrg = 0x020B,
    kMetaSetWindowExt = 0x020C,
    kMetaLineTo = 0x0213,
    kMetaMoveTo = 0x0214,
    kMetaCreatePenIndirect = 0x02FA,
    kMetaCreateFontIndirect = 0x02FB,
    kMetaCreateBrushIndirect = 0x02FC,
    kMetaPolygon = 0x0324,
    kMetaIntersectClipRect = 0x0416,
    kMetaEllipse = 0x0418,
    kMetaRectangle = 0x041B,
    kMetaRoundRect = 0x061C,
    kMetaExtTextOut = 0x0A32,
    kMetaStretchDIB = 0x0F43,
};

constexpr std::uint16_t kMemoryMetafile = 1;
constexpr std::uint16_t kWmfVersion = 0x0300;
constexpr std::uint16_t kUnitsPerInch = 96;
constexpr std::uint8_t kAnsiCharset = 0;

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536 and
// throw the point to the other side of the picture.
std::int16_t Clamped(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// Covers bytes 0 to 19, so the header must hold at least those 20; the checksum itself takes bytes
// 20 and 21 and is not part of the sum.
std::uint16_t PlaceableHeaderChecksum(std::string_view header) {
    std::uint16_t sum = 0;
    for (std::size_t word = 0; word < 10; ++word) sum ^= ReadU16(header, word * 2);
    return sum;
}

// The window's origin and extent go in ahead of any drawing, because the coordinates of the later
// records are measured against them. As in most records here, the vertical value precedes the
// horizontal one, hence the height before the width.
TWmfCanvas::TWmfCanvas(int width, int height, TMetafileMetricsMaker metrics)
    : TMetafileCanvas(width, height, std::move(metrics)) {
    std::size_t start = Begin(kMetaSetWindowOrg);
    Short(0);
    Short(0);
    End(start);
    start = Begin(kMetaSetWindowExt);
    Short(PictureHeight());
    Short(PictureWidth());
    End(start);
}

// Opens a record with a zero in place of its size and returns the offset of that field. The offset
// must go to End before another record is begun, otherwise the size of the first would take in the
// second.
std::size_t TWmfCanvas::Begin(std::uint16_t function) {
    const std::size_t start = records_.Size();
    records_.U32(0);
    records_.U16(function);
    return start;
}

// Closes the record begun at start. The padding comes before the size is measured, since sizes
// count whole 16-bit words: a five-letter text without a rectangle takes 19 bytes, is padded to 20
// and gets the size 10. The size includes the six bytes of the size and function fields, and the
// largest one is kept for the metafile header.
void TWmfCanvas::End(std::size_t start) {
    records_.PadTo(2);
    const auto words = static_cast<std::uint32_t>((records_.Size() - start) / 2);
    records_.PatchU32(start, words);
    largestRecord_ = std::max(largestRecord_, words);
}

void TWmfCanvas::Short(int value) { records_.I16(Clamped(value)); }

void TWmfCanvas::WriteRectReversed(const TRect& rect) {
    Short(rect.Bottom);
    Short(rect.Right);
    Short(rect.Top);
    Short(rect.Left);
}

// The value is followed by a zero word, which makes the record five words long.
void TWmfCanvas::WriteWord(std::uint16_t function, std::uint16_t value) {
    const std::size_t start = Begin(function);
    records_.U16(value);
    records_.U16(0);
    End(start);
}

void TWmfCanvas::WriteColor(std::uint16_t function, TCanvasColor color) {
    const std::size_t start = Begin(function);
    records_.U32(GdiColor(color));
    End(start);
}

// Create records carry no slot number: a reader puts each new object in the lowest free slot of
// its own table, so slots_ has to repeat that choice exactly. With slots 0 and 2 taken the answer
// is 1; with 0 to 2 taken the table grows and the answer is 3. The table never shrinks, so its
// size is the highest number of objects alive at once.
std::uint16_t TWmfCanvas::NewObject() {
    const auto free = std::find(slots_.begin(), slots_.end(), false);
    // Computed before push_back, which invalidates the iterator.
    const auto slot = static_cast<std::uint16_t>(free - slots_.begin());
    if (free == slots_.end())
        slots_.push_back(true);
    else
        *free = true;
    return slot;
}

// Selects the new object first and deletes the old one after, because GDI does not delete an
// object that is still selected. The first pen of a picture may get slot 0; the second then gets
// slot 1, is selected, and slot 0 is freed for the next object of whatever kind. A current of -1
// means that nothing of this kind was created yet, so there is nothing to delete.
void TWmfCanvas::SelectReplacing(std::uint16_t slot, int& current) {
    std::size_t start = Begin(kMetaSelectObject);
    records_.U16(slot);
    End(start);
    if (current >= 0) {
        start = Begin(kMetaDeleteObject);
        records_.U16(static_cast<std::uint16_t>(current));
        End(start);
        slots_[static_cast<std::size_t>(current)] = false;
    }
    current = slot;
}

void TWmfCanvas::WritePen(const TCanvasPen& pen) {
    const std::uint16_t slot = NewObject();
    const std::size_t start = Begin(kMetaCreatePenIndirect);
    records_.U16(static_cast<std::uint16_t>(GdiPenStyle(pen.Style)));
    // A width below 1 is written as 1.
    Short(pen.Width < 1 ? 1 : pen.Width);
    // The record holds the pen's width as a point, of which GDI uses x alone; this is the y.
    Short(0);
    records_.U32(GdiColor(pen.Color));
    End(start);
    SelectReplacing(slot, pen_);
}

void TWmfCanvas::WriteBrush(const TCanvasBrush& brush) {
    const std::uint16_t slot = NewObject();
    const std::size_t start = Begin(kMetaCreateBrushIndirect);
    records_.U16(static_cast<std::uint16_t>(GdiBrushStyle(brush.Style)));
    records_.U32(GdiColor(brush.Color));
    // Style and hatch are two fields of the record but both derive from the one brush style.
    records_.U16(static_cast<std::uint16_t>(GdiBrushHatch(brush.Style)));
    End(start);
    SelectReplacing(slot, brush_);
}

void TWmfCanvas::WriteFont(const TCanvasFont& font) {
    const std::uint16_t slot = NewObject();
    const std::size_t start = Begin(kMetaCreateFontIndirect);
    Short(font.Height);
    Short(0);  // width: the font's own
    Short(0);  // escapement
    Short(0);  // orientation
    Short(font.Bold ? gdi::kWeightBold : gdi::kWeightRegular);
    records_.U8(font.Italic ? 1 : 0);
    records_.U8(font.Underline ? 1 : 0);
    records_.U8(font.StrikeOut ? 1 : 0);
    records_.U8(kAnsiCharset);
    records_.U32(0);  // precisions, quality, pitch and family: the defaults
    // The face name is a fixed field of 32 bytes. It is converted first, so that the cut counts
    // Windows-1252 bytes rather than UTF-8 ones; resize then cuts or fills with zeros, and the
    // last byte is forced to zero, which leaves room for 31 bytes of name.
    std::string face = UTF8ToAnsi(font.Name);
    face.resize(32, '\0');
    face[31] = '\0';
    records_.Raw(face);
    End(start);
    SelectReplacing(slot, font_);
}

void TWmfCanvas::WriteTextColor(TCanvasColor color) { WriteColor(kMetaSetTextColor, color); }

void TWmfCanvas::WriteBackgroundMode(std::uint32_t mode) {
    WriteWord(kMetaSetBkMode, static_cast<std::uint16_t>(mode));
}

void TWmfCanvas::WriteBackgroundColor(TCanvasColor color) { WriteColor(kMetaSetBkColor, color); }

void TWmfCanvas::WriteRop2(std::uint32_t rop) { WriteWord(kMetaSetRop2, static_cast<std::uint16_t>(rop)); }

// A record without parameters: only size and function, three words.
void TWmfCanvas::WriteSaveDC() { End(Begin(kMetaSaveDC)); }

void TWmfCanvas::WriteRestoreDC() {
    const std::size_t start = Begin(kMetaRestoreDC);
    // A negative number is relative to the current state: -1 restores the one saved last.
    records_.I16(-1);
    End(start);
}

void TWmfCanvas::WriteIntersectClip(const TRect& rect) {
    const std::size_t start = Begin(kMetaIntersectClipRect);
    WriteRectReversed(rect);
    End(start);
}

void TWmfCanvas::WriteMoveTo(TPoint point) {
    const std::size_t start = Begin(kMetaMoveTo);
    Short(point.Y);
    Short(point.X);
    End(start);
}

void TWmfCanvas::WriteLineTo(TPoint point) {
    const std::size_t start = Begin(kMetaLineTo);
    Short(point.Y);
    Short(point.X);
    End(start);
}

void TWmfCanvas::WriteRectangle(const TRect& rect) {
    const std::size_t start = Begin(kMetaRectangle);
    WriteRectReversed(rect);
    End(start);
}

// The corner ellipse comes before the rectangle, again height first.
void TWmfCanvas::WriteRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) {
    const std::size_t start = Begin(kMetaRoundRect);
    Short(ellipseHeight);
    Short(ellipseWidth);
    WriteRectReversed(rect);
    End(start);
}

void TWmfCanvas::WriteEllipse(const TRect& rect) {
    const std::size_t start = Begin(kMetaEllipse);
    WriteRectReversed(rect);
    End(start);
}

// The count is a signed 16-bit field, so points after the 32767th are left out. The points are
// stored as x then y, unlike the single point of WriteMoveTo and WriteLineTo.
void TWmfCanvas::WritePolygon(const std::vector<TPoint>& points) {
    const std::size_t count = std::min<std::size_t>(points.size(), std::numeric_limits<std::int16_t>::max());
    const std::size_t start = Begin(kMetaPolygon);
    records_.I16(static_cast<std::int16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        Short(points[i].X);
        Short(points[i].Y);
    }
    End(start);
}

void TWmfCanvas::WriteText(const TMetafileText& text) {
    std::string bytes;
    for (char32_t code : text.Characters) {
        // One byte is added per character, even for those without a Windows-1252 form, so the byte
        // count equals the character count.
        const int ansi = AnsiByteOf(code);
        bytes += static_cast<char>(ansi < 0 ? '?' : ansi);
    }
    // Left before Begin, so a text too long for the 16-bit count leaves no half-written record
    // behind.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) return;
    const std::size_t start = Begin(kMetaExtTextOut);
    Short(text.Origin.Y);
    Short(text.Origin.X);
    records_.I16(static_cast<std::int16_t>(bytes.size()));
    records_.U16(static_cast<std::uint16_t>(text.Options));
    // The rectangle is written only when there is one, and in the order left, top, right, bottom,
    // so WriteRectReversed does not fit here.
    if (text.Rect) {
        Short(text.Rect->Left);
        Short(text.Rect->Top);
        Short(text.Rect->Right);
        Short(text.Rect->Bottom);
    }
    // No advances: readers then draw the text as one string.
    records_.Raw(bytes);
    End(start);
}

void TWmfCanvas::WriteStretchBitmap(const TRect& rect, const TCanvasBitmap& bitmap) {
    const std::size_t start = Begin(kMetaStretchDIB);
    records_.U32(gdi::kSourceCopy);
    records_.U16(0);  // the colours are RGB values
    // The source part comes first: height, width, then y and x of zero, which takes the whole
    // bitmap. The target follows as height, width, top and left, so the rectangle's right and
    // bottom are turned into extents.
    Short(bitmap.Height);
    Short(bitmap.Width);
    Short(0);
    Short(0);
    Short(rect.Bottom - rect.Top);
    Short(rect.Right - rect.Left);
    Short(rect.Top);
    Short(rect.Left);
    records_.Raw(DeviceIndependentBitmap(bitmap));
    End(start);
}

// Puts the headers and the end record around the records in a separate buffer. As records_ is left
// alone, drawing can go on afterwards and a later call gives the longer file.
std::string TWmfCanvas::Bytes() const {
    constexpr std::uint32_t kEofWords = 3;
    TLittleEndianBytes placeable;
    placeable.U32(kPlaceableMetafileKey);
    placeable.U16(0);  // no handle
    placeable.I16(0);
    placeable.I16(0);
    placeable.I16(Clamped(PictureWidth()));
    placeable.I16(Clamped(PictureHeight()));
    placeable.U16(kUnitsPerInch);
    placeable.U32(0);
    // The argument is evaluated before the append, so the checksum sees just the 20 bytes written
    // so far.
    placeable.U16(PlaceableHeaderChecksum(placeable.Bytes()));

    TLittleEndianBytes out;
    out.Raw(placeable.Bytes());
    out.U16(kMemoryMetafile);
    out.U16(kWmfHeaderSize / 2);
    out.U16(kWmfVersion);
    // The size in words leaves out the placeable header but counts the end record. With nothing
    // drawn, the two window records take 20 bytes: (18 + 20) / 2 + 3 = 22 words.
    out.U32(static_cast<std::uint32_t>((kWmfHeaderSize + records_.Size()) / 2 + kEofWords));
    // The number of slots a reader needs for its object table.
    out.U16(static_cast<std::uint16_t>(slots_.size()));
    out.U32(std::max(largestRecord_, kEofWords));
    out.U16(0);
    out.Raw(records_.Bytes());
    out.U32(kEofWords);
    out.U16(kMetaEof);
    return out.Bytes();
}

}  // namespace vessaro
