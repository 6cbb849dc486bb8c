#pragma once
// The scanner base: a cursor over a buffer of 8-bit characters with a
// token-start mark, skipping helpers and expectations that report a syntax
// error with a fixed text through the virtual ReportError.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/char_set.h"
#include "foundation/base/errors.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

class Iqs_CharacterSource;

class ESyntaxError : public Exception {
    using Exception::Exception;
};

// Lead bytes of the double-byte code pages (Shift-JIS, GBK, UHC, Big5).
inline const TCharSet kDoubleByteLeadBytes = TCharSet::Range(0x81, 0xFE);

class TqsBasicLexer : public TqsMessageSource {
public:
    // cursor nullptr: the start.
    void SetInput(const char* start, std::int32_t length, const char* cursor = nullptr);
    // The source's buffer, with the cursor at its content start (past a
    // UTF-8 byte-order mark).
    void SetInputFromSource(Iqs_CharacterSource* source);
    bool IsInputSet() const { return inputSet_; }

    bool AtEnd() const { return cursor_ >= inputEnd_; }
    char CurrentChar() const { return AtEnd() ? '\0' : *cursor_; }
    std::int32_t GetInputLength() const { return static_cast<std::int32_t>(inputEnd_ - inputStart_); }
    virtual std::int32_t OffsetOf(const char* address) const;
    std::int32_t GetTokenStartOffset() const { return OffsetOf(tokenStart_); }
    void MarkTokenStart() { tokenStart_ = cursor_; }
    std::string GetTokenText() const;
    std::int32_t GetTokenLength() const { return static_cast<std::int32_t>(cursor_ - tokenStart_); }
    std::int32_t GetScannedLength() const { return GetTokenLength(); }

    void Advance() { ++cursor_; }
    bool AdvanceAndCheckEnd() {
        ++cursor_;
        return AtEnd();
    }
    void SkipCharsInSet(const TCharSet& set);
    bool SkipToChar(char c);
    bool SkipPastChar(char c);
    // As SkipToChar, stepping over a lead byte together with its trail byte.
    bool ScanToCharMBCS(char c);
    bool SkipToCharMBCS(char c);
    bool SkipPastCharPair(char a, char b);
    bool SkipPastCharTriple(char a, char b, char c);
    bool SkipIfChar(char c);
    void ExpectChar(char c);
    bool SkipIfString(std::string_view s);
    // Compares in Windows-1252 case.
    bool SkipIfStringIgnoreCase(std::string_view s);
    bool SkipIfCharPair(char a, char b);
    void ExpectString(std::string_view s);
    void ExpectCharPair(char a, char b);
    // Raises ESyntaxError with the message; descendants add a processing message.
    virtual void ReportError(const std::string& message, std::int32_t offset, std::int32_t length);

    // The lead bytes ScanToCharMBCS steps over; none in Windows-1252, the default.
    const TCharSet& LeadBytes() const { return leadBytes_; }
    void SetLeadBytes(const TCharSet& leadBytes) { leadBytes_ = leadBytes; }

    const char* InputStart() const { return inputStart_; }
    const char* InputEnd() const { return inputEnd_; }
    const char* Cursor() const { return cursor_; }
    const char* TokenStart() const { return tokenStart_; }

protected:
    void SetCursor(const char* cursor) { cursor_ = cursor; }
    std::int32_t CharsLeft() const { return AtEnd() ? 0 : static_cast<std::int32_t>(inputEnd_ - cursor_); }

private:
    const char* inputStart_ = nullptr;
    const char* tokenStart_ = nullptr;
    const char* cursor_ = nullptr;
    const char* inputEnd_ = nullptr;
    bool inputSet_ = false;
    TCharSet leadBytes_;
};

}  // namespace vessaro
