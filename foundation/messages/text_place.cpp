/*
 * Walks the text from its start to the clamped offset, counting lines and, in bytes, columns.
 */
#include "foundation/messages/text_place.h"

#include <algorithm>

namespace vessaro {

TextPlace PlaceOfOffset(std::string_view text, std::int32_t offset) {
    const size_t end = std::min(text.size(), static_cast<size_t>(std::max<std::int32_t>(offset, 0)));
    TextPlace place;
    for (size_t i = 0; i < end; ++i) {
        const char c = text[i];
        // The LF counts the pair once. An offset between the two leaves the LF out, so the CR ends
        // the line.
        if (c == '\r' && i + 1 < end && text[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

std::string PlaceText(const std::string& fileName, TextPlace place) {
    return fileName + ':' + std::to_string(place.line) + ':' + std::to_string(place.column);
}

}  // namespace vessaro
