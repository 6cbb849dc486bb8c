#pragma once
// The character classes of markup names, and looks ahead in a markup text
// without moving a cursor: whether the text at a "<" or "&" is a whole
// construct that the tokenizer reads as markup. Where stray "<" and "&" are
// the author's text (doc comments), what fails these checks is text.
//
// Each check takes the construct's first character and the end of the text;
// it reads nothing at or after the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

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

// At "&": "&name;" with a name of ASCII name characters, or "&#digits;" or
// "&#xhexdigits;" naming a character a document may hold.
bool IsCompleteReference(const char* p, const char* end);

// The number the body of a character reference (between "&#" and ";")
// writes: decimal digits, or "x" or "X" and hexadecimal digits; a number
// beyond U+10FFFF reads as 0x110000. Nothing when the body is no number.
std::optional<std::uint32_t> CharacterReferenceNumber(std::string_view body);
// Whether a document may hold the character, so that a page holding it
// reads back: not U+0000, no surrogate (UTF-8 has none), not U+FFFE or
// U+FFFF, nothing beyond U+10FFFF.
bool IsDocumentCharacter(std::uint32_t code);

// Where the name of an entity reference holds its first byte that is no
// ASCII name character (names of references are ASCII); npos when none.
std::size_t ReferenceNameFault(std::string_view name);
// At "<" followed by a name: the name, attributes (name, "=", a quoted value
// closed by its quote or an unquoted value) and the closing ">" or "/>".
bool IsWellFormedStartTag(const char* p, const char* end);
// At "</": a name, optional white space and ">".
bool IsWellFormedEndTag(const char* p, const char* end);
// At "<!" or "<?": a comment ("<!--" ... "-->"), a CDATA section
// ("<![CDATA[" ... "]]>") or a processing instruction ("<?" ... "?>").
bool IsCompleteSpecialMarkup(const char* p, const char* end);

}  // namespace vessaro
