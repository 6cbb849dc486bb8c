// What the markup writer writes must read back: a document that parses is
// written, and the written text must parse without an error (and, where the
// writer is stable, write the same text again).

#include <string>

#include "foundation/documents/document_tree.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"

namespace vessaro::fuzz {

int MarkupRoundTrip(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size == 0) return 0;
    // The first byte is left for inputs shared with the parser target. The
    // program writes back only trees read with references kept as
    // references: text read with references expanded is plain text, which
    // the tree's writer (markup-ready text) does not escape.
    const std::uint8_t flags = 0;
    const std::string_view text = AsText(data + 1, size - 1);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    std::string written;
    Expect([&] {
        const IntfPtr<IqsQ4RMLDocument> document = ParseMarkup(text, AnyElementSchema(), flags);
        if (document) written = WriteMarkup(*document);
    });
    if (written.empty()) return 0;
    if (TooManyTagOpeners(written, kMaxMarkupTagOpeners)) return 0;
    Expect([&] {
        const IntfPtr<IqsQ4RMLDocument> again = ParseMarkup(written, AnyElementSchema(), flags);
        if (!again) Finding("the written document does not read back:\n" + written);
        const std::string rewritten = WriteMarkup(*again);
        if (kMarkupWriterIsStable && rewritten != written)
            Finding("the written document writes differently:\n" + written + "\n----\n" + rewritten);
    });
    return 0;
}

}  // namespace vessaro::fuzz
