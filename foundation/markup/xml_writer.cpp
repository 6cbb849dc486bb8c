/*
 * Writes a document tree as XML text, visiting nodes through Accept, which leads back to the
 * writer's own methods. The base writer puts down tags and node text as they come, with line
 * breaks around the declaration and the document type. TqsXMLWriter adds breaks and indents where
 * an element's type asks for them and holds them back next to text. Both share LineState, which
 * tells whether the output is at a line start, within a line or has a break pending. The last
 * class writes plain content instead of markup for several node kinds.
 */
#include "foundation/markup/xml_writer.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {
const char* const kLineBreak = "\r\n";
}  // namespace

TqsBaseXMLWriter::TqsBaseXMLWriter(bool escapeAttributes, bool hasReplacedEntityReferencesInTextNodes)
    : EscapeAttributes(escapeAttributes ? 1 : 0),
      HasReplacedEntityReferencesInTextNodes(hasReplacedEntityReferencesInTextNodes ? 1 : 0) {}

// Writes a break when moving to the line start from any other state, or from pending to within;
// moving to pending just records it. So after the declaration the state is pending, and the
// document type's move to the line start writes one CR LF between the two.
void TqsBaseXMLWriter::SetLineState(std::uint8_t state) {
    if (state == LineState) return;
    if ((state == kLineStart && LineState != kLineStart) || (state == kLineWithin && LineState == kLinePending))
        WriteString(kLineBreak);
    LineState = state;
}

// Leaves LineState alone, so the caller has to set it once the tag is written.
void TqsBaseXMLWriter::BreakAndIndent() {
    if (LineState != kLineStart) WriteString(kLineBreak);
    WriteString(IndentString());
}

void TqsBaseXMLWriter::WriteDocument(IqsQ4RMLDocument* document) {
    QS_ASSERT(document, "QS_XMLWriter");
    SetLineState(kLineStart);
    if (document->GetWriteXMLDeclaration()) WriteXMLDeclaration();
    // The document type takes its name from the root element; without a root none is written.
    if (TSGML_element* root = document->GetRootElement()) WriteDocType(root->GetName());
    WriteChildren(document->GetContainer());
}

void TqsBaseXMLWriter::WriteElement(TSGML_element* element) {
    WriteStartTag(element);
    if (element->HasSubItems()) {
        // The level changes even though no break is written here, because an overriding writer may
        // indent the children.
        Indent();
        WriteChildren(element);
        Unindent();
    }
    if (!element->IsEmptyElement()) WriteEndTag(element);
}

void TqsBaseXMLWriter::WriteChildren(TSGML_element* element) {
    for (int i = 0; i < element->GetSubItemCount(); ++i) element->GetSubItem(i)->Accept(*this);
}

void TqsBaseXMLWriter::WriteStartTag(TSGML_element* element) {
    std::string tag = "<" + element->GetName();
    for (int i = 0; i < element->GetAttributeCount(); ++i) {
        const TSGML_Attribute* attribute = element->GetAttribute(i);
        const std::string value = attribute->GetValue();
        // The flag chooses between escaping the value and merely quoting it, so with it off the
        // value must already be valid as markup.
        tag += " " + attribute->GetName() + "=" +
               (EscapeAttributes ? QuoteAndEscapeAttributeValue(value) : QuoteMarkupAttributeValue(value));
    }
    if (!element->IsEmptyElement())
        tag += ">";
    else
        tag += SpaceBeforeEmptyTagClose ? " />" : "/>";
    WriteString(tag);
}

void TqsBaseXMLWriter::WriteEndTag(TSGML_element* element) { WriteString("</" + element->GetName() + ">"); }

void TqsBaseXMLWriter::WriteCDataSection(TSGML_CDataSection* node) { WriteString(node->GetText()); }

void TqsBaseXMLWriter::WriteComment(TSGML_Comment* node) { WriteString(node->GetText()); }

void TqsBaseXMLWriter::WriteProcessingInstruction(TSGML_PI* node) { WriteString(node->GetText()); }

void TqsBaseXMLWriter::WriteEntityReference(TSGML_EntityReference* node) { WriteString(node->GetText()); }

void TqsBaseXMLWriter::WriteCharacterReference(TSGML_CharacterReference* node) { WriteString(node->GetText()); }

void TqsBaseXMLWriter::WriteTextData(TSGML_Data* node) {
    if (HasReplacedEntityReferencesInTextNodes)
        throw Exception("Not implemented yet: HasReplacedEntityReferencesInTextNodes");
    WriteString(node->Text);
}

void TqsBaseXMLWriter::WriteXMLDeclaration() {
    SetLineState(kLineStart);
    WriteString("<?xml version=\"1.0\"?>");
    SetLineState(kLinePending);
}

void TqsBaseXMLWriter::WriteDocType(const std::string& name) {
    SetLineState(kLineStart);
    WriteString("<!DOCTYPE " + name + ">");
    SetLineState(kLinePending);
}

void TqsBaseXMLWriter::Reset() {
    TqsWriterWithIndentHandling::Reset();
    // Set directly, since SetLineState could write a break into the freshly reset output.
    LineState = kLineStart;
}

void TqsXMLWriter::WriteElement(TSGML_element* element) {
    const TSGML_DTD_Element* type = element->GetDTDElement();
    if (!type) {
        WriteUntypedElement(element);
        return;
    }
    // Asked while LineState and joinedToText_ still describe what came before this tag; both are
    // overwritten next.
    if (BreakDue(type->BreakBeforeStartTag)) BreakAndIndent();
    joinedToText_ = false;
    WriteStartTag(element);
    // Records a wish, not a break. If text follows, JoinToText turns pending into within and
    // nothing is inserted; if a child element follows, BreakDue decides.
    LineState = type->BreakAfterStartTag ? kLinePending : kLineWithin;
    if (element->HasSubItems()) {
        Indent();
        WriteChildren(element);
        Unindent();
    }
    if (!element->IsEmptyElement()) {
        if (BreakDue(type->BreakBeforeEndTag)) BreakAndIndent();
        joinedToText_ = false;
        WriteEndTag(element);
    }
    // Applies to empty elements too and replaces the state set after the start tag.
    LineState = type->BreakAfterEndTag ? kLinePending : kLineWithin;
}

// An element without a type has no break flags. The base method writes its tags with no break of
// its own, yet typed children still come back through the overridden methods. A break left pending
// by the last child is dropped at the end.
void TqsXMLWriter::WriteUntypedElement(TSGML_element* element) {
    if (BreakDue(false)) BreakAndIndent();
    joinedToText_ = false;
    LineState = kLineWithin;
    TqsBaseXMLWriter::WriteElement(element);
    joinedToText_ = false;
    LineState = kLineWithin;
}

// Assigns LineState directly, because SetLineState would write a pending break, and that would add
// whitespace to the document's text.
void TqsXMLWriter::JoinToText() {
    LineState = kLineWithin;
    joinedToText_ = true;
}

void TqsXMLWriter::WriteCDataSection(TSGML_CDataSection* node) {
    JoinToText();
    TqsBaseXMLWriter::WriteCDataSection(node);
}

// Comments and processing instructions stay where they are: a pending break is dropped.
void TqsXMLWriter::WriteComment(TSGML_Comment* node) {
    // Clearing joinedToText_ as well means that the next tag is not treated as following text.
    LineState = kLineWithin;
    joinedToText_ = false;
    TqsBaseXMLWriter::WriteComment(node);
}

void TqsXMLWriter::WriteProcessingInstruction(TSGML_PI* node) {
    LineState = kLineWithin;
    joinedToText_ = false;
    TqsBaseXMLWriter::WriteProcessingInstruction(node);
}

void TqsXMLWriter::WriteEntityReference(TSGML_EntityReference* node) {
    JoinToText();
    TqsBaseXMLWriter::WriteEntityReference(node);
}

void TqsXMLWriter::WriteCharacterReference(TSGML_CharacterReference* node) {
    JoinToText();
    TqsBaseXMLWriter::WriteCharacterReference(node);
}

void TqsXMLWriter::WriteTextData(TSGML_Data* node) {
    JoinToText();
    TqsBaseXMLWriter::WriteTextData(node);
}

void TqsXMLWriter::Reset() {
    TqsBaseXMLWriter::Reset();
    joinedToText_ = false;
}

// Takes the node's Text, where the base writer takes GetText.
void TqsXMLWriter_NonXMLResult::WriteCDataSection(TSGML_CDataSection* node) { WriteString(node->Text); }

void TqsXMLWriter_NonXMLResult::WriteComment(TSGML_Comment*) {}

void TqsXMLWriter_NonXMLResult::WriteProcessingInstruction(TSGML_PI*) {}

// Writes what the reference stands for, not the reference itself.
void TqsXMLWriter_NonXMLResult::WriteEntityReference(TSGML_EntityReference* node) {
    WriteString(node->GetExpansion());
}

void TqsXMLWriter_NonXMLResult::WriteCharacterReference(TSGML_CharacterReference* node) {
    std::string character;
    // A reference that yields no character adds nothing to the output.
    if (node->GetCharacter(character)) WriteString(character);
}

}  // namespace vessaro
