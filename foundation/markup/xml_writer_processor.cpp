/*
 * Copies the nodes of a tree walk to an XML writer, each handler passing on the node it is given.
 * Elements and text go through the writer's own methods for them, while references and CDATA
 * sections are turned into a string here and appended by Write. The handlers share one writer,
 * which must be set before the first node arrives.
 */
#include "foundation/markup/xml_writer_processor.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/markup/xml_writer.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_SGMLProcessorWithXMLWriter";
}  // namespace

TqsSGMLProcessorWithXMLWriter::TqsSGMLProcessorWithXMLWriter(TSGML_DTD* schema)
    : TqsSGMLProcessor(schema), writer_(new TqsXMLWriter(false, false)) {}

void TqsSGMLProcessorWithXMLWriter::SetWriter(IntfPtr<IqsWriter> writer) {
    if (!writer) {
        writer_ = nullptr;
        return;
    }
    // The new writer is checked before the old one is replaced, so a refused writer leaves the
    // current one in use.
    IntfPtr<IqsXMLWriter> xmlWriter = Supports<IqsXMLWriter>(writer.get());
    if (!xmlWriter) CheckOleResult(E_NOINTERFACE);
    writer_ = std::move(xmlWriter);
}

void TqsSGMLProcessorWithXMLWriter::BeforeProcessing() {
    // A missing writer is accepted here; the handlers assert one once there is something to write.
    if (writer_) writer_->Reset();
}

void TqsSGMLProcessorWithXMLWriter::BeforeElement(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    QS_ASSERT(writer_, kUnit);
    writer_->WriteStartTag(element);
}

void TqsSGMLProcessorWithXMLWriter::AfterElement(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    QS_ASSERT(writer_, kUnit);
    writer_->WriteEndTag(element);
}

void TqsSGMLProcessorWithXMLWriter::ProcessText(TSGML_Data* node) {
    QS_ASSERT(node, kUnit);
    QS_ASSERT(writer_, kUnit);
    writer_->WriteTextData(node);
}

void TqsSGMLProcessorWithXMLWriter::ProcessEntityReference(TSGML_EntityReference* node) {
    Write("&" + node->Text + ";");
}

void TqsSGMLProcessorWithXMLWriter::ProcessCharacterReference(TSGML_CharacterReference* node) {
    Write(node->GetText());
}

void TqsSGMLProcessorWithXMLWriter::ProcessCDataSection(TSGML_CDataSection* node) { Write(node->GetText()); }

void TqsSGMLProcessorWithXMLWriter::Write(const std::string& text) {
    QS_ASSERT(writer_, kUnit);
    writer_->WriteString(text);
}

}  // namespace vessaro
