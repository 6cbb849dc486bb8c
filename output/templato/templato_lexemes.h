#pragma once
// The lexemes of Templato template files: template names, literal text, and
// the pieces of the commands written between "[%" and "%]".

#include <cstdint>
#include <string>

#include "output/parsingkit/lexemes.h"

namespace vessaro {

class TqsTemplatoLexeme_Identifier : public TqsSimpleLexeme {
    using TqsSimpleLexeme::TqsSimpleLexeme;
};

// "If", "Else" or "Endif" as the first word of a command.
class TqsTemplatoLexeme_ReservedWord : public TqsLexeme {
public:
    static constexpr std::uint8_t kIf = 0;
    static constexpr std::uint8_t kElse = 1;
    static constexpr std::uint8_t kEndif = 2;

    explicit TqsTemplatoLexeme_ReservedWord(std::uint8_t kind) : kind_(kind) {}
    std::uint8_t Kind() const { return kind_; }
    std::string GetText() const override;

private:
    std::uint8_t kind_;
};

// "[%%name%]": the name; written with its "%".
class TqsTemplatoLexeme_InvokeTemplate : public TqsSimpleLexeme {
public:
    using TqsSimpleLexeme::TqsSimpleLexeme;
    std::string GetWrittenText() const override { return "%" + GetText(); }
};

class TqsTemplatoLexeme_NormalText : public TqsSimpleLexeme {
    using TqsSimpleLexeme::TqsSimpleLexeme;
};

class TqsTemplatoLexeme_QuotedStringOrIdentifier : public TqsSimpleLexeme {
public:
    static constexpr std::uint8_t kNoQuote = 0;
    static constexpr std::uint8_t kSingleQuote = 1;
    static constexpr std::uint8_t kDoubleQuote = 2;

    TqsTemplatoLexeme_QuotedStringOrIdentifier(std::string text, std::uint8_t quoteKind)
        : TqsSimpleLexeme(std::move(text)), quoteKind_(quoteKind) {}
    std::uint8_t QuoteKind() const { return quoteKind_; }
    // The text in its quotes, the quote characters inside doubled again.
    std::string GetWrittenText() const override;

private:
    std::uint8_t quoteKind_;
};

class TqsTemplatoLexeme_TemplateName : public TqsTemplatoLexeme_QuotedStringOrIdentifier {
    using TqsTemplatoLexeme_QuotedStringOrIdentifier::TqsTemplatoLexeme_QuotedStringOrIdentifier;
};

class TqsTemplatoLexeme_CommandStart : public TqsLexeme {
public:
    std::string GetText() const override { return "[%"; }
};

class TqsTemplatoLexeme_CommandEnd : public TqsLexeme {
public:
    std::string GetText() const override { return "%]"; }
};

class TqsTemplatoLexeme_EnumMarker : public TqsLexeme {
public:
    std::string GetText() const override { return ">>"; }
};

class TqsTemplatoLexeme_Dot : public TqsLexeme {
public:
    std::string GetText() const override { return "."; }
};

}  // namespace vessaro
