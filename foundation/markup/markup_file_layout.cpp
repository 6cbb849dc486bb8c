/*
 * Cuts the pieces around the tree out of a file's text and later writes them around the tree
 * again. ReadMarkupFileLayout moves one index forward over the byte-order mark, the XML
 * declaration and any miscellany to the document-type line, and then examines the line ends
 * separately. WriteDocumentForFile writes the pieces in that same order. The layout holds copies,
 * so the text need not outlive it.
 */
#include "foundation/markup/markup_file_layout.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Past the whitespace, comments and processing instructions at `at`, as the
// parser skips them between the XML declaration and the document-type line.
std::size_t SkipMiscellany(std::string_view text, std::size_t at) {
    for (;;) {
        while (at < text.size() && IsWhitespace(text[at])) ++at;
        // At the end of the text substr gives an empty view, which matches neither opening and
        // ends the loop.
        const bool comment = text.substr(at, 4) == "<!--";
        if (!comment && text.substr(at, 2) != "<?") return at;
        const std::size_t end = text.find(comment ? "-->" : "?>", at + 2);
        // An unterminated comment or instruction swallows the rest, so no document-type line is
        // found after it.
        if (end == std::string_view::npos) return text.size();
        at = end + (comment ? 3 : 2);
    }
}

// The end (one past its ">") of the document-type line that starts at
// `start`; npos when it never ends. Quoted literals, and comments and
// processing instructions of the internal subset, may hold ">" and brackets.
std::size_t DocTypeEnd(std::string_view text, std::size_t start) {
    // In [<!ENTITY a ">">]> the first ">" is quoted and the second lies inside the subset, so only
    // the last one ends the line.
    char quote = 0;
    bool inSubset = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // Only the same kind of quote closes a literal; an apostrophe between double quotes is
            // plain text.
            if (c == quote) quote = 0;
        } else if (inSubset && (text.substr(i, 4) == "<!--" || text.substr(i, 2) == "<?")) {
            // Comments are skipped whole, so the apostrophe in <!-- don't --> opens no literal.
            const bool comment = text[i + 1] == '!';
            const std::size_t end = text.find(comment ? "-->" : "?>", i + 2);
            if (end == std::string_view::npos) return std::string_view::npos;
            // Lands on the terminator's last character, because the loop's own increment then
            // steps past it.
            i = end + (comment ? 2 : 1);
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

TMarkupFileLayout ReadMarkupFileLayout(std::string_view text) {
    TMarkupFileLayout layout;
    std::size_t at = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        layout.byteOrderMark = text.substr(0, 3);
        at = 3;
    }
    // The parser takes any "<?x" right at the start for the declaration.
    if (text.substr(at, 3) == "<?x" || text.substr(at, 3) == "<?X") {
        const std::size_t end = text.find("?>", at);
        // Without an end, the index stays put and SkipMiscellany runs to the end of the text,
        // leaving both declarations empty.
        if (end != std::string_view::npos) {
            layout.xmlDeclaration = text.substr(at, end + 2 - at);
            at = end + 2;
        }
    }
    at = SkipMiscellany(text, at);
    if (text.substr(at, 9) == "<!DOCTYPE") {
        const std::size_t end = DocTypeEnd(text, at + 9);
        if (end != std::string_view::npos) layout.docTypeDeclaration = text.substr(at, end - at);
    }

    layout.lineBreak = LineBreakOf(text);
    std::size_t last = text.size();
    while (last > 0 && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    // Blanks and tabs after the last line end do not hide it, and a lone CR counts as well.
    layout.finalLineBreak = last > 0 && (text[last - 1] == '\n' || text[last - 1] == '\r');
    return layout;
}

std::string LineBreakOf(std::string_view text) {
    const std::size_t end = text.find('\n');
    // Only the first LF decides: "a\r\nb\n" gives CR LF. The test for end > 0 guards the look at
    // the character before it.
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

std::string WriteDocumentForFile(IqsQ4RMLDocument& document, const TMarkupFileLayout& layout) {
    TSGML_DTD* schema = document.GetDTD();
    QS_ASSERT(schema && document.GetContainer(), "L1SGMLUtilities");
    TqsManualXMLWriter writer;
    writer.SetLineBreak(layout.lineBreak);
    writer.WriteString(layout.byteOrderMark);
    // A declaration read from the file is written even when the document's own flag is off; the
    // flag matters only without one.
    if (!layout.xmlDeclaration.empty())
        writer.WriteMarkupItem(layout.xmlDeclaration, false, true);
    else if (document.GetWriteXMLDeclaration())
        writer.WriteXMLDeclaration();
    if (!layout.docTypeDeclaration.empty())
        writer.WriteMarkupItem(layout.docTypeDeclaration, true, true);
    else if (schema->ExplicitSchemaName)
        writer.WriteDocType(schema->Name);
    WriteTopLevelItems(*document.GetContainer(), writer);
    // An empty result stays empty instead of becoming a single line end.
    if (layout.finalLineBreak && writer.GetSize() > 0) writer.WriteString(layout.lineBreak);
    return writer.GetText();
}

}  // namespace vessaro
