// The doc comment places a generated topic file closes with, written and read.

#include "output/topics/doc_comment_places.h"

#include <charconv>

namespace vessaro {

namespace {

// Writes and reads the closing comment that ties line ranges of a generated topic file to places
// in the source. DocCommentPlacesComment escapes and writes the entries, and ReadDocCommentPlaces
// finds the last such comment and parses it back line by line. DocCommentPlaceOfLine then looks up
// a line in the result, and SplitDocCommentPlace takes the place found apart.
constexpr std::string_view kOpener = "<!-- Doc comment places:";
constexpr std::string_view kCloser = "-->";

// '%' has to be escaped as well: a place that really contains "%2D" is written "%252D" and comes
// back intact, where otherwise it would be read as "-".
std::string Escaped(std::string_view place) {
    std::string out;
    for (const char c : place) {
        if (c == '%')
            out += "%25";
        else if (c == '-')
            out += "%2D";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be there; a '%' without them, such as a trailing "%2", is copied as
        // it stands.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // For "%2D" this is 2 * 16 + 13 = 45, the code of '-'.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "FIRST-LAST PLACE"; false when the line is not one.
bool ReadLine(std::string_view line, DocCommentLines& read) {
    // "12-15 a.pas:3:7" is read as 12 up to the '-', 15 up to the blank, and the rest as the
    // escaped place. On false, read may be partly filled, so the caller must drop it.
    const char* end = line.data() + line.size();
    auto [afterFirst, e1] = std::from_chars(line.data(), end, read.firstLine);
    if (e1 != std::errc() || afterFirst == end || *afterFirst != '-') return false;
    auto [afterLast, e2] = std::from_chars(afterFirst + 1, end, read.lastLine);
    if (e2 != std::errc() || afterLast == end || *afterLast != ' ') return false;
    read.place = Unescaped(std::string_view(afterLast + 1, static_cast<std::size_t>(end - afterLast - 1)));
    // from_chars accepts a minus sign, so "12--5" parses with a last line of -5 and is refused
    // only here.
    return read.firstLine > 0 && read.lastLine >= read.firstLine && !read.place.empty();
}

}  // namespace

std::string DocCommentPlacesComment(const std::vector<DocCommentLines>& lines) {
    if (lines.empty()) return {};
    std::string text(kOpener);
    for (const DocCommentLines& entry : lines)
        text += "\r\n" + std::to_string(entry.firstLine) + "-" + std::to_string(entry.lastLine) + " " +
                Escaped(entry.place);
    text += "\r\n";
    text += kCloser;
    return text;
}

std::vector<DocCommentLines> ReadDocCommentPlaces(std::string_view text) {
    std::vector<DocCommentLines> lines;
    // Searching from the end passes over the same opener occurring earlier in the topic's text.
    const std::size_t start = text.rfind(kOpener);
    if (start == std::string_view::npos) return lines;
    const std::size_t end = text.find(kCloser, start + kOpener.size());
    if (end == std::string_view::npos) return lines;
    std::string_view body = text.substr(start + kOpener.size(), end - start - kOpener.size());
    while (!body.empty()) {
        // CR and LF each end a line, so every CR LF pair yields an extra empty line, which is
        // skipped below.
        const std::size_t lineEnd = body.find_first_of("\r\n");
        const std::string_view line = body.substr(0, lineEnd);
        DocCommentLines read;
        if (!line.empty() && ReadLine(line, read)) lines.push_back(std::move(read));
        if (lineEnd == std::string_view::npos) break;
        body.remove_prefix(lineEnd + 1);
    }
    return lines;
}

std::string DocCommentPlaceOfLine(const std::vector<DocCommentLines>& lines, int line) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->firstLine <= line && line <= it->lastLine) return it->place;
    return {};
}

bool SplitDocCommentPlace(const std::string& place, std::string& file, int& line, int& column) {
    // The colons are sought from the right because the file may contain one: "C:\a.pas:12:3"
    // splits into "C:\a.pas", 12 and 3. The test for 0 also keeps columnAt - 1 from wrapping
    // round.
    const std::size_t columnAt = place.rfind(':');
    if (columnAt == std::string::npos || columnAt == 0) return false;
    const std::size_t lineAt = place.rfind(':', columnAt - 1);
    if (lineAt == std::string::npos || lineAt == 0) return false;
    const char* end = place.data() + place.size();
    auto [afterLine, e1] = std::from_chars(place.data() + lineAt + 1, place.data() + columnAt, line);
    auto [afterColumn, e2] = std::from_chars(place.data() + columnAt + 1, end, column);
    // Each number must fill its part completely, so "12x" is refused.
    if (e1 != std::errc() || e2 != std::errc() || afterLine != place.data() + columnAt || afterColumn != end ||
        line < 1 || column < 1)
        return false;
    // The file is set only on success, whereas line and column may already have changed when false
    // is returned.
    file = place.substr(0, lineAt);
    return true;
}

}  // namespace vessaro
