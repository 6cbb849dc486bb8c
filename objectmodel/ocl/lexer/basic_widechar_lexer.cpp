/*
 * Moves a position through a borrowed UTF-16 buffer and cuts tokens out of it as UTF-8. SetBuffer
 * must come first, and the buffer must outlive the scanning, since just pointers into it are kept.
 * A token runs from the last BeginToken to the current position. Some methods step by single
 * units, others by whole code points, so that a surrogate pair is not split.
 */
#include "objectmodel/ocl/lexer/basic_widechar_lexer.h"

#include <unicode/utf16.h>

#include "objectmodel/ocl/lexer/ocl_wide_text.h"

namespace vessaro {

void TqsBasicWidecharLexer::SetBuffer(const char16_t* start, std::int32_t length, const char16_t* current) {
    first_ = start;
    current_ = current ? current : start;
    end_ = start + length;
    tokenStart_ = current_;
}

void TqsBasicWidecharLexer::Advance() {
    if (!AtEnd()) ++current_;
}

std::string TqsBasicWidecharLexer::TokenText() const {
    return OCLWideToText(std::u16string_view(tokenStart_, static_cast<size_t>(current_ - tokenStart_)));
}

// Stops on c without passing over it, so TokenText then excludes it.
bool TqsBasicWidecharLexer::SkipUntil(char16_t c) {
    while (!AtEnd() && *current_ != c) ++current_;
    return !AtEnd();
}

void TqsBasicWidecharLexer::Expect(char16_t c) {
    if (!AtEnd() && *current_ == c) {
        ++current_;
        return;
    }
    const std::string found = AtEnd() ? "#0" : CodePointText(CurrentCodePoint());
    ReportError("'" + CodePointText(c) + "' expected, '" + found + "' found.", CurrentOffset(), 0);
}

void TqsBasicWidecharLexer::ReportError(const std::string& message, std::int32_t, std::uint8_t) {
    throw ESyntaxError(message);
}

char32_t TqsBasicWidecharLexer::CurrentCodePoint() const {
    if (AtEnd()) return 0;
    const char16_t unit = *current_;
    // The bound is tested before the second unit is read. D83D DE00 gives U+1F600; a lead without
    // its trail is returned as it is.
    if (U16_IS_LEAD(unit) && current_ + 1 < end_ && U16_IS_TRAIL(current_[1]))
        return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, current_[1]));
    return unit;
}

void TqsBasicWidecharLexer::AdvanceCodePoint() {
    if (AtEnd()) return;
    const bool pair = U16_IS_LEAD(*current_) && current_ + 1 < end_ && U16_IS_TRAIL(current_[1]);
    current_ += pair ? 2 : 1;
}

std::string TqsBasicWidecharLexer::CodePointText(char32_t c) {
    std::u16string units;
    if (c > 0xFFFF) {
        units.push_back(static_cast<char16_t>(U16_LEAD(c)));
        units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    } else {
        units.push_back(static_cast<char16_t>(c));
    }
    return OCLWideToText(units);
}

}  // namespace vessaro
