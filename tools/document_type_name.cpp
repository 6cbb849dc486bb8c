// The document type a markup file names, read from its first lines.

#include "tools/document_type_name.h"

#include <algorithm>
#include <cstdint>

#include "foundation/messages/character_source.h"

namespace vessaro::tool {

namespace {
bool IsMarkupBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

// One position, p, moves forward through the text and is shared by the two lambdas. It never
// passes text.size(), which matters because substr throws beyond that.
std::string DocumentTypeName(std::string_view text, bool& hasDocType) {
    hasDocType = false;
    // At most three bytes are offered to the test, so a text shorter than the mark is read only to
    // its end.
    std::size_t p = static_cast<std::size_t>(
        Utf8ByteOrderMarkLength(text.data(), static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 3))));
    const auto skipBlanks = [&] {
        while (p < text.size() && IsMarkupBlank(text[p])) ++p;
    };
    // An unclosed comment or instruction moves p to the end of the text, which ends the loop below
    // and gives an empty name.
    const auto skipPast = [&](std::string_view end) {
        const std::size_t found = text.find(end, p);
        p = found == std::string_view::npos ? text.size() : found + end.size();
    };
    for (skipBlanks(); text.substr(p, 2) == "<?" || text.substr(p, 4) == "<!--"; skipBlanks())
        skipPast(text.substr(p, 2) == "<?" ? "?>" : "-->");
    if (text.substr(p, 9) == "<!DOCTYPE") {
        hasDocType = true;
        p += 9;
        skipBlanks();
    } else if (text.substr(p, 1) == "<") {
        ++p;
    } else {
        return {};
    }
    // For "<!DOCTYPE html>" start is 10 and p stops at 14, giving "html".
    const std::size_t start = p;
    while (p < text.size() && !IsMarkupBlank(text[p]) && text[p] != '>' && text[p] != '/' && text[p] != '[') ++p;
    return std::string(text.substr(start, p - start));
}

}  // namespace vessaro::tool
