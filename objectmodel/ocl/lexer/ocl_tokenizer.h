#pragma once
// The OCL tokenizer: turns an expression string, or a UTF-16 file with a
// byte-order mark, into tokens. It owns one token object of each class and
// refills it on every NextToken, so a token stays valid only until the next
// call.

#include <cstdint>
#include <string>

#include "objectmodel/ocl/lexer/basic_widechar_lexer.h"
#include "objectmodel/ocl/lexer/ocl_tokens.h"

namespace vessaro {

class IQ4X_OCLTokenizer : public virtual IInterface {
public:
    // The next token, nil at the end of the text.
    virtual TQ4X_OCLToken* NextToken() = 0;
    // A UTF-16 file with either byte-order mark (a big-endian one is read
    // swapped); the text after the mark is tokenized.
    virtual void LoadFromFile(const std::string& fileName) = 0;
    // Our 8-bit text (UTF-8, Windows-1252 where not valid); the tokenizer
    // keeps its own copy. An empty text is refused.
    virtual void SetText(const std::string& text) = 0;
};

class TQ4X_OCLTokenizer final : public TqsBasicWidecharLexer, public virtual IQ4X_OCLTokenizer {
public:
    TQ4X_OCLTokenizer() = default;
    TQ4X_OCLTokenizer(const TQ4X_OCLTokenizer&) = delete;
    TQ4X_OCLTokenizer& operator=(const TQ4X_OCLTokenizer&) = delete;

    TQ4X_OCLToken* NextToken() override;
    void LoadFromFile(const std::string& fileName) override;
    void SetText(const std::string& text) override;

    // A lexical error: raises EQ4XSyntaxProblem with "Syntax error in OCL
    // expression: " + text at the offset and length given.
    [[noreturn]] void FireErrorMessage(const std::string& text, std::int32_t offset, std::int32_t length);

private:
    void Restart();
    TQ4X_OCLToken* Symbol(std::uint8_t kind);
    TQ4X_OCLToken* Word();
    TQ4X_OCLToken* Number();
    TQ4X_OCLToken* Comment();
    TQ4X_OCLToken* String(std::int32_t quoteOffset);
    TQ4X_OCLToken* Whitespace();

    std::u16string text_;
    TQ4X_KeywordToken keyword_;
    TQ4X_IdentifierToken identifier_;
    TQ4X_CommentToken comment_;
    TQ4X_IntegerToken integer_;
    TQ4X_RealNumberToken real_;
    TQ4X_StringToken string_;
    TQ4X_CollectionKindToken collectionKind_;
    TQ4X_SpecialSymbolToken symbol_;
    TQ4X_WhitespaceToken whitespace_;
};

}  // namespace vessaro
