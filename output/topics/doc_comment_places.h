#pragma once
// Where the doc comments' texts of a generated topic file came from: the
// help-source engine notes the lines each text takes in the file and the
// comment's place in the source, and closes the file with them in a
// comment; when the file does not parse, the error is told at the place of
// the comment whose text stands where the parser stopped.

#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

// The generated lines (from 1) one doc comment's text takes, and the
// comment's place in the source ("FILE:LINE:COLUMN", from 1).
struct DocCommentLines {
    int firstLine = 0;
    int lastLine = 0;
    std::string place;
};

// The comment that closes a generated topic file holding the lines:
// "<!-- Doc comment places:", then "FIRST-LAST PLACE" per text, one a line,
// the places written with '%', '-' and line ends as "%25", "%2D", "%0D",
// "%0A" (a comment can hold no "--"). Empty for no lines.
std::string DocCommentPlacesComment(const std::vector<DocCommentLines>& lines);
// The lines of the last such comment of a topic file's text; none when the
// text has none.
std::vector<DocCommentLines> ReadDocCommentPlaces(std::string_view text);
// The place of the last comment whose text takes the line; empty when none does.
std::string DocCommentPlaceOfLine(const std::vector<DocCommentLines>& lines, int line);
// A place's file, line and column; false when it is no "FILE:LINE:COLUMN".
bool SplitDocCommentPlace(const std::string& place, std::string& file, int& line, int& column);

}  // namespace vessaro
