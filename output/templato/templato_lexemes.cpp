/*
 * Rebuilds lexeme text from the stored kind, so a reserved word comes back in fixed case however
 * the file wrote it.
 */
#include "output/templato/templato_lexemes.h"

namespace vessaro {

std::string TqsTemplatoLexeme_ReservedWord::GetText() const {
    switch (kind_) {
        case kIf: return "If";
        case kElse: return "Else";
        default: return "Endif";
    }
}

std::string TqsTemplatoLexeme_QuotedStringOrIdentifier::GetWrittenText() const {
    if (quoteKind_ == kNoQuote) return GetText();
    const char quote = quoteKind_ == kSingleQuote ? '\'' : '"';
    std::string written(1, quote);
    // In single quotes, it's becomes 'it''s', while a double quote inside is left as it is.
    for (char c : GetText()) {
        written += c;
        if (c == quote) written += quote;
    }
    return written + quote;
}

}  // namespace vessaro
