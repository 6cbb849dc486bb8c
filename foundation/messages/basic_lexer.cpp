/*
 * Moves a cursor through a text buffer that it does not own, so the buffer must outlive the scan.
 * A scanner sets the input, marks the start of a token, skips ahead and takes the text between
 * mark and cursor. Tests for a character or string leave the cursor in place when they fail, and
 * the expecting methods build on them and hand a failure to ReportError.
 */
#include "foundation/messages/basic_lexer.h"

#include <cstring>

#include "foundation/base/ansi_text.h"
#include "foundation/messages/character_source.h"

namespace vessaro {

void TqsBasicLexer::SetInput(const char* start, std::int32_t length, const char* cursor) {
    inputStart_ = start;
    inputEnd_ = start + length;
    cursor_ = cursor ? cursor : start;
    tokenStart_ = cursor_;
    inputSet_ = true;
}

void TqsBasicLexer::SetInputFromSource(Iqs_CharacterSource* source) {
    QS_ASSERT(source, "QS_BasicLexer");
    const char* buffer = source->GetBuffer();
    SetInput(buffer, source->GetLength(), buffer + source->GetContentStart());
}

std::int32_t TqsBasicLexer::OffsetOf(const char* address) const {
    return static_cast<std::int32_t>(address - inputStart_);
}

std::string TqsBasicLexer::GetTokenText() const {
    // Advance does not check for the end, so the cursor can stand beyond it; the text is cut at
    // the end of the input.
    const char* end = cursor_ < inputEnd_ ? cursor_ : inputEnd_;
    return end > tokenStart_ ? std::string(tokenStart_, end) : std::string();
}

void TqsBasicLexer::SkipCharsInSet(const TCharSet& set) {
    const char* p = cursor_;
    const char* const end = inputEnd_;
    while (p < end && set.Contains(*p)) ++p;
    cursor_ = p;
}

bool TqsBasicLexer::SkipToChar(char c) {
    // Past the end the difference below would be negative and become a huge size for memchr.
    if (AtEnd()) return false;
    const auto* found = static_cast<const char*>(std::memchr(cursor_, c, static_cast<std::size_t>(inputEnd_ - cursor_)));
    cursor_ = found ? found : inputEnd_;
    return found != nullptr;
}

bool TqsBasicLexer::SkipPastChar(char c) {
    const bool found = SkipToChar(c);
    if (found) ++cursor_;
    return found;
}

bool TqsBasicLexer::ScanToCharMBCS(char c) {
    while (!AtEnd()) {
        const char current = *cursor_;
        if (leadBytes_.Contains(current)) {
            // A lead byte that is the last character has no trail byte, so the step is one and
            // stays within the input.
            cursor_ += inputEnd_ - cursor_ >= 2 ? 2 : 1;
            continue;
        }
        if (current == c) return true;
        ++cursor_;
    }
    return false;
}

bool TqsBasicLexer::SkipToCharMBCS(char c) {
    const bool found = ScanToCharMBCS(c);
    // Unlike SkipToChar, this ends behind the character found.
    if (found) ++cursor_;
    return found;
}

bool TqsBasicLexer::SkipPastCharPair(char a, char b) {
    for (;;) {
        while (!AtEnd() && *cursor_ != a) ++cursor_;
        if (AtEnd()) return false;
        ++cursor_;
        if (AtEnd()) return false;
        // On a mismatch this character is not consumed, as it may itself begin the pair: when 'a'
        // and 'b' are sought in "aab", the second 'a' is tried again and matches.
        if (*cursor_ == b) {
            ++cursor_;
            return true;
        }
    }
}

bool TqsBasicLexer::SkipPastCharTriple(char a, char b, char c) {
    for (;;) {
        if (!SkipPastCharPair(a, b)) return false;
        if (AtEnd()) return false;
        if (*cursor_ == c) {
            ++cursor_;
            return true;
        }
        // Steps back onto b, which may also begin the next match. Looking for "-->" in "--->", the
        // first pair ends at offset 2, the step goes back to 1, and the pair found there is
        // followed by '>'.
        --cursor_;
    }
}

bool TqsBasicLexer::SkipIfChar(char c) {
    if (AtEnd() || *cursor_ != c) return false;
    ++cursor_;
    return true;
}

void TqsBasicLexer::ExpectChar(char c) {
    if (SkipIfChar(c)) return;
    ReportError(std::string("'") + c + "' expected, '" + CurrentChar() + "' found.", OffsetOf(cursor_), 1);
}

bool TqsBasicLexer::SkipIfString(std::string_view s) {
    // The length is tested first, since the view would otherwise reach past the input.
    if (static_cast<size_t>(CharsLeft()) < s.size() || std::string_view(cursor_, s.size()) != s) return false;
    cursor_ += s.size();
    return true;
}

bool TqsBasicLexer::SkipIfStringIgnoreCase(std::string_view s) {
    if (static_cast<size_t>(CharsLeft()) < s.size() || !AnsiSameText(std::string_view(cursor_, s.size()), s))
        return false;
    cursor_ += s.size();
    return true;
}

bool TqsBasicLexer::SkipIfCharPair(char a, char b) {
    if (CharsLeft() < 2 || cursor_[0] != a || cursor_[1] != b) return false;
    cursor_ += 2;
    return true;
}

void TqsBasicLexer::ExpectString(std::string_view s) {
    if (static_cast<size_t>(CharsLeft()) < s.size()) {
        ReportError("'" + std::string(s) + "' expected, but end of text found.", OffsetOf(cursor_), CharsLeft());
        // An override of ReportError may return instead of raising; without this return the
        // failure would be reported twice.
        return;
    }
    if (!SkipIfString(s))
        ReportError("'" + std::string(s) + "' expected.", OffsetOf(cursor_), static_cast<std::int32_t>(s.size()));
}

void TqsBasicLexer::ExpectCharPair(char a, char b) {
    if (CharsLeft() < 2) {
        ReportError(std::string("'") + a + b + "' expected, but end of text found.", OffsetOf(cursor_), CharsLeft());
        return;
    }
    if (!SkipIfCharPair(a, b)) ReportError(std::string("'") + a + b + "' expected.", OffsetOf(cursor_), 2);
}

void TqsBasicLexer::ReportError(const std::string& message, std::int32_t, std::int32_t) { throw ESyntaxError(message); }

}  // namespace vessaro
