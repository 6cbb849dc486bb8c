// Line starts and line ends of byte texts.

#include "editors/memo/text_lines.h"

namespace vessaro {

// Finds the line ends of byte texts. LineEndLengthAt alone decides what ends a line, and both
// other functions rely on it. It looks only forward, so asked at the LF of a CR LF it answers 1; a
// scan must therefore step over whole line ends, as LineStarts does.
int LineEndLengthAt(std::string_view text, int position) {
    if (position < 0 || position >= static_cast<int>(text.size())) return 0;
    const char c = text[static_cast<size_t>(position)];
    if (c == '\n') return 1;
    if (c != '\r') return 0;
    return position + 1 < static_cast<int>(text.size()) && text[static_cast<size_t>(position) + 1] == '\n' ? 2 : 1;
}

std::vector<int> LineStarts(std::string_view text) {
    std::vector<int> starts{0};
    const int size = static_cast<int>(text.size());
    for (int pos = 0; pos < size;) {
        const int end = LineEndLengthAt(text, pos);
        // Stepping over CR LF as a whole keeps its LF from counting again: "a\r\nb" gives the
        // starts 0 and 3.
        pos += end ? end : 1;
        if (end) starts.push_back(pos);
    }
    return starts;
}

std::string_view TextLineBreak(std::string_view text) {
    const size_t pos = text.find_first_of("\r\n");
    if (pos == std::string_view::npos) return "\r\n";
    return text.substr(pos, static_cast<size_t>(LineEndLengthAt(text, static_cast<int>(pos))));
}

}  // namespace vessaro
