/*
 * Answers questions about element types from the current schema, which is either the one given at
 * construction or one picked by name from a collection. Names are put in upper case before the
 * lookup, so their case doesn't matter.
 */
#include "foundation/markup/schema_info_provider.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/markup_tags.h"

namespace vessaro {

// Mixed and text-only content share one code, so a caller can't tell them apart by it; a kind not
// listed gives the unknown code.
std::uint8_t ContentCodeOfKind(std::uint8_t contentKind) {
    switch (contentKind) {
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
    // Without a collection the name is ignored and the schema stays. With one, a failed lookup
    // leaves no current schema, and later questions are answered as unknown.
    if (schemas_) schema_ = schemas_->FindDTD(name);
    found = schema_ != nullptr;
}

void TqsLowLevelSchemaInfoProvider_OldDTDs::GetElementInfo(TqsStartTagDuringParsing& tag,
                                                           std::uint8_t& contentCode) {
    // Set before the early returns, so that no schema and no such type both answer unknown; the
    // tag is then left as it came.
    contentCode = kContentCodeUnknown;
    if (!schema_) return;
    const TSGML_DTD_Element* type = schema_->FindElementTypeByUpperName(AnsiUpperCase(tag.Name));
    if (!type) return;
    contentCode = ContentCodeOfKind(type->ContentKind);
    tag.InternedName = type->InternedName.get();
}

bool TqsLowLevelSchemaInfoProvider_OldDTDs::KnowsElement(const std::string& name) {
    return schema_ && schema_->FindElementTypeByUpperName(AnsiUpperCase(name)) != nullptr;
}

}  // namespace vessaro
