// Writing a document-tree element as markup, laid out by its type's break flags.

#include "foundation/document_element.h"
#include "foundation/manual_xml_writer.h"
#include "foundation/schema.h"
#include "foundation/xml_writer_interface.h"

namespace vessaro {

// When the element has no DTD type, the defaults are a break before the start tag, none after it,
// and breaks on both sides of the end tag.
void TSGML_element::WriteTo(TqsManualXMLWriter& writer) {
    const TSGML_DTD_Element* type = GetDTDElement();
    const std::string name = GetName();
    const bool empty = IsEmptyElement();
    // Attributes need the tag kept open until the last one is in, so this branch splits it into
    // begin, attributes and close. An empty element is finished by CloseStartTag and gets no end
    // tag below.
    if (GetAttributeCount() > 0) {
        writer.BeginStartTag(name, type ? type->BreakBeforeStartTag : true, type ? type->BreakAfterStartTag : false);
        for (const auto& attribute : *attributes_) writer.WriteAttribute(attribute->GetName(), attribute->GetValue());
        writer.CloseStartTag(empty);
    } else if (empty) {
        writer.WriteEmptyTag(name, type ? type->BreakBeforeStartTag : true, true);
    } else {
        writer.WriteStartTag(name, type ? type->BreakBeforeStartTag : true, type ? type->BreakAfterStartTag : false);
    }
    // The children write themselves into the same writer, so the tree comes out depth first,
    // between the two tags.
    for (const auto& node : subItems_) node->WriteTo(writer);
    if (!empty) writer.WriteEndTag(name, type ? type->BreakBeforeEndTag : true, type ? type->BreakAfterEndTag : true);
}

void TSGML_element::Accept(IqsXMLWriter& writer) { writer.WriteElement(this); }

void TSGML_element::SaveToFile(const std::string& fileName) {
    TqsManualXMLWriter writer;
    // The document type takes this element's name, which makes it the root, and must precede its
    // start tag.
    writer.WriteDocType(GetName());
    WriteTo(writer);
    writer.SaveToFile(fileName, true);
}

}  // namespace vessaro
