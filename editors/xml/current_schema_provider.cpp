// The current-schema provider of the XML commands.

#include "editors/xml/current_schema_provider.h"

#include "editors/xml/xml_syntax_memo.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"

namespace vessaro {

namespace {

// Resolves an XML memo's Schema name to a schema object. Schemas handed in through AddDTD come
// first, and the registered ones are asked only when none of that name is kept. A failed lookup
// raises an internal error, so callers do not get null back.
constexpr const char* kContext = "TqsSyntaxMemoCurrentDTDProvider.GetCurrentDTD";

}  // namespace

// Sorting is on before the first name goes in, because GetCurrentDTD and AddDTD both look names up
// with Find.
TqsSyntaxMemoCurrentDTDProvider::TqsSyntaxMemoCurrentDTDProvider() { cache_.SetSorted(true); }

TSGML_DTD* TqsSyntaxMemoCurrentDTDProvider::GetCurrentDTD(TqsSyntaxMemo& memo) {
    auto* xmlMemo = dynamic_cast<TqsXMLSyntaxMemo*>(&memo);
    if (!xmlMemo)
        RaiseInternalError(
            "Assumes parameter is of type TqsXMLSyntaxMemo, which wasn't the case. It was of class: TqsSyntaxMemo",
            kContext);
    const std::string& name = xmlMemo->Schema();
    int index = 0;
    if (cache_.Find(name, index)) return static_cast<TSGML_DTD*>(cache_.Objects(index));
    // An empty name skips this lookup and ends in the same error as an unknown one. A schema found
    // here is not kept, so the next call asks again.
    TSGML_DTD* schema = name.empty() ? nullptr : FindDTDByName(name);
    if (!schema)
        RaiseInternalError("Assumes the TqsXMLSyntaxMemo has the Schema parameter set to an available DTD. The name "
                           "of the DTD was: \r\n" +
                               name + "\r\nwhich was not available to the DTDProvider.",
                           kContext);
    return schema;
}

void TqsSyntaxMemoCurrentDTDProvider::AddDTD(TSGML_DTD* schema) {
    QS_ASSERT(schema, "QS_XMLEditor_StandardSyntaxMemoController");
    int index = 0;
    if (!cache_.Find(schema->Name, index)) cache_.Add(schema->Name, schema);
}

}  // namespace vessaro
