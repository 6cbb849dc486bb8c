// Blank lines of a description made into paragraph starts.

#include "output/helpsource/doc_paragraphs.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"

namespace vessaro {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The index after the line end at i (CR LF, CR or LF).
size_t AfterLineEnd(std::string_view text, size_t i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2;
    return i + 1;
}

// The index of the line end that ends a line of only blanks and tabs
// starting at i, or npos when the line holds more (or the text ends).
size_t BlankLineEnd(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i < text.size() && IsLineEnd(text[i]) ? i : std::string_view::npos;
}

// The index after the markup at i ('<'), counting elements opened and
// closed in depth. A '<' that starts no markup is text.
size_t SkipMarkup(std::string_view text, size_t i, int& depth) {
    auto past = [&](std::string_view end) {
        const size_t at = text.find(end, i);
        return at == std::string_view::npos ? text.size() : at + end.size();
    };
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("<!--")) return past("-->");
    if (rest.starts_with("<![CDATA[")) return past("]]>");
    if (rest.starts_with("<?") || rest.starts_with("<!")) return past(">");
    const bool closing = rest.starts_with("</");
    const size_t nameAt = i + (closing ? 2 : 1);
    if (nameAt >= text.size() || !(std::isalpha(static_cast<unsigned char>(text[nameAt])) || text[nameAt] == '_'))
        return i + 1;
    // The tag ends at the first '>' outside a quoted attribute value.
    char quote = 0;
    size_t j = nameAt;
    for (; j < text.size(); ++j) {
        const char c = text[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (j >= text.size()) return text.size();
    if (closing) {
        if (depth > 0) --depth;
    } else if (text[j - 1] != '/') {
        ++depth;
    }
    return j + 1;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Whether the paragraph opens with an element a help-source paragraph cannot
// hold (another paragraph, a list, a note, a heading): a paragraph started
// before it would end at once, an empty one on the page and in the RTF.
bool OpensWithBlockOutsideParagraphs(std::string_view paragraph) {
    const size_t at = paragraph.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos || paragraph[at] != '<') return false;
    size_t end = at + 1;
    while (end < paragraph.size() &&
           (std::isalnum(static_cast<unsigned char>(paragraph[end])) || paragraph[end] == '_'))
        ++end;
    if (end == at + 1) return false;
    const TSGML_DTD& schema = TheHelpSourceDTD();
    const TSGML_DTD_Element* type =
        schema.FindElementTypeByUpperName(AnsiUpperCase(std::string(paragraph.substr(at + 1, end - at - 1))));
    const TSGML_DTD_Element* container = schema.FindElementType("P");
    return type && container && !container->IsAllowedName(type->Name);
}

}  // namespace

std::string MarkDescriptionParagraphs(const std::string& text) {
    const std::string_view all(text);
    std::vector<std::string_view> paragraphs;
    size_t start = 0;
    int depth = 0;
    size_t i = 0;
    while (i < all.size()) {
        if (all[i] == '<') {
            i = SkipMarkup(all, i, depth);
            continue;
        }
        if (!IsLineEnd(all[i])) {
            ++i;
            continue;
        }
        size_t next = AfterLineEnd(all, i);
        size_t blankEnd = BlankLineEnd(all, next);
        if (depth > 0 || blankEnd == std::string_view::npos) {
            i = next;
            continue;
        }
        paragraphs.push_back(all.substr(start, i - start));
        // Several blank lines make one break.
        do {
            next = AfterLineEnd(all, blankEnd);
            blankEnd = BlankLineEnd(all, next);
        } while (blankEnd != std::string_view::npos);
        start = i = next;
    }
    paragraphs.push_back(all.substr(start));
    std::string result;
    int kept = 0;
    for (const std::string_view paragraph : paragraphs) {
        if (IsBlank(paragraph)) continue;
        if (kept++ > 0) result += OpensWithBlockOutsideParagraphs(paragraph) ? "\n" : "\n<P>";
        result += paragraph;
    }
    return kept > 1 ? result : text;
}

}  // namespace vessaro
