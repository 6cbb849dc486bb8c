#pragma once
// The paragraphs of a doc comment's description: a blank line between two
// paragraphs starts a new one in the topic file, as authors of doc comments
// expect, since the topic file's white space is collapsed when it is read.

#include <string>

namespace vessaro {

// The description with "<P>" before each paragraph after the first, where a
// blank line (nothing but blanks and tabs on it; any line end) stands
// outside every element of the text. The paragraph element is left to end
// where the next block or paragraph begins, so a paragraph may hold lists
// and code blocks as the author wrote them. A text of one paragraph, or
// whose blank lines all stand inside an element (a list, a code block),
// comes back unchanged. A paragraph that opens with an element the
// help-source P cannot hold (P itself, UL, Note, H2, ...) gets no "<P>": it
// would end at once, an empty paragraph.
std::string MarkDescriptionParagraphs(const std::string& text);

}  // namespace vessaro
