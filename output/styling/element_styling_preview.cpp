/*
 * Walks a help-source tree and collects its HTML in one writer, acting both as the tree processor
 * and as the builder that the styling engine calls back. Render prepares the engine and starts the
 * walk; a styled element goes to the engine, whose Content query returns here and continues the
 * walk over the children. Template markup and escaped text therefore arrive in document order.
 */
#include "output/styling/element_styling_preview.h"

#include "foundation/documents/document_element.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/files/writer.h"
#include "foundation/markup/builtin_schemas.h"
#include "output/styling/element_styling.h"
#include "output/styling/html_text.h"

namespace vessaro {

TqsElementStylingPreview::TqsElementStylingPreview()
    : TqsSGMLProcessor(&TheHelpSourceDTD()), writer_(new TqsWriter), engine_(new TqsQ4RElementStylingEngine) {}

TqsElementStylingPreview::~TqsElementStylingPreview() = default;

std::string TqsElementStylingPreview::Render(TSGML_element* root, const std::string& templateFile) {
    // Keeps the output of an earlier Render out of this one.
    writer_->Reset();
    engine_->Prepare(this, writer_.get(), templateFile);
    ProcessDocument(root, nullptr);
    return writer_->GetText();
}

// The class name in the call is needed: without it the method would call itself endlessly.
void TqsElementStylingPreview::ProcessSubItems(TSGML_element* element) { TqsSGMLProcessor::ProcessSubItems(element); }

void TqsElementStylingPreview::RegisterElementProcessors() {
    for (const char* name : {"Note", "Tip", "Warning", "Filename"})
        RegisterElementProcessor(name, &TqsElementStylingPreview::EP_Styled);
}

void TqsElementStylingPreview::EP_Styled(TSGML_element* element) {
    // False means the template file has no section for the element, and its content is written
    // bare.
    if (!engine_->RenderElement(element->GetName(), element)) ProcessSubItems(element);
}

void TqsElementStylingPreview::ProcessText(TSGML_Data* node) { writer_->WriteString(HTMLTransliterate(node->Text)); }

// Written as it stands: nothing in it is a reference.
void TqsElementStylingPreview::ProcessCDataSection(TSGML_CDataSection* node) {
    writer_->WriteString(EscapeCharacterData(node->Text));
}

void TqsElementStylingPreview::ProcessEntityReference(TSGML_EntityReference* node) {
    writer_->WriteString("&" + node->Text + ";");
}

}  // namespace vessaro
