// Splitting attribute lists without cutting references in two.

#include "foundation/markup/reference_aware_split.h"

#include <cctype>

namespace vessaro {

namespace {

// Whether text[start, end) is "&name" or "&#digits" or "&#xhex".
bool IsWholeReference(std::string_view text) {
    // Two characters are the least, so body[0] below exists; a bare "&" is no reference.
    if (text.size() < 2 || text[0] != '&') return false;
    std::string_view body = text.substr(1);
    if (body[0] == '#') {
        body.remove_prefix(1);
        const bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
        if (hex) body.remove_prefix(1);
        if (body.empty()) return false;
        for (const char c : body)
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
                return false;
        return true;
    }
    if (!std::isalpha(static_cast<unsigned char>(body[0]))) return false;
    for (const char c : body)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Cuts bytes up to and including the space from both ends, control characters too. The unsigned
// cast keeps bytes from 0x80 up from comparing as negative and being cut.
std::string TrimmedListPiece(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return std::string(text.substr(first, last - first));
}

}  // namespace

std::vector<std::string> SplitOutsideReferences(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The pass at i == text.size() has no separator to test; it stores the last piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            if (text[i] != separator) continue;
            // Looks back for the nearest "&" and tests what lies between. In "a&amp;b;c" split at
            // ';', the one at index 5 follows "&amp" and is kept; the one at 7 follows "&amp;b",
            // no reference, and splits, giving "a&amp;b" and "c".
            const std::size_t amp = text.rfind('&', i);
            if (amp != std::string_view::npos && amp >= start && IsWholeReference(text.substr(amp, i - amp))) continue;
        }
        std::string piece = TrimmedListPiece(text.substr(start, i - start));
        if (!piece.empty()) pieces.push_back(std::move(piece));
        start = i + 1;
    }
    return pieces;
}

}  // namespace vessaro
