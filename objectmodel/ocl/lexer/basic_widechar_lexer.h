#pragma once
// A small scanner over UTF-16 text: a buffer with its current position and
// the start of the token being scanned. Offsets count UTF-16 units from the
// first character.

#include <cstdint>
#include <string>

#include "foundation/messages/basic_lexer.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

// Its errors are the scanners' ESyntaxError (foundation/messages/basic_lexer.h).

class TqsBasicWidecharLexer : public TqsMessageSource {
public:
    // Without a current position the scanner starts at the first character.
    void SetBuffer(const char16_t* start, std::int32_t length, const char16_t* current = nullptr);
    bool AtEnd() const { return current_ >= end_; }
    // 0 at the end.
    char16_t CurrentChar() const { return AtEnd() ? u'\0' : *current_; }
    void Advance();
    void BeginToken() { tokenStart_ = current_; }
    // From the token start to the current position, as UTF-8.
    std::string TokenText() const;
    // Advances until the current character is c or the text ends; true when
    // c was found.
    bool SkipUntil(char16_t c);
    // Passes over c, or reports "'c' expected, 'x' found." at the current
    // offset ("#0" stands for the end of the text).
    void Expect(char16_t c);
    std::int32_t OffsetOf(const char16_t* position) const { return static_cast<std::int32_t>(position - first_); }
    std::int32_t CurrentOffset() const { return OffsetOf(current_); }
    std::int32_t TokenStartOffset() const { return OffsetOf(tokenStart_); }
    // Raises ESyntaxError with the message; offset and kind are for
    // descendants that report more.
    virtual void ReportError(const std::string& message, std::int32_t offset, std::uint8_t kind);

protected:
    // The code point at the current position (a surrogate pair counts as
    // one), 0 at the end; AdvanceCodePoint passes over all its units.
    char32_t CurrentCodePoint() const;
    void AdvanceCodePoint();
    // The code point as UTF-8.
    static std::string CodePointText(char32_t c);

private:
    const char16_t* first_ = nullptr;
    const char16_t* current_ = nullptr;
    const char16_t* end_ = nullptr;
    const char16_t* tokenStart_ = nullptr;
};

}  // namespace vessaro
