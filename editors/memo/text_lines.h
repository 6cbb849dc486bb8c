#pragma once
// Lines of a byte text: CR LF, a lone CR and a lone LF each end one line. A
// text has one line more than it has line ends, so an empty text and a text
// ending in a line end have an empty last line.

#include <string_view>
#include <vector>

namespace vessaro {

// The byte offset where each line starts; the first is 0.
std::vector<int> LineStarts(std::string_view text);

// The number of bytes of the line end at the position: 2 for CR LF, 1 for a
// lone CR or LF, 0 when no line end starts there.
int LineEndLengthAt(std::string_view text, int position);

// The text's own line end, the first one it holds; CR LF when it has none.
std::string_view TextLineBreak(std::string_view text);

}  // namespace vessaro
