#pragma once
// The base of hand-written lexers: a 1-based position over the text padded
// with 20 #0 characters, a mark where the lexeme being built starts, and the
// reading and matching operations concrete lexers are written with. The main
// loop hands every character to HandleChar.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/char_set.h"
#include "output/parsingkit/parsing_parts.h"

namespace vessaro {

class TqsAbstractLexemes;
class TqsLexeme;

class TqsLexer : public TqsAbstractLexer {
public:
    static constexpr int kPadding = 20;

    void LexText(const std::string& text) override;
    void UpdateLexemesShortCut() override;
    std::string ClassName() const override { return "TqsLexer"; }

    // Called with the character just passed: the position is one beyond it.
    virtual void HandleChar(char c) = 0;
    virtual void AfterMainLoop() {}
    virtual void BeforeMainLoop() {}

    // The lexeme starts at the mark; the mark moves to the position.
    void AddLexeme(std::unique_ptr<TqsLexeme> lexeme);
    void SetMark() { mark_ = position_; }
    char CurrentChar() const { return CharAt(position_); }
    char PeekChar(int offset) const { return CharAt(position_ + offset); }
    // False, with the position just past the end, when that is passed.
    bool Advance(int count);
    char NextChar();
    void StepBack(int count);
    bool MatchAt(const std::string& text) const;
    bool MatchAtCI(const std::string& text) const;
    bool SkipIfMatchCI(const std::string& text);
    // Adds "'<text>' expected." at the position when the text is not there.
    bool ExpectCI(const std::string& text);
    bool ExpectChar(char c);
    std::string ReadWhileInSet(const TCharSet& set);
    std::string ReadUntilInSet(const TCharSet& set);
    // Up to the closing quote; a doubled quote stands for one.
    std::string ReadQuoted(char quote);
    // As ReadQuoted; a text that runs past its line is cut before the line
    // break, the position goes back to where reading began and pastLine is set.
    std::string ReadQuotedOnLine(char quote, bool& pastLine);
    bool SkipPast(const std::string& text);
    bool SkipPastCI(const std::string& text);

    std::int32_t Position() const { return position_; }
    std::int32_t Mark() const { return mark_; }
    std::int32_t Size() const { return size_; }

protected:
    TqsAbstractLexemes* lexemes_ = nullptr;

private:
    char CharAt(std::int64_t position) const;
    // Position of the next occurrence at or after the position, or 0.
    std::int32_t Find(const std::string& text, bool ignoreCase) const;

    std::string buffer_;
    std::int32_t size_ = 0;
    std::int32_t position_ = 1;
    std::int32_t mark_ = 1;
};

}  // namespace vessaro
