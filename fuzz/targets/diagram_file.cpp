// The diagram box's diagram file ("Q4DDF"): a file is read into a box and a
// library, written with every section, read into a new box and written
// again, and the two writes must be the same bytes (the same objects, styles,
// options and picture). Then the box's grid, printer pages and picture are
// painted on a small recording canvas, whatever size and scale the file
// stored. Edges whose style in the library read has another number of text
// boxes than they hold (a file whose objects came before its styles) cannot
// be read back and are left there.

#include <string>

#include "foundation/base/recording_canvas.h"
#include "fuzz/diagram_box_fuzzing.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int DiagramFile(const std::uint8_t* data, std::size_t size) {
    Expect([&] {
        const auto library = FuzzBoxLibrary();
        TDCDiagramBox box;
        PrepareFuzzBox(box);
        try {
            box.LoadFromBytes(AsText(data, size), *library);
        } catch (const EListError&) {
            return;  // more lines or text boxes than a style has
        }
        if (!EdgesMatchLibrary(box, *library)) return;
        box.SaveOptions = soDiagram | soStyles | soBitmap | soBoxOptions;
        const std::string written = box.SaveToBytes(*library);

        TDCStyleLibrary again;
        TDCDiagramBox second;
        PrepareFuzzBox(second);
        try {
            second.LoadFromBytes(written, again);
        } catch (const Exception& e) {
            Finding("a diagram file written does not read again: " + e.Message());
        }
        if (second.SaveToBytes(again) != written) Finding("a diagram file written and read again writes other bytes");

        second.Clear();
        TRecordingCanvas canvas({0, 0, 300, 200});
        second.Paint(canvas);
    });
    return 0;
}

}  // namespace vessaro::fuzz
