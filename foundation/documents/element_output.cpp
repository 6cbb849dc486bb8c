// Writing a document-tree element as markup, laid out by its type's break flags.
//
// Breaks go only where the markup holds no content: an element without a type
// asks for none (whitespace may matter anywhere in a schema we do not know),
// and no break is written beside a text node (the writer's inline writes see
// to that), so reading the markup again gives the same tree and writing that
// gives the same bytes.

#include "foundation/documents/document_element.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/xml_writer_interface.h"

namespace vessaro {

void TSGML_element::WriteTo(TqsManualXMLWriter& writer) {
    const TSGML_DTD_Element* type = GetDTDElement();
    const bool beforeStart = type && type->BreakBeforeStartTag;
    const bool afterStart = type && type->BreakAfterStartTag;
    const bool beforeEnd = type && type->BreakBeforeEndTag;
    const bool afterEnd = type && type->BreakAfterEndTag;
    const std::string name = GetName();
    const bool empty = IsEmptyElement();
    // An empty element ends where it starts: what follows it is laid out by
    // its break after the end tag.
    if (GetAttributeCount() > 0) {
        writer.BeginStartTag(name, beforeStart, empty ? afterEnd : afterStart);
        for (const auto& attribute : *attributes_) writer.WriteAttribute(attribute->GetName(), attribute->GetValue());
        writer.CloseStartTag(empty);
    } else if (empty) {
        writer.WriteEmptyTag(name, beforeStart, afterEnd);
    } else {
        writer.WriteStartTag(name, beforeStart, afterStart);
    }
    for (const auto& node : subItems_) node->WriteTo(writer);
    if (!empty) writer.WriteEndTag(name, beforeEnd, afterEnd);
}

void TSGML_element::Accept(IqsXMLWriter& writer) { writer.WriteElement(this); }

void TSGML_element::SaveToFile(const std::string& fileName) {
    TqsManualXMLWriter writer;
    writer.WriteDocType(GetName());
    WriteTo(writer);
    writer.SaveToFile(fileName, true);
}

}  // namespace vessaro
