/*
 * Answers two questions from parsed DTDs: whether one of a given name exists, and which interned
 * name and content code an element has. SelectSchema replaces the schema that GetElementInfo
 * searches, so after a failed selection element lookups report the unknown code and no name.
 */
#include "foundation/schema_info_provider.h"

#include "foundation/ansi_text.h"
#include "foundation/errors.h"
#include "foundation/schema.h"

namespace vessaro {

std::uint8_t ContentCodeOfKind(std::uint8_t contentKind) {
    switch (contentKind) {
        // Mixed and text-only content share one code, so a caller cannot tell them apart by it.
        case kContentMixed:
        case kContentTextOnly:
            return kContentCodeMixed;
        case kContentEmpty:
            return kContentCodeEmpty;
        case kContentCData:
            return kContentCodeRawText;
        case kContentElementChoice:
            return kContentCodeElements;
        case kContentAny:
            return kContentCodeAny;
        default:
            return kContentCodeUnknown;
    }
}

TqsLowLevelSchemaInfoProvider_OldDTDs::TqsLowLevelSchemaInfoProvider_OldDTDs(TSGML_DTD* schema, TSGML_DTDs* schemas)
    : schema_(schema), schemas_(schemas) {
    QS_ASSERT(schema, "L1SGML_DTD");
}

void TqsLowLevelSchemaInfoProvider_OldDTDs::SelectSchema(const std::string& name, bool& found) {
    // Without a collection the name is ignored and the current schema stays selected.
    if (schemas_) schema_ = schemas_->FindDTD(name);
    found = schema_ != nullptr;
}

void TqsLowLevelSchemaInfoProvider_OldDTDs::GetElementInfo(const std::string& startTagName,
                                                           IntfPtr<IXMLNamespaceElement>& internedName,
                                                           std::uint8_t& contentCode) {
    // Both results are reset first, so the early returns leave defined values.
    contentCode = kContentCodeUnknown;
    internedName.reset();
    if (!schema_) return;
    const TSGML_DTD_Element* type = schema_->FindElementTypeByUpperName(AnsiUpperCase(startTagName));
    if (!type) return;
    contentCode = ContentCodeOfKind(type->ContentKind);
    internedName = type->InternedName;
}

}  // namespace vessaro
