#pragma once
// The lexemes of the parsing kit: pieces of a lexed text that remember the
// 1-based character position they start at, and the shared end marker that
// sealed lexeme lists hold past their last real lexeme.

#include <cstdint>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class TqsAbstractLexeme : public TObject {
public:
    // The lexeme as it was written in the text.
    virtual std::string GetWrittenText() const { return GetText(); }
    virtual std::string GetText() const { return {}; }
    virtual void SetText(const std::string&) {}
};

class TqsLexeme : public TqsAbstractLexeme {
public:
    std::int32_t StartOffset() const { return startOffset_; }
    void SetStartOffset(std::int32_t offset) { startOffset_ = offset; }
    virtual bool IsSignificant() const { return true; }

private:
    std::int32_t startOffset_ = 0;
};

class TqsSimpleLexeme : public TqsLexeme {
public:
    TqsSimpleLexeme() = default;
    explicit TqsSimpleLexeme(std::string text) : text_(std::move(text)) {}
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

class TqsDummyLexeme_EndOfLexemesMarker : public TqsLexeme {
public:
    std::string GetText() const override;
};

// The one end marker of the program; lists refer to it without owning it.
TqsLexeme* EndOfLexemesMarker();

}  // namespace vessaro
