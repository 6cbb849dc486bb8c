/*
 * Builds markup text piece by piece and decides where line breaks and indentation go. Tags pass
 * through Layout, which settles the break left pending by the item before and records the one
 * wanted after; inline writes cancel breaks on both sides, so no whitespace appears next to their
 * text. Three flags carry this state from call to call. Start tags indent and end tags unindent,
 * so they must be paired, and BeginStartTag, WriteAttribute and CloseStartTag must be called in
 * that order.
 */
#include "foundation/documents/manual_xml_writer.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/markup_escaping.h"

namespace vessaro {

namespace {

bool IsNameStart(char c) {
    // Bytes from 0x80 up count as letters, so accented names are accepted. The cast is needed
    // because a signed char would be negative there.
    return IsAnsiLetter(c) || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether "&name;", "&#digits;" or "&#xhex;" starts at text[at].
bool StartsReference(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    // Starts with the rule for names and is switched to digits or hex digits once the '#' forms
    // are recognised.
    bool (*body)(char) = IsNameChar;
    if (i < text.size() && text[i] == '#') {
        ++i;
        body = IsDigit;
        if (i < text.size() && text[i] == 'x') {
            ++i;
            body = IsHexDigit;
        }
    } else if (i >= text.size() || !IsNameStart(text[i])) {
        return false;
    }
    const std::size_t start = i;
    while (i < text.size() && body(text[i])) ++i;
    // At least one body character and the closing ';' are required: "&#x41;" passes, while "&#;"
    // and "&lt" do not.
    return i > start && i < text.size() && text[i] == ';';
}

}  // namespace

std::string QuoteMarkupAttributeValue(std::string_view value) {
    const bool hasDouble = value.find('"') != std::string_view::npos;
    const bool hasSingle = value.find('\'') != std::string_view::npos;
    // Single quotes are used just when the value holds double quotes and no single ones, which
    // saves escaping. With both kinds present, double quotes enclose the value and the inner ones
    // are escaped.
    const char quote = hasDouble && !hasSingle ? '\'' : '"';
    std::string result(1, quote);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // An ampersand that already begins a reference is kept, so "a&amp;b" is not escaped twice,
        // while the one in "a & b" becomes "&amp;".
        if (c == '"' && quote == '"')
            result += "&quot;";
        else if (c == '<')
            result += "&lt;";
        else if (c == '&' && !StartsReference(value, i))
            result += "&amp;";
        else
            result += c;
    }
    return result + quote;
}

// A break wanted by the previous item and one wanted by this item produce a single line break. The
// break after is merely recorded, since it depends on what comes next: inline text cancels it.
void TqsManualXMLWriter::Layout(bool breakBefore, bool breakAfter) {
    if ((breakBefore || pendingLineBreak_) && !joinedToText_) {
        if (outputStarted_) {
            WriteString(lineBreak_);
            WriteString(IndentString());
        } else {
            // A break asked for before output has started would leave an empty first line, so it
            // just marks the start.
            outputStarted_ = true;
        }
    }
    // Text protects the item directly after it and no further.
    joinedToText_ = false;
    pendingLineBreak_ = breakAfter;
}

// Writes a break that is already due but, unlike Layout, leaves the flags for the caller to set.
void TqsManualXMLWriter::WritePendingLineBreak() {
    if (!pendingLineBreak_ || joinedToText_) return;
    if (outputStarted_) {
        WriteString(lineBreak_);
        WriteString(IndentString());
    } else {
        outputStarted_ = true;
    }
}

void TqsManualXMLWriter::WriteXMLDeclaration() {
    WritePendingLineBreak();
    WriteString("<?xml version=\"1.0\"?>");
    joinedToText_ = false;
    // Puts whatever follows the declaration on a line of its own.
    pendingLineBreak_ = true;
    outputStarted_ = true;
}

void TqsManualXMLWriter::WriteDocType(std::string_view name) {
    WritePendingLineBreak();
    WriteString("<!DOCTYPE " + std::string(name) + ">");
    joinedToText_ = false;
    pendingLineBreak_ = true;
    outputStarted_ = true;
}

void TqsManualXMLWriter::WriteStartTag(std::string_view name, bool breakBefore, bool breakAfter) {
    Layout(breakBefore, breakAfter);
    WriteString("<" + std::string(name) + ">");
    // Done after the tag's own layout, so that the content is indented one level deeper than the
    // tag.
    Indent();
}

void TqsManualXMLWriter::WriteStartTagWithAttributes(std::string_view name,
                                                     const std::vector<std::string>& namesAndValues,
                                                     bool breakBefore, bool breakAfter) {
    BeginStartTag(name, breakBefore, breakAfter);
    Attributes(namesAndValues);
    CloseStartTag(false);
}

void TqsManualXMLWriter::WriteEmptyTag(std::string_view name, bool breakBefore, bool breakAfter) {
    Layout(breakBefore, breakAfter);
    WriteString("<" + std::string(name) + "/>");
}

void TqsManualXMLWriter::WriteEmptyElementWithAttributes(std::string_view name,
                                                         const std::vector<std::string>& namesAndValues,
                                                         bool breakBefore, bool breakAfter) {
    BeginStartTag(name, breakBefore, breakAfter);
    Attributes(namesAndValues);
    CloseStartTag(true);
}

void TqsManualXMLWriter::BeginStartTag(std::string_view name, bool breakBefore, bool breakAfter) {
    Layout(breakBefore, breakAfter);
    WriteString("<" + std::string(name));
}

void TqsManualXMLWriter::WriteAttribute(std::string_view name, std::string_view value) {
    // An attribute with an empty value is left out entirely, also when it comes from a list of
    // pairs.
    if (value.empty()) return;
    WriteString(" " + std::string(name) + "=" +
                (escapeAttributes_ ? QuoteAndEscapeAttributeValue(value) : QuoteMarkupAttributeValue(value)));
}

void TqsManualXMLWriter::Attributes(const std::vector<std::string>& namesAndValues) {
    // At most 100 strings, which is 50 pairs of name and value.
    QS_ASSERT(namesAndValues.size() <= 100, "QS_ManualXMLWriter");
    // Checked before the loop, which reads two strings at a time and would run past the end of an
    // odd list.
    if (namesAndValues.size() % 2 != 0)
        RaisePreconditionViolated("TqsManualXMLWriter.Attributes",
                                  "AttributeNameAndValues must have an even number of elements/strings.");
    for (std::size_t i = 0; i < namesAndValues.size(); i += 2) WriteAttribute(namesAndValues[i], namesAndValues[i + 1]);
}

void TqsManualXMLWriter::CloseStartTag(bool empty) {
    if (empty) {
        WriteString("/>");
    } else {
        WriteString(">");
        // The indent waits until the tag is closed. An empty tag adds none, so WriteEndTag must
        // not be called for it, as that would take away a level belonging to the parent.
        Indent();
    }
}

void TqsManualXMLWriter::WriteEndTag(std::string_view name, bool breakBefore, bool breakAfter) {
    // Comes before Layout so that the end tag lines up with its start tag and not with the
    // content.
    Unindent();
    Layout(breakBefore, breakAfter);
    WriteString("</" + std::string(name) + ">");
}

void TqsManualXMLWriter::WriteElementWithText(std::string_view name, std::string_view text, bool breakFlag) {
    // One flag governs both sides of the element. No indent is needed, as nothing can break
    // between its two tags.
    Layout(breakFlag, breakFlag);
    const std::string n(name);
    WriteString("<" + n + ">");
    WriteString(text);
    WriteString("</" + n + ">");
}

void TqsManualXMLWriter::WriteText(std::string_view text) {
    // A single space goes out without touching the flags, so a pending break is still written
    // before the next item.
    if (text == " ") {
        WriteString(text);
        return;
    }
    if (pendingLineBreak_) {
        if (outputStarted_)
            WriteString(lineBreak_);
        else
            outputStarted_ = true;
        // The break has been used up here; left set, it would be written a second time by the next
        // item.
        pendingLineBreak_ = false;
    }
    WriteString(escapeText_ ? EscapeCharacterData(text) : std::string(text));
}

void TqsManualXMLWriter::WriteCDataSection(std::string_view text) {
    WritePendingLineBreak();
    WriteString("<![CDATA[");
    WriteString(text);
    WriteString("]]>");
}

void TqsManualXMLWriter::WriteComment(std::string_view text) {
    // Comments and processing instructions take no part in the layout: a break pending before them
    // stays pending for the item after them.
    WriteString("<!--");
    WriteString(text);
    WriteString("-->");
}

void TqsManualXMLWriter::WriteProcessingInstruction(std::string_view target, std::string_view data) {
    WriteString("<?" + std::string(target) + " " + std::string(data) + "?>");
}

void TqsManualXMLWriter::WriteInlineText(std::string_view text) {
    WriteInlineMarkup(escapeText_ ? EscapeCharacterData(text) : std::string(text));
}

// Drops the pending break instead of writing it, as WriteText would, and stops the next Layout
// from breaking. An item that wants a break after it, then inline text, then an item that wants
// one before it all end up on one line.
void TqsManualXMLWriter::WriteInlineMarkup(std::string_view markup) {
    WriteString(markup);
    outputStarted_ = true;
    pendingLineBreak_ = false;
    joinedToText_ = true;
}

void TqsManualXMLWriter::WriteMarkupItem(std::string_view markup, bool breakBefore, bool breakAfter) {
    Layout(breakBefore, breakAfter);
    WriteString(markup);
    // Set here because Layout marks the start just when a break was asked for.
    outputStarted_ = true;
}

void TqsManualXMLWriter::BreakBeforeNext() {
    pendingLineBreak_ = true;
    // An explicit request overrides the protection that inline text gives to the item after it.
    joinedToText_ = false;
    // Output written without a break may have left the flag unset, and the requested break would
    // then be swallowed as if nothing came before it.
    if (GetSize() > 0) outputStarted_ = true;
}

void TqsManualXMLWriter::Reset() {
    // The base class clears the collected output; the layout flags must go with it, or the next
    // text could begin with a break left over from this one.
    TqsByteCollectorWithIndentHandling::Reset();
    outputStarted_ = false;
    pendingLineBreak_ = false;
    joinedToText_ = false;
}

}  // namespace vessaro
