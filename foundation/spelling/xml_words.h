#pragma once
// The words of an XML text that spelling looks at: the text between the
// markup. Nothing inside "<...>" counts (tags with their attributes,
// comments, processing instructions, declarations, the CDATA markers; the
// content of a CDATA section does), nor references ("&amp;", "&#123;").
// A word is a run of letters (ASCII letters and the letters of UTF-8 or
// Windows-1252 text) with apostrophes inside it; a run that touches a
// digit or an underscore is a name, not a word, and is passed over.

#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

struct TextWord {
    int start = 0;   // byte offset in the text
    int length = 0;  // in bytes
    bool operator==(const TextWord&) const = default;
};

std::vector<TextWord> XMLTextWords(std::string_view text);

// 1-based line and column (in bytes) of a byte offset; CR LF, a lone CR
// and a lone LF each end a line.
struct TextLineColumn {
    int line = 1;
    int column = 1;
};

// Positions of many offsets of one text, in any order.
class TextLineIndex {
public:
    explicit TextLineIndex(std::string_view text);
    TextLineColumn At(int offset) const;

private:
    std::vector<int> starts_;
};

// The word as UTF-8: valid UTF-8 stays, any other byte is read as
// Windows-1252.
std::string WordAsUTF8(std::string_view word);

}  // namespace vessaro
