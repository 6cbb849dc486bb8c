// Unit-documentation files as the unit-doc provider reads them, then stored
// as the cache stores them: what is stored must read back and store the
// same bytes.

#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "fuzz/stored_forms_fuzzing.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

namespace vessaro::fuzz {

int UnitDoc(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    const std::string file = WriteScratchFile("Fuzz.UnitDoc", text);
    Expect([&] {
        std::unique_ptr<TqsBinaryUnitDoc> doc = TqsBinaryUnitDoc::Create(file);
        if (doc) CheckStoredRoundTrip(*doc, "a unit doc read from its file");
    });
    return 0;
}

}  // namespace vessaro::fuzz
