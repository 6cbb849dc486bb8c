#pragma once
// A canvas that records the drawing as an enhanced metafile (EMF) in
// memory: a header record, the records of the drawing, an end record.
// Text is written as UTF-16 with the advance of every character.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/metafile/little_endian_bytes.h"
#include "foundation/metafile/metafile_canvas.h"

namespace vessaro {

inline constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
inline constexpr std::size_t kEmfHeaderSize = 108;

class TEmfCanvas : public TMetafileCanvas {
public:
    TEmfCanvas(int width, int height, TMetafileMetricsMaker metrics = {});

    // The whole file as it stands: header, records, end record.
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
    // Starts a record of the type; End writes its size.
    std::size_t Begin(std::uint32_t type);
    void End(std::size_t start);
    void WriteRect(const TRect& rect);
    void WriteSingle(std::uint32_t type, std::uint32_t value);
    // Creates an object in the lowest free slot of the handle table,
    // selects it and deletes the one it replaces.
    std::uint32_t NewHandle();
    void SelectReplacing(std::uint32_t handle, std::uint32_t& current);

    TLittleEndianBytes records_;
    std::uint32_t recordCount_ = 0;
    std::vector<bool> handles_{true};  // slot 0 is reserved
    std::uint32_t pen_ = 0;
    std::uint32_t brush_ = 0;
    std::uint32_t font_ = 0;
};

}  // namespace vessaro
