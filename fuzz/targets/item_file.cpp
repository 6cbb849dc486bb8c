// The diagram box's item file ("DCI101", reading also "DCI095" and
// "DCI100") against the library of the kit's box tests: a file is read into
// a box, written, read into a new box and written again, and the two writes
// must be the same text (the same objects).

#include <string>

#include "fuzz/diagram_box_fuzzing.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int ItemFile(const std::uint8_t* data, std::size_t size) {
    Expect([&] {
        const auto library = FuzzBoxLibrary();
        TDCDiagramBox box;
        PrepareFuzzBox(box);
        try {
            box.ImportTextFromString(AsText(data, size), *library, "fuzz.dci");
        } catch (const EListError&) {
            return;  // more data-item lines than the style has
        }
        const std::string written = box.ExportTextToString(*library);
        TDCDiagramBox second;
        PrepareFuzzBox(second);
        try {
            second.ImportTextFromString(written, *library, "written.dci");
        } catch (const Exception& e) {
            Finding("an item file written does not read again: " + e.Message());
        }
        if (second.ExportTextToString(*library) != written) Finding("an item file written and read again writes other text");
    });
    return 0;
}

}  // namespace vessaro::fuzz
