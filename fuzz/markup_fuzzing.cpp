/*
 * Parses a fuzz input in memory and writes documents back as text. AnyElementSchema supplies a
 * schema that a target can pass to ParseMarkup, and WriteMarkup turns a parsed document into text
 * again.
 */
#include "fuzz/markup_fuzzing.h"

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/markup_parser.h"

namespace vessaro::fuzz {

TSGML_DTD* AnyElementSchema() {
    // Made on the first call and shared by later ones, so callers must neither delete nor change
    // it.
    static TSGML_DTD* const schema = [] {
        auto* made = new TSGML_DTD("Doc");  // kept to the end of the process, as schemas are
        made->Prepare();
        made->RootElementType->NamespaceWildcard = kWildcardAny;
        return made;
    }();
    return schema;
}

// Each of the low four bits switches one setting: flags 5 (1 + 4) reads references as text and
// ignores processing instructions. Higher bits have no effect.
IntfPtr<IqsQ4RMLDocument> ParseMarkup(std::string_view text, TSGML_DTD* schema, std::uint8_t flags) {
    // Exactly the text's bytes, so that a read past the end is seen.
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("fuzz.xml", false, "", true));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(buffer.get()));
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    const IntfPtr<IqsQ4RParserSettings> settings = parser->GetSettings();
    settings->SetCalculateMessagePositions(true);
    settings->SetReferencesAsText((flags & 1) != 0);
    settings->SetIgnoreComments((flags & 2) != 0);
    settings->SetIgnoreProcessingInstructions((flags & 4) != 0);
    settings->SetStrayMarkupAsText((flags & 8) != 0);
    // Parses before the buffer is freed on return; the length is passed because the buffer has no
    // terminating zero.
    return parser->ParseMemory(source, static_cast<std::int32_t>(text.size()), false, schema, nullptr);
}

std::string WriteMarkup(IqsQ4RMLDocument& document) {
    TqsManualXMLWriter writer;
    document.WriteTo(writer);
    return writer.GetText();
}

}  // namespace vessaro::fuzz
