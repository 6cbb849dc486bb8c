// Schema files as the schema loader reads them: the text parsed against the
// meta-schema, its element sets resolved and its element types built into a
// prepared schema, which must then answer for every type.

#include <memory>
#include <string>

#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/schema_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"

namespace vessaro::fuzz {

int SchemaLoader(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    Expect([&] {
        const IntfPtr<IqsQ4RMLDocument> document = ParseMarkup(text, &TheQSSchemaDTD(), 0);
        if (!document) return;
        std::string problem;
        const std::unique_ptr<TSGML_DTD> schema = ReadSchemaFromDocument(*document, problem);
        if (!schema) return;
        for (int i = 0; i < schema->GetElementTypeCount(); ++i) {
            const TSGML_DTD_Element* type = schema->GetElementType(i);
            if (type != schema->RootElementType && schema->FindElementType(type->Name) != type)
                Finding("a built element type is not found by its name");
        }
    });
    return 0;
}

}  // namespace vessaro::fuzz
