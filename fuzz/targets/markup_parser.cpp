// The markup parser without a schema of its own (any element anywhere): the
// first byte holds the parser's flags, the rest is the document. A document
// that parses is written and its whitespace normalised.

#include "foundation/documents/document_tree.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"

namespace vessaro::fuzz {

int MarkupParser(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size == 0) return 0;
    const std::string_view text = AsText(data + 1, size - 1);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    Expect([&] {
        const IntfPtr<IqsQ4RMLDocument> document = ParseMarkup(text, AnyElementSchema(), data[0]);
        if (!document) return;
        WriteMarkup(*document);
        document->NormalizeWhitespace(data[0]);
        WriteMarkup(*document);
    });
    return 0;
}

}  // namespace vessaro::fuzz
