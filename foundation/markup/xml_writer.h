#pragma once
// Writers that turn a document tree, or part of it, back into markup:
// TqsBaseXMLWriter writes plain markup without layout, TqsXMLWriter lays
// elements out on lines by the break flags of their schema types, and
// TqsXMLWriter_NonXMLResult writes the text of a tree for display.

#include <cstdint>
#include <string>

#include "foundation/documents/xml_writer_interface.h"
#include "foundation/files/writer.h"

namespace vessaro {

// Line states.
inline constexpr std::uint8_t kLineStart = 0;    // nothing pending
inline constexpr std::uint8_t kLinePending = 1;  // a line break is pending
inline constexpr std::uint8_t kLineWithin = 2;

class TqsBaseXMLWriter : public TqsWriterWithIndentHandling, public virtual IqsXMLWriter {
public:
    // escapeAttributes: values are plain text and get '"', "&" and "<"
    // escaped; else they are markup as the tree holds them.
    // hasReplacedEntityReferencesInTextNodes: the tree's text nodes hold
    // replaced references, which this writer cannot escape, so writing a text
    // node raises.
    TqsBaseXMLWriter(bool escapeAttributes, bool hasReplacedEntityReferencesInTextNodes);

    void WriteDocument(IqsQ4RMLDocument* document) override;
    void WriteElement(TSGML_element* element) override;
    void WriteChildren(TSGML_element* element) override;
    void WriteStartTag(TSGML_element* element) override;
    void WriteEndTag(TSGML_element* element) override;
    void WriteCDataSection(TSGML_CDataSection* node) override;
    void WriteComment(TSGML_Comment* node) override;
    void WriteProcessingInstruction(TSGML_PI* node) override;
    void WriteEntityReference(TSGML_EntityReference* node) override;
    void WriteCharacterReference(TSGML_CharacterReference* node) override;
    void WriteTextData(TSGML_Data* node) override;
    bool GetSpaceBeforeEmptyTagClose() override { return SpaceBeforeEmptyTagClose != 0; }
    void SetSpaceBeforeEmptyTagClose(bool value) override { SpaceBeforeEmptyTagClose = value ? 1 : 0; }

    virtual void WriteXMLDeclaration();
    void WriteDocType(const std::string& name);
    void Reset() override;

    std::uint8_t EscapeAttributes;
    std::uint8_t HasReplacedEntityReferencesInTextNodes;
    std::uint8_t LineState = kLineStart;
    std::uint8_t SpaceBeforeEmptyTagClose = 0;

protected:
    // Moving to the start of a line, or into a line with a break pending,
    // writes CR LF first.
    void SetLineState(std::uint8_t state);
    // CR LF unless at the start of a line, then the indent string.
    void BreakAndIndent();
};

// No break is written beside text, a reference or a CDATA section (it would
// become part of the text when the markup is read again), and an element
// without a type asks for no break; so a tree read from markup and written
// again reads back as the same tree.
class TqsXMLWriter : public TqsBaseXMLWriter {
public:
    using TqsBaseXMLWriter::TqsBaseXMLWriter;

    void WriteElement(TSGML_element* element) override;
    void WriteCDataSection(TSGML_CDataSection* node) override;
    void WriteComment(TSGML_Comment* node) override;
    void WriteProcessingInstruction(TSGML_PI* node) override;
    void WriteEntityReference(TSGML_EntityReference* node) override;
    void WriteCharacterReference(TSGML_CharacterReference* node) override;
    void WriteTextData(TSGML_Data* node) override;

    void Reset() override;

private:
    void WriteUntypedElement(TSGML_element* element);
    // A break before the next item, unless it follows text.
    bool BreakDue(bool breakFlag) const { return !joinedToText_ && (LineState == kLinePending || breakFlag); }
    // Text and references: a pending break is dropped, the next item follows.
    void JoinToText();

    bool joinedToText_ = false;
};

// References resolved through the entity register, CDATA content without its
// markers, comments and processing instructions dropped; tags stay.
class TqsXMLWriter_NonXMLResult : public TqsBaseXMLWriter {
public:
    using TqsBaseXMLWriter::TqsBaseXMLWriter;

    void WriteCDataSection(TSGML_CDataSection* node) override;
    void WriteComment(TSGML_Comment* node) override;
    void WriteProcessingInstruction(TSGML_PI* node) override;
    void WriteEntityReference(TSGML_EntityReference* node) override;
    void WriteCharacterReference(TSGML_CharacterReference* node) override;
};

}  // namespace vessaro
