#pragma once
// The character classes of markup names, and looks ahead in a markup text
// without moving a cursor: whether the text at a "<" or "&" is a whole
// construct that the tokenizer reads as markup. Where stray "<" and "&" are
// the author's text (doc comments), what fails these checks is text.
//
// Each check takes the construct's first character and the end of the text;
// it reads nothing at or after the end.

#include <cstddef>

#include "foundation/base/char_set.h"

namespace vessaro {

const TCharSet& MarkupWhiteSpace();
const TCharSet& MarkupNameStart();
const TCharSet& MarkupNameChars();
const TCharSet& MarkupNameCharsBeforeColon();
const TCharSet& MarkupUnquotedValueChars();

// The length of the qualified name at p (a name start, then name characters
// with at most one colon), 0 when none starts there.
std::size_t MarkupNameLength(const char* p, const char* end);

// At "&": "&name;", "&#digits;" or "&#xhexdigits;".
bool IsCompleteReference(const char* p, const char* end);
// At "<" followed by a name: the name, attributes (name, "=", a quoted value
// closed by its quote or an unquoted value) and the closing ">" or "/>".
bool IsWellFormedStartTag(const char* p, const char* end);
// At "</": a name, optional white space and ">".
bool IsWellFormedEndTag(const char* p, const char* end);
// At "<!" or "<?": a comment ("<!--" ... "-->"), a CDATA section
// ("<![CDATA[" ... "]]>") or a processing instruction ("<?" ... "?>").
bool IsCompleteSpecialMarkup(const char* p, const char* end);

}  // namespace vessaro
