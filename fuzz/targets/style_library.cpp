// The diagram kit's style library: a stream is read, written, read again
// and written again, and the two writes must be the same bytes; then every
// item of every vertex style is drawn on the recording canvas at 100 % and
// 200 % (a polygon of more than 26 points, which stops with a list error by
// design, is left out).

#include <string>

#include "browser/diagramkit/styles/style_library.h"
#include "foundation/base/recording_canvas.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int StyleLibrary(const std::uint8_t* data, std::size_t size) {
    Expect([&] {
        TDCStyleLibrary library;
        ReadStyleLibrary(library, AsText(data, size));
        const std::string written = WriteStyleLibrary(library);
        TDCStyleLibrary again;
        ReadStyleLibrary(again, written);
        if (WriteStyleLibrary(again) != written) Finding("a style library written and read again writes other bytes");
    });
    Expect([&] {
        TDCStyleLibrary library;
        try {
            ReadStyleLibrary(library, AsText(data, size));
        } catch (const Exception&) {
            // What was read before the error is drawn all the same.
        }
        for (double factor : {1.0, 2.0}) {
            TRecordingCanvas canvas;
            const TDCPaintContext context{canvas, pmScreen, factor, duAutomatic, {3, -7}};
            const TRect bounds{10, 20, 130, 90};
            for (const auto& style : library.VertexStyles) {
                style->LayoutItems(bounds);
                for (const auto& item : style->DrawItems)
                    if (item->Points.size() <= TDCDrawItem::kMaxPolygonPoints) item->Draw(bounds, context, nullptr);
                for (const auto& item : style->DataItems) item->Draw(bounds, context, nullptr);
                for (const auto& item : style->ListItems) item->Draw(bounds, context, nullptr);
                for (const auto& item : style->BitmapItems) item->Draw(bounds, context, nullptr);
            }
        }
    });
    return 0;
}

}  // namespace vessaro::fuzz
