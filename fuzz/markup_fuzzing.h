#pragma once
// The markup parse the markup targets share: a text in an exact-size buffer
// parsed in memory against a schema, with the parser's settings taken from
// a flags byte.

#include <cstdint>
#include <string_view>

#include "foundation/documents/document_tree.h"

namespace vessaro {
class TSGML_DTD;
}

namespace vessaro::fuzz {

// Inputs with more "<" than this are left alone by the markup targets.
inline constexpr std::size_t kMaxMarkupTagOpeners = 800;

// Whether a written document writes the same text again once read back
// (write(read(w)) == w); until the writer promises that, the round trip
// asks only that what it writes reads back.
inline constexpr bool kMarkupWriterIsStable = false;

// A schema whose documents may hold any element anywhere, named "Doc".
TSGML_DTD* AnyElementSchema();

// flags: 1 references as text, 2 ignore comments, 4 ignore processing
// instructions, 8 stray markup as text. Nil when the parse counted errors.
IntfPtr<IqsQ4RMLDocument> ParseMarkup(std::string_view text, TSGML_DTD* schema, std::uint8_t flags);

// Writes the document as the program saves it.
std::string WriteMarkup(IqsQ4RMLDocument& document);

}  // namespace vessaro::fuzz
