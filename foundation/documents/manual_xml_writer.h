#pragma once
// Writing XML by hand, tag by tag. Each tag carries two layout flags, break
// before and break after; a break is a line end (CR LF unless set otherwise)
// followed by the indent string, and nothing is ever written before the first
// item. Names are written as given.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/byte_collector.h"

namespace vessaro {

// For values that are markup already, as a document tree holds them: entity
// and character references stay as written, while "<" and any "&" that starts
// no reference are escaped. Quoted as QuoteAttributeValueMinimal does, so a
// value holding both kinds of quotes gets double quotes and "&quot;".
std::string QuoteMarkupAttributeValue(std::string_view value);

class TqsManualXMLWriter : public TqsByteCollectorWithIndentHandling {
public:
    // Set: attribute values are plain text, quoted with every '"', "&" and
    // "<" escaped (QuoteAndEscapeAttributeValue). Clear (the default): values
    // are markup (QuoteMarkupAttributeValue).
    void SetEscapeAttributes(bool escape) { escapeAttributes_ = escape; }
    bool EscapeAttributes() const { return escapeAttributes_; }
    // Set: WriteText escapes "&" and "<".
    void SetEscapeText(bool escape) { escapeText_ = escape; }
    bool EscapeText() const { return escapeText_; }
    // The line end every break writes: CR LF, or LF to match a file read
    // with LF line ends.
    void SetLineBreak(std::string_view lineBreak) { lineBreak_ = lineBreak; }
    const std::string& LineBreak() const { return lineBreak_; }

    // "<?xml version="1.0"?>" after any pending break; asks for a break after.
    void WriteXMLDeclaration();
    void WriteDocType(std::string_view name);
    // "<name>", then one level in.
    void WriteStartTag(std::string_view name, bool breakBefore, bool breakAfter);
    // namesAndValues holds name, value, name, value...
    void WriteStartTagWithAttributes(std::string_view name, const std::vector<std::string>& namesAndValues,
                                     bool breakBefore, bool breakAfter);
    void WriteEmptyTag(std::string_view name, bool breakBefore, bool breakAfter);
    void WriteEmptyElementWithAttributes(std::string_view name, const std::vector<std::string>& namesAndValues,
                                         bool breakBefore, bool breakAfter);
    // "<name"; the caller writes the attributes and calls CloseStartTag.
    void BeginStartTag(std::string_view name, bool breakBefore, bool breakAfter);
    // " name=value" with the value quoted; nothing for an empty value.
    void WriteAttribute(std::string_view name, std::string_view value);
    // At most 100 strings, an even number of them.
    void Attributes(const std::vector<std::string>& namesAndValues);
    // "/>", or ">" and one level in.
    void CloseStartTag(bool empty);
    // One level out, then "</name>".
    void WriteEndTag(std::string_view name, bool breakBefore, bool breakAfter);
    // "<name>text</name>" with the text as given; breakFlag is both break
    // before and break after.
    void WriteElementWithText(std::string_view name, std::string_view text, bool breakFlag);
    // A pending break starts the text at column 1; a text of exactly one blank
    // is written alone and leaves the break pending.
    void WriteText(std::string_view text);
    void WriteCDataSection(std::string_view text);
    void WriteComment(std::string_view text);
    void WriteProcessingInstruction(std::string_view target, std::string_view data);

    // For a document tree, whose text nodes are content: a break beside text
    // would become part of the text when the markup is read again. Text (as
    // WriteText escapes it) or markup that stands in text (a reference, a
    // CDATA section) is written without any layout: a pending break is
    // dropped, and the next item gets no break before it.
    void WriteInlineText(std::string_view text);
    void WriteInlineMarkup(std::string_view markup);
    // Markup that is neither tag nor text (a comment, a processing
    // instruction), laid out like a tag.
    void WriteMarkupItem(std::string_view markup, bool breakBefore, bool breakAfter);
    // The next item starts on a line of its own (unless it stands in text),
    // also when nothing written so far asked for a break.
    void BreakBeforeNext();

    // Also forgets the layout state; the escape flags and the line end stay.
    void Reset() override;

private:
    void Layout(bool breakBefore, bool breakAfter);
    void WritePendingLineBreak();

    bool escapeAttributes_ = false;
    bool escapeText_ = false;
    bool outputStarted_ = false;
    bool pendingLineBreak_ = false;
    // The last item was text: no break before the next one.
    bool joinedToText_ = false;
    std::string lineBreak_ = "\r\n";
};

// Renders the content of a document-tree element.
class TqsQ4RMLWriter : public TqsManualXMLWriter {};

}  // namespace vessaro
