#pragma once
// A canvas that records the drawing as a placeable Windows metafile (WMF)
// in memory: the placeable header (key, bounds, 96 units an inch,
// checksum), the metafile header, the window's origin and extent, the
// records of the drawing and the end record. Coordinates are 16-bit: those
// beyond are clamped. Text is written in Windows-1252 ("?" for a character
// it lacks) without advances, so readers draw each text as one string.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/metafile/little_endian_bytes.h"
#include "foundation/metafile/metafile_canvas.h"

namespace vessaro {

inline constexpr std::uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
inline constexpr std::size_t kPlaceableHeaderSize = 22;
inline constexpr std::size_t kWmfHeaderSize = 18;

// The checksum of a placeable header: the exclusive or of its first ten
// 16-bit words.
std::uint16_t PlaceableHeaderChecksum(std::string_view header);

class TWmfCanvas : public TMetafileCanvas {
public:
    TWmfCanvas(int width, int height, TMetafileMetricsMaker metrics = {});

    // The whole file as it stands.
    std::string Bytes() const;

protected:
    void WritePen(const TCanvasPen& pen) override;
    void WriteBrush(const TCanvasBrush& brush) override;
    void WriteFont(const TCanvasFont& font) override;
    void WriteTextColor(TCanvasColor color) override;
    void WriteBackgroundMode(std::uint32_t mode) override;
    void WriteBackgroundColor(TCanvasColor color) override;
    void WriteRop2(std::uint32_t rop) override;
    void WriteSaveDC() override;
    void WriteRestoreDC() override;
    void WriteIntersectClip(const TRect& rect) override;
    void WriteMoveTo(TPoint point) override;
    void WriteLineTo(TPoint point) override;
    void WriteRectangle(const TRect& rect) override;
    void WriteRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void WriteEllipse(const TRect& rect) override;
    void WritePolygon(const std::vector<TPoint>& points) override;
    void WriteText(const TMetafileText& text) override;
    void WriteStretchBitmap(const TRect& rect, const TCanvasBitmap& bitmap) override;

private:
    std::size_t Begin(std::uint16_t function);
    void End(std::size_t start);
    void Short(int value);
    // Bottom, right, top, left: the order of the rectangle records.
    void WriteRectReversed(const TRect& rect);
    void WriteWord(std::uint16_t function, std::uint16_t value);
    void WriteColor(std::uint16_t function, TCanvasColor color);
    // A new object takes the lowest free slot of the object table.
    std::uint16_t NewObject();
    void SelectReplacing(std::uint16_t slot, int& current);

    TLittleEndianBytes records_;
    std::uint32_t largestRecord_ = 0;  // in 16-bit words
    std::vector<bool> slots_;
    int pen_ = -1;
    int brush_ = -1;
    int font_ = -1;
};

}  // namespace vessaro
