#include "output/docs/see_tag_completer.h"

#include <cstdint>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/markup_escaping.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {

namespace {

// The member a link names, when it names one without a type: the first of
// these attributes with a value; a value holding a dot names its type itself.
bool IsMemberLink(const TSGML_element& element) {
    for (const char* attribute : {"Property", "Method", "Event"}) {
        // Quiet: xJump has no Event attribute, which is no fault of the text.
        const std::string value = element.GetAttributeValueNoDefaultQuiet(attribute);
        if (!value.empty()) return value.find('.') == std::string::npos;
    }
    return false;
}

}  // namespace

TL1Vessaro_SeeTagCompleter::TL1Vessaro_SeeTagCompleter()
    : TqsSGMLProcessorWithXMLWriter(&TheUnitDocDTD()),
      parser_(new TqsQ4RMLParser),
      descType_(TheUnitDocDTD().Desc),
      source_(new TqsSourceInfo("SeeTag Converter Text", false, "", true)) {}

std::string TL1Vessaro_SeeTagCompleter::Complete(const std::string& text) {
    TSGML_element element(descType_->InternedName);
    source_->SetText(text);
    source_->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    const bool clean =
        parser_->ParseIntoElement(source_, 0, static_cast<std::int32_t>(text.size()), &element, nullptr);
    if (!clean) return text;
    ProcessDocument(&element, nullptr);
    return GetXMLWriter()->GetText();
}

void TL1Vessaro_SeeTagCompleter::RegisterElementProcessors() {
    RegisterElementProcessor("See", &TL1Vessaro_SeeTagCompleter::EP_See);
    RegisterElementProcessor("xJump", &TL1Vessaro_SeeTagCompleter::EP_See);
    RegisterElementProcessor("Desc", [this](TSGML_element* element) { ProcessSubItems(element); });
}

void TL1Vessaro_SeeTagCompleter::EP_See(TSGML_element* element) {
    CompleteLink(element);
    ProcessElementDefault(element);
}

void TL1Vessaro_SeeTagCompleter::CompleteLink(TSGML_element* element) {
    QS_ASSERT(element, "L1Vessaro_SeeTagCompleter");
    if (currentTypeName_.empty() || !IsMemberLink(*element)) return;
    if (!element->GetAttributeValueNoDefaultQuiet("Class").empty() ||
        !element->GetAttributeValueNoDefaultQuiet("Interface").empty())
        return;
    // Attribute values are kept as written in markup.
    element->AddAttribute(currentTypeIsInterface_ ? "Interface" : "Class", EscapeCharacterData(currentTypeName_));
}

}  // namespace vessaro
