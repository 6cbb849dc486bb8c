#pragma once
// The character classes the Object Pascal lexer's scanning loops skip over
// (word characters, blanks, digits, hexadecimal digits, control-string
// characters, double-byte lead bytes), each as one flag per byte value, so
// that a character is tested with one load.

#include <array>

#include "foundation/base/char_set.h"
#include "foundation/messages/basic_lexer.h"
#include "sourceanalysis/parsing/delphi_tokens.h"

namespace vessaro {

class LexerByteTable {
public:
    explicit LexerByteTable(const TCharSet& set) {
        for (int code = 0; code < 256; ++code) in_[static_cast<size_t>(code)] = set.Contains(static_cast<char>(code));
    }
    bool Contains(char c) const { return in_[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> in_{};
};

// Inline, so that a scanning loop reaches its table without a call.
inline const LexerByteTable& WordCharTable() {
    static const LexerByteTable table(DelphiWordChars());
    return table;
}

inline const LexerByteTable& WhiteSpaceTable() {
    static const LexerByteTable table(DelphiWhiteSpaceChars());
    return table;
}

inline const LexerByteTable& DigitTable() {
    static const LexerByteTable table(TCharSet::Range('0', '9'));
    return table;
}

inline const LexerByteTable& HexDigitTable() {
    static const LexerByteTable table(TCharSet::Range('0', '9') | TCharSet::Range('A', 'F') |
                                      TCharSet::Range('a', 'f'));
    return table;
}

// What follows '#' in #13 and #$0D.
inline const LexerByteTable& ControlStringTable() {
    static const LexerByteTable table(TCharSet::Range('0', '9') | TCharSet::Range('A', 'F') |
                                      TCharSet::Range('a', 'f') | TCharSet::Of("$"));
    return table;
}

inline const LexerByteTable& LeadByteTable() {
    static const LexerByteTable table(kDoubleByteLeadBytes);
    return table;
}

}  // namespace vessaro
