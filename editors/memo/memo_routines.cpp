// The memo routines of the XML commands.

#include "editors/memo/memo_routines.h"

#include <algorithm>

#include "foundation/base/int_conversion.h"
#include "framework/properties/property_system.h"

namespace vessaro {

// Reads a memo through its public calls: one setting goes into the font's charset, bytes are
// looked up through TextRange, and the tag search works on token codes. That search asks
// TokenLineReader by position, and the reader fetches one line at a time from TokenLineAt. Nothing
// is kept between calls, and only the charset routine changes the memo's look.
void ApplyEditorCharset(TqsSyntaxMemo& memo) {
    const IntfPtr<IQ4XPropertySystem>& system = ThePropertySystem();
    if (!system) return;
    const IntfPtr<IQ4XTypedProperty> property = system->GetGlobalProperties()->FindByName("EditorCharset");
    if (!property || !memo.Font()) return;
    int charset = -1;
    if (!TryStrToInt(property->GetValue(), charset)) charset = -1;
    if (charset == -1) return;
    MemoFont font = *memo.Font();
    font.charset = charset;
    memo.SetFont(font);
}

// The range is checked first because TextRange by default clips the start: position -1 would
// become 0 and give the first byte.
char CharAtPosition(TqsSyntaxMemo& memo, int position) {
    if (position < 0 || position >= memo.TextLength()) return '\0';
    return memo.TextRange(position, 1)[0];
}

// In pieces, so a large text is not copied for a byte near the position.
int FindCharForward(TqsSyntaxMemo& memo, int position, char character) {
    constexpr int kPiece = 4096;
    const int length = memo.TextLength();
    for (int start = std::max(position, 0); start < length; start += kPiece) {
        const std::string piece = memo.TextRange(start, kPiece);
        const size_t found = piece.find(character);
        // The find counts from the piece's start: searching from 10, a hit at offset 4 of the
        // second piece is 4106 + 4 = 4110.
        if (found != std::string::npos) return start + static_cast<int>(found);
    }
    return -1;
}

namespace {

// The bytes and codes of a text read line by line as a scan reaches them, so
// a large text is coloured only where the scan goes.
class TokenLineReader {
public:
    // The length is read once and a line is kept, so the text must not change while a reader is in
    // use.
    explicit TokenLineReader(TqsSyntaxMemo& memo) : memo_(memo), length_(memo.TextLength()) {}

    int Length() const { return length_; }
    int Code(int position) { return Load(position) ? line_.codes[static_cast<size_t>(position - line_.start)] : 0; }
    char Byte(int position) {
        if (position < 0 || position >= length_) return '\0';
        return Load(position) ? line_.bytes[static_cast<size_t>(position - line_.start)] : '\0';
    }

private:
    bool Holds(int position) const {
        return loaded_ && position >= line_.start && position < line_.start + static_cast<int>(line_.bytes.size());
    }
    // Copies the line because the memo's pointer lasts only until its next call. The Holds
    // shortcut relies on TokenLineAt giving one code per byte.
    bool Load(int position) {
        if (position < 0 || position >= length_) return false;
        if (Holds(position)) return true;
        const MemoTokenLine* line = memo_.TokenLineAt(position);
        if (!line) return false;
        line_ = *line;
        loaded_ = true;
        return Holds(position) && position - line_.start < static_cast<int>(line_.codes.size());
    }

    TqsSyntaxMemo& memo_;
    const int length_;
    MemoTokenLine line_;
    bool loaded_ = false;
};

}  // namespace

bool FindTagAroundPosition(TqsSyntaxMemo& memo, int position, int openCode, int closeCode, int& start, int& end) {
    start = end = -1;
    TokenLineReader text(memo);
    const int length = text.Length();
    for (int i = std::min(position, length); i >= 0; --i) {
        // With "<a></a>" and position 5, the "<" at 3 is passed over because "/" follows, so the
        // tag starts at 0 and the ">" at 2 ends it.
        if (text.Code(i) == openCode && text.Byte(i) != '/' && text.Byte(i + 1) != '/') {
            start = i;
            break;
        }
    }
    if (start < 0) return false;
    for (int i = start; i < length; ++i) {
        if (text.Code(i) == closeCode && text.Byte(i) != '/') {
            end = i;
            break;
        }
    }
    // A tag without a closing byte returns false with start already set, so callers must go by the
    // result.
    return end >= 0;
}

}  // namespace vessaro
