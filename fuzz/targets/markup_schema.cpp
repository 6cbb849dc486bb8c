// The markup parser against the schemas defined in code: the first byte
// chooses the schema (help source, schema files, unit docs) and the
// parser's flags, the rest is the document.

#include "foundation/documents/document_tree.h"
#include "foundation/markup/builtin_schemas.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro::fuzz {

int MarkupSchema(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size == 0) return 0;
    const std::string_view text = AsText(data + 1, size - 1);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    TSGML_DTD* schema = nullptr;
    switch ((data[0] >> 4) % 3) {
        case 0: schema = &TheHelpSourceDTD(); break;
        case 1: schema = &TheQSSchemaDTD(); break;
        default: schema = &TheUnitDocDTD(); break;
    }
    Expect([&] {
        const IntfPtr<IqsQ4RMLDocument> document = ParseMarkup(text, schema, data[0] & 15);
        if (document) WriteMarkup(*document);
    });
    return 0;
}

}  // namespace vessaro::fuzz
