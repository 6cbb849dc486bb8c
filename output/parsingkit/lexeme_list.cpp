/*
 * Owns the lexemes of a task and answers lookups by index, with end markers past the last one
 * after sealing.
 */
#include "output/parsingkit/lexeme_list.h"

#include <algorithm>

#include "foundation/base/errors.h"

namespace vessaro {

TqsLexeme* TqsLexemes::Get(int index) const {
    if (index >= 0 && index < Count()) return lexemes_[static_cast<std::size_t>(index)].get();
    // With 3 lexemes in a sealed list, 3 to 22 give the marker and 23 raises; unsealed, 3 raises
    // already.
    if (sealed_ && index >= Count() && index < Count() + kEndMarkerCount) return EndOfLexemesMarker();
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TqsLexemes::Add(std::unique_ptr<TqsLexeme> lexeme) {
    QS_ASSERT(lexeme, "L1Parsing");
    QS_ASSERT(!sealed_, "L1Parsing");
    if (lexemes_.size() == lexemes_.capacity())
        lexemes_.reserve(lexemes_.size() + std::max<std::size_t>(lexemes_.size(), 2048));
    lexemes_.push_back(std::move(lexeme));
}

void TqsLexemes::Clear() {
    lexemes_.clear();
    sealed_ = false;
}

}  // namespace vessaro
