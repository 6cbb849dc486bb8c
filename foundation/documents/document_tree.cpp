/*
 * Keeps a document as one container element whose children are the top-level nodes, and finds,
 * extracts, normalises and writes the root through it. Saving runs WriteTo into a temporary manual
 * writer, which then creates the file. The schema's name decides which child counts as the root.
 */
#include "foundation/documents/document_tree.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/xml_writer_interface.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1SGMLUtilities";
}  // namespace

TSGML_Document::TSGML_Document(TSGML_DTD* schema) : dtd_(schema) {
    QS_ASSERT(schema, kUnit);
    QS_ASSERT(schema->Namespace && schema->RootElementType && schema->RootElementType->InternedName, kUnit);
    container_ = std::make_unique<TSGML_element>(schema->RootElementType->InternedName);
}

TSGML_element* TSGML_Document::GetRootElement() {
    QS_ASSERT(container_ && dtd_, kUnit);
    TSGML_element* last = nullptr;
    for (int i = 0; i < container_->GetSubItemCount(); ++i) {
        auto* child = dynamic_cast<TSGML_element*>(container_->GetSubItem(i));
        if (!child) continue;
        // GetName includes any prefix, so with schema name "Doc" a child "p:Doc" does not match
        // and can only be returned as the last element.
        if (EqualText(child->GetName(), dtd_->Name)) return child;
        last = child;
    }
    return last;
}

// Has no fallback to the last element, so this can give nil where GetRootElement finds one.
std::unique_ptr<TSGML_element> TSGML_Document::ExtractRootElement() {
    QS_ASSERT(container_ && dtd_, kUnit);
    return container_->ExtractSubElement(dtd_->Name, 1);
}

void TSGML_Document::SaveToFile(const std::string& fileName) {
    TqsManualXMLWriter writer;
    WriteTo(writer);
    writer.SaveToFile(fileName, false);
}

void TSGML_Document::Accept(IqsXMLWriter& writer) { writer.WriteDocument(this); }

void TSGML_Document::WriteTo(TqsManualXMLWriter& writer) {
    // XML allows the declaration only at the very start, hence before the document type.
    if (writeXMLDeclaration_) writer.WriteXMLDeclaration();
    QS_ASSERT(dtd_, kUnit);
    if (dtd_->ExplicitSchemaName) writer.WriteDocType(dtd_->Name);
    QS_ASSERT(container_, kUnit);
    WriteTopLevelItems(*container_, writer);
}

void WriteTopLevelItems(TSGML_element& container, TqsManualXMLWriter& writer) {
    for (int i = 0; i < container.GetSubItemCount(); ++i) {
        // Asked for between items only, so three children get two breaks.
        if (i > 0) writer.BreakBeforeNext();
        container.GetSubItem(i)->WriteTo(writer);
    }
}

void TSGML_Document::NormalizeWhitespace(std::uint8_t flags) {
    if (TSGML_element* root = GetRootElement()) root->NormalizeWhitespace(flags);
}

}  // namespace vessaro
