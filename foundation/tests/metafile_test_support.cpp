// Walking metafile records, the sample picture and the converters.

#include "foundation/tests/metafile_test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "foundation/metafile/emf_canvas.h"
#include "foundation/metafile/little_endian_bytes.h"
#include "foundation/metafile/wmf_canvas.h"

namespace vessaro::testing_support {

// Each EMF record starts with a 4-byte type and a 4-byte size in bytes that includes those 8, so
// adding the size leads to the next record. One bad size discards the records gathered so far, so
// a caller cannot mistake a broken file for a short one.
std::vector<TWalkedRecord> WalkEmf(const std::string& bytes) {
    std::vector<TWalkedRecord> records;
    for (std::size_t offset = 0; offset + 8 <= bytes.size();) {
        const std::uint32_t size = ReadU32(bytes, offset + 4);
        // A size below 8 cannot hold the record's own header, and a size of 0 would keep the loop
        // at the same offset for ever.
        if (size < 8 || size % 4 != 0 || offset + size > bytes.size()) return {};
        records.push_back({ReadU32(bytes, offset), offset, size});
        offset += size;
    }
    return records;
}

std::vector<TWalkedRecord> WalkWmf(const std::string& bytes) {
    std::vector<TWalkedRecord> records;
    for (std::size_t offset = kPlaceableHeaderSize + kWmfHeaderSize; offset + 6 <= bytes.size();) {
        // WMF sizes count 16-bit words, with the size field first and the type after it. The
        // smallest record is 3 words, or 6 bytes.
        const std::size_t size = ReadU32(bytes, offset) * 2u;
        if (size < 6 || offset + size > bytes.size()) return {};
        records.push_back({ReadU16(bytes, offset + 4), offset, size});
        offset += size;
    }
    return records;
}

// Pen, brush and font stay in force until the next call that sets them, so the order of calls
// matters. The writer tests expect handle counts that follow from the objects used here.
void DrawSamplePicture(ICanvas& canvas) {
    canvas.SetBrush({CanvasRgb(255, 255, 255), TCanvasBrushStyle::Solid});
    canvas.FillRect({0, 0, 300, 200});
    canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Solid});
    canvas.SetBrush({0xF0CAA6, TCanvasBrushStyle::Solid});
    canvas.Rectangle({20, 20, 120, 70});
    canvas.RoundRect({140, 20, 240, 70}, 10, 10);
    canvas.SetBrush({CanvasRgb(0, 128, 0), TCanvasBrushStyle::DiagCross});
    canvas.Ellipse({20, 100, 80, 140});
    canvas.Polygon({{100, 140}, {130, 100}, {160, 140}});
    canvas.SetPen({CanvasRgb(255, 0, 0), 2, TCanvasPenStyle::Dash});
    // The second line continues from the end of the first: down from the box's lower edge at (70,
    // 70), then across to the polygon's top at (130, 100).
    canvas.MoveTo({70, 70});
    canvas.LineTo({70, 100});
    canvas.LineTo({130, 100});
    canvas.SetFont({"Arial", -11, kCanvasBlack, true});
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Clear});
    canvas.TextOut({30, 35}, "Alpha Box");
    canvas.SetClipRect({140, 20, 240, 70});
    canvas.SetBrush({CanvasRgb(255, 255, 0), TCanvasBrushStyle::Solid});
    canvas.TextRect({150, 30, 230, 60}, {155, 35}, "Beta Text");
    // The bitmap below lies wholly outside the clip, which ends at y = 70, and would vanish if the
    // clip were still set.
    canvas.RemoveClip();
    TCanvasBitmap bitmap{2, 2, {kCanvasBlack, kCanvasWhite, CanvasRgb(255, 0, 0), CanvasRgb(0, 0, 255)}};
    canvas.StretchDraw({200, 100, 240, 140}, bitmap);
}

bool HasProgram(const std::string& name) {
    // The shell's own lookup returns status 0 only when it finds the name; its output is
    // discarded.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The two converters take their arguments differently: emf2svg-conv names its input with -i, while
// the other form puts it last.
std::string ConvertToSvg(const std::string& converter, const std::string& metafile, const std::string& svg) {
    // The paths are the tests' own scratch files: quoted, never outside input.
    const std::string command = converter == "emf2svg-conv"
                                    ? "emf2svg-conv -i '" + metafile + "' -o '" + svg + "' >/dev/null 2>&1"
                                    : converter + " -o '" + svg + "' '" + metafile + "' >/dev/null 2>&1";
    // A failed run returns before the output is opened, so a partly written SVG is not taken for a
    // result.
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(svg, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vessaro::testing_support
