/*
 * Cuts OCL source into tokens, one for each NextToken call. SetText or LoadFromFile fills the text
 * and restarts the scanner on it; NextToken then consumes the first character and lets it choose
 * the method that scans the rest. Comments and white space come back as tokens too, so the caller
 * has to pass over them. Lexical errors found here leave as EQ4XSyntaxProblem with their place in
 * the source.
 */
#include "objectmodel/ocl/lexer/ocl_tokenizer.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/files/file_io.h"
#include "objectmodel/ocl/lexer/ocl_keywords.h"
#include "objectmodel/ocl/lexer/ocl_syntax_problem.h"
#include "objectmodel/ocl/lexer/ocl_wide_text.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

// Must follow each change of text_: the scanner holds raw pointers into its storage, which
// refilling can move.
void TQ4X_OCLTokenizer::Restart() {
    SetBuffer(text_.data(), static_cast<std::int32_t>(text_.size()));
}

void TQ4X_OCLTokenizer::SetText(const std::string& text) {
    if (text.empty()) throw Exception("Unable to process an empty-string as an OCL expression");
    text_ = OCLTextToWide(text);
    Restart();
}

void TQ4X_OCLTokenizer::LoadFromFile(const std::string& fileName) {
    const std::string bytes = ReadFileBytes(fileName);
    // Two bytes are needed to hold the byte-order mark. A file with nothing after the mark is
    // accepted, and its first NextToken returns null.
    if (bytes.size() < 2) throw Exception("OCL file: " + fileName + " is too short to be a real template");
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    const bool littleEndian = b0 == 0xFF && b1 == 0xFE;
    const bool bigEndian = b0 == 0xFE && b1 == 0xFF;
    if (!littleEndian && !bigEndian) throw Exception("At the moment, template files need to be in Unicode (UCS2)");
    // Halving drops an odd byte at the end: 7 bytes are the mark, two units and one byte that is
    // ignored.
    const size_t count = (bytes.size() - 2) / 2;
    // The old text is given up here, after the checks, so a refused file leaves the previous text
    // and position as they were.
    text_.clear();
    text_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 + 2 * i]);
        const auto second = static_cast<unsigned char>(bytes[3 + 2 * i]);
        // Units are put together from bytes, so the result does not depend on the machine's byte
        // order: 41 00 after FF FE and 00 41 after FE FF both give 0x0041.
        text_.push_back(littleEndian ? static_cast<char16_t>(first | (second << 8))
                                     : static_cast<char16_t>((first << 8) | second));
    }
    Restart();
}

void TQ4X_OCLTokenizer::FireErrorMessage(const std::string& text, std::int32_t offset, std::int32_t length) {
    throw EQ4XSyntaxProblem(kOCLSyntaxErrorPrefix + text, offset, length);
}

TQ4X_OCLToken* TQ4X_OCLTokenizer::NextToken() {
    if (AtEnd()) return nullptr;
    // Taken before scanning because Number, Comment and String move the token start;
    // TokenStartOffset would then no longer give the place where the token begins.
    const std::int32_t offset = CurrentOffset();
    BeginToken();
    const char32_t c = CurrentCodePoint();
    // The first character is consumed before the switch, so the cases below look at the second
    // one, and the scanning methods start behind the first.
    AdvanceCodePoint();
    TQ4X_OCLToken* token = nullptr;
    switch (c) {
        case U'#': token = Symbol(kOCLHash); break;
        case U'(': token = Symbol(kOCLLeftParen); break;
        case U')': token = Symbol(kOCLRightParen); break;
        case U'*': token = Symbol(kOCLStar); break;
        case U'+': token = Symbol(kOCLPlus); break;
        case U',': token = Symbol(kOCLComma); break;
        case U'/': token = Symbol(kOCLSlash); break;
        case U';': token = Symbol(kOCLSemicolon); break;
        case U'=': token = Symbol(kOCLEqual); break;
        case U'@': token = Symbol(kOCLAt); break;
        case U'[': token = Symbol(kOCLLeftBracket); break;
        case U']': token = Symbol(kOCLRightBracket); break;
        case U'{': token = Symbol(kOCLLeftBrace); break;
        case U'|': token = Symbol(kOCLBar); break;
        case U'}': token = Symbol(kOCLRightBrace); break;
        case U'-':
            if (CurrentChar() == u'>') {
                Advance();
                token = Symbol(kOCLArrow);
            } else if (CurrentChar() == u'-') {
                Advance();
                token = Comment();
            } else {
                token = Symbol(kOCLMinus);
            }
            break;
        case U'.':
            if (CurrentChar() == u'.') {
                Advance();
                token = Symbol(kOCLDotDot);
            } else {
                token = Symbol(kOCLDot);
            }
            break;
        case U':':
            if (CurrentChar() == u':') {
                Advance();
                token = Symbol(kOCLDoubleColon);
            } else {
                token = Symbol(kOCLColon);
            }
            break;
        // The longer symbols are tried first: "<=" and "<>" each become one token, and a lone "<"
        // is what remains.
        case U'<':
            if (CurrentChar() == u'=') {
                Advance();
                token = Symbol(kOCLLessEqual);
            } else if (CurrentChar() == u'>') {
                Advance();
                token = Symbol(kOCLNotEqual);
            } else {
                token = Symbol(kOCLLess);
            }
            break;
        case U'>':
            if (CurrentChar() == u'=') {
                Advance();
                token = Symbol(kOCLGreaterEqual);
            } else {
                token = Symbol(kOCLGreater);
            }
            break;
        case U'\'': token = String(offset); break;
        default:
            // The order matters: IsOCLLetterOrDigit takes letters as well, so words must be picked
            // out before the test that leads to Number. The last branch throws, so token is set
            // whenever the code below the switch is reached.
            if (IsOCLLetter(c))
                token = Word();
            else if (IsOCLWhiteSpace(c))
                token = Whitespace();
            else if (IsOCLLetterOrDigit(c))
                token = Number();
            else
                FireErrorMessage("Unexpected character in OCL source: " + CodePointText(c), offset,
                                 CurrentOffset() - offset);
    }
    // Token objects are reused, so the offset has to be set anew for each one.
    token->SetOffset(offset);
    return token;
}

TQ4X_OCLToken* TQ4X_OCLTokenizer::Symbol(std::uint8_t kind) {
    symbol_.SetSymbol(kind);
    return &symbol_;
}

TQ4X_OCLToken* TQ4X_OCLTokenizer::Word() {
    for (;;) {
        const char32_t c = CurrentCodePoint();
        if (AtEnd() || !(IsOCLLetterOrDigit(c) || c == U'_')) break;
        AdvanceCodePoint();
    }
    const std::string word = TokenText();
    std::uint8_t code = 0;
    // Keywords are looked up first, then collection kinds, both ignoring case; other words are
    // identifiers and keep their spelling. "SET" thus becomes collection kind 3, while "Sets" is
    // an identifier.
    if (FindOCLKeyword(word, code)) {
        keyword_.SetKeyword(code);
        return &keyword_;
    }
    if (FindOCLCollectionKind(word, code)) {
        collectionKind_.SetCollectionKind(code);
        return &collectionKind_;
    }
    identifier_.SetValueText(word);
    return &identifier_;
}

TQ4X_OCLToken* TQ4X_OCLTokenizer::Number() {
    // The token start is the first character; a first "." starts the
    // fraction and is passed over, a second one ends the number.
    std::string integerPart;
    bool inFraction = false;
    while (!AtEnd()) {
        const char32_t c = CurrentCodePoint();
        if (c == U'.') {
            if (inFraction) break;
            integerPart = TokenText();
            Advance();
            inFraction = true;
            // Restarts the token behind the point so that TokenText gives the fraction alone. For
            // 3.14, integerPart is "3" by now and the loop goes on to collect "14".
            BeginToken();
            continue;
        }
        if (!IsOCLLetterOrDigit(c)) break;
        AdvanceCodePoint();
    }
    const std::string fraction = inFraction ? TokenText() : std::string();
    if (!inFraction) integerPart = TokenText();
    // Without digits after the point the number is an Integer, so both "12" and "12." give 12.
    // Otherwise the parts are joined again, as "3" and "14" to "3.14", and converted to a Real.
    if (fraction.empty()) {
        integer_.SetNumberText(integerPart);
        integer_.SetValue(StrToInt(integerPart));
        return &integer_;
    }
    const std::string text = integerPart + "." + fraction;
    real_.SetNumberText(text);
    real_.SetValue(OCLTextToReal(text));
    return &real_;
}

TQ4X_OCLToken* TQ4X_OCLTokenizer::Comment() {
    // Both dashes are already consumed, so restarting the token here keeps them out of the
    // comment's text.
    BeginToken();
    const bool atLineFeed = SkipUntil(u'\n');
    // The text is taken while the position is still on the line feed, which therefore stays out of
    // it. The line feed is then consumed, and the flag is what tells the caller it was there; a
    // comment that ends with the source has the flag false.
    comment_.SetValueText(TokenText());
    comment_.SetEndedAtLineFeed(atLineFeed);
    if (atLineFeed) Advance();
    return &comment_;
}

// Takes everything up to the next quote as it stands, line feeds included; no escape is
// recognized. An empty literal gives an empty text.
TQ4X_OCLToken* TQ4X_OCLTokenizer::String(std::int32_t quoteOffset) {
    BeginToken();
    if (!SkipUntil(u'\'')) {
        // The error covers the source from the opening quote to its end.
        FireErrorMessage("Unexpected end of ocl expression(s) while parsing literal string value. Missing ''?",
                         quoteOffset, CurrentOffset() - quoteOffset);
    }
    string_.SetValueText(TokenText());
    // Passes the closing quote after the text was taken; left in place, it would open a new string
    // on the next call.
    Advance();
    return &string_;
}

TQ4X_OCLToken* TQ4X_OCLTokenizer::Whitespace() {
    while (!AtEnd() && IsOCLWhiteSpace(CurrentCodePoint())) AdvanceCodePoint();
    whitespace_.SetValueText(TokenText());
    return &whitespace_;
}

}  // namespace vessaro
