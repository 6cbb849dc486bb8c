/*
 * Gives the document tree its three ways to load: a file or a text with errors shown, and a file
 * parsed quietly. Each call makes its own source info and parser, so loads share no parser state.
 */
#include "foundation/markup/markup_parser_registration.h"

#include "foundation/documents/schema.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser.h"

namespace vessaro {

namespace {

std::string SchemaName(const TSGML_DTD* schema) { return schema ? schema->Name : std::string(); }

IntfPtr<IqsQ4RMLDocument> ParseFileShowingErrors(const std::string& fileName, TSGML_DTD* schema) {
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo(fileName, true, SchemaName(schema), true));
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    // GetSettings returns the parser's own settings object, so this takes effect without
    // SetSettings, provided it comes before the parse.
    parser->GetSettings()->SetCalculateMessagePositions(true);
    return parser->ParseFile(source, true, schema, nullptr);
}

// The same parse with nothing shown (nil on errors): message positions only
// serve messages, and a file with errors is parsed again the other way.
IntfPtr<IqsQ4RMLDocument> ParseFileQuietly(const std::string& fileName, TSGML_DTD* schema) {
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo(fileName, true, SchemaName(schema), true));
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    return parser->ParseFile(source, false, schema, nullptr);
}

IntfPtr<IqsQ4RMLDocument> ParseTextShowingErrors(const std::string& sourceName, std::string_view text,
                                                 TSGML_DTD* schema) {
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo(sourceName, false, SchemaName(schema), true));
    // An empty view may hold a null pointer; this gives the parse a real address to go with length
    // 0.
    static const char kEmptyText = '\0';
    // Only the address is passed on: the caller's text must stay in place until ParseMemory
    // returns.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.empty() ? &kEmptyText : text.data()));
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    parser->GetSettings()->SetCalculateMessagePositions(true);
    return parser->ParseMemory(source, static_cast<std::int32_t>(text.size()), true, schema, nullptr);
}

}  // namespace

void RegisterMarkupParser() {
    // The first and third routines have the same signature: swapped, they would still compile but
    // exchange shown and quiet errors.
    SetDocumentParsers({ParseFileShowingErrors, ParseTextShowingErrors, ParseFileQuietly});
}

}  // namespace vessaro
