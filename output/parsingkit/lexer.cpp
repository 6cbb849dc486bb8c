/*
 * Drives a concrete lexer over a padded copy of the text and fills the task's lexeme list. LexText
 * passes each character to HandleChar, which may read further with the operations here and closes
 * a lexeme with AddLexeme. Position and mark are shared by them all: what lies between the two is
 * the lexeme being built. UpdateLexemesShortCut must have run before LexText, which asserts the
 * list.
 */
#include "output/parsingkit/lexer.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "output/parsingkit/lexeme_list.h"
#include "output/parsingkit/parsing_task.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSParsingLexer";

}  // namespace

void TqsLexer::UpdateLexemesShortCut() {
    QS_ASSERT(task_, kUnit);
    lexemes_ = task_->Lexemes();
}

void TqsLexer::LexText(const std::string& text) {
    QS_ASSERT(task_, kUnit);
    QS_ASSERT(lexemes_, kUnit);
    buffer_ = text;
    buffer_.append(kPadding, '\0');
    size_ = static_cast<std::int32_t>(text.size());
    // A task without source text gets the padded buffer, trailing #0 characters included; a text
    // already set there is kept.
    if (task_->GetSourceText().empty()) task_->SetSourceText(buffer_);
    task_->BeforeLexing();
    BeforeLexing();
    mark_ = 1;
    position_ = 1;
    BeforeMainLoop();
    for (;;) {
        const char c = CurrentChar();
        // The end is judged by position, not by #0, so a #0 inside the text still reaches
        // HandleChar.
        if (position_ > size_) break;
        ++position_;
        HandleChar(c);
    }
    AfterMainLoop();
    // A sealed list refuses further lexemes, so it has to be cleared before another text is lexed
    // into it.
    if (auto* list = dynamic_cast<TqsLexemes*>(lexemes_)) list->Seal();
}

char TqsLexer::CharAt(std::int64_t position) const {
    if (position < 1 || position > static_cast<std::int64_t>(buffer_.size())) return '\0';
    return buffer_[static_cast<std::size_t>(position - 1)];
}

void TqsLexer::AddLexeme(std::unique_ptr<TqsLexeme> lexeme) {
    QS_ASSERT(lexemes_, kUnit);
    lexeme->SetStartOffset(mark_);
    lexemes_->Add(std::move(lexeme));
    // The next lexeme starts where this one ended: for "ab+", adding "ab" at position 3 stores
    // offset 1 and moves the mark to 3.
    mark_ = position_;
}

bool TqsLexer::Advance(int count) {
    // Landing just past the last character counts as passing the end: with size 10 and position 8,
    // a count of 2 gives 10 and true, 3 gives 11 and false.
    if (static_cast<std::int64_t>(position_) + count > size_) {
        position_ = size_ + 1;
        return false;
    }
    position_ += count;
    return true;
}

char TqsLexer::NextChar() {
    ++position_;
    return CurrentChar();
}

void TqsLexer::StepBack(int count) {
    // Position 1 is the lowest allowed: from 3, stepping back 2 works and 3 raises with the
    // position unchanged.
    if (position_ - count <= 0) RaisePreconditionViolated("TqsLexer.StepBack", "Stepback to Position <=0");
    position_ -= count;
}

// No length check is needed near the end, since CharAt answers #0 outside the buffer.
bool TqsLexer::MatchAt(const std::string& text) const {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (CharAt(position_ + static_cast<std::int64_t>(i)) != text[i]) return false;
    return true;
}

bool TqsLexer::MatchAtCI(const std::string& text) const {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (AnsiUpperChar(CharAt(position_ + static_cast<std::int64_t>(i))) != AnsiUpperChar(text[i])) return false;
    return true;
}

bool TqsLexer::SkipIfMatchCI(const std::string& text) {
    if (!MatchAtCI(text)) return false;
    Advance(static_cast<int>(text.size()));
    return true;
}

bool TqsLexer::ExpectCI(const std::string& text) {
    const std::int32_t start = position_;
    if (SkipIfMatchCI(text)) return true;
    // A failed match has not moved the position, so the caller goes on at the same character after
    // the message.
    task_->AddMessageAtChars(start, start, "'" + text + "' expected.");
    return false;
}

bool TqsLexer::ExpectChar(char c) {
    if (CurrentChar() == c) {
        Advance(1);
        return true;
    }
    task_->AddMessageAtChars(position_, position_, "'" + std::string(1, c) + "' expected.");
    return false;
}

// The bound on the position matters for a set holding #0: CurrentChar keeps giving #0 past the
// buffer, so the set alone would not end the loop.
std::string TqsLexer::ReadWhileInSet(const TCharSet& set) {
    std::string result;
    while (position_ <= size_ + kPadding && set.Contains(CurrentChar())) result += buffer_[position_++ - 1];
    return result;
}

std::string TqsLexer::ReadUntilInSet(const TCharSet& set) {
    std::string result;
    for (char c = CurrentChar(); c != '\0' && !set.Contains(c); c = CurrentChar()) {
        result += c;
        ++position_;
    }
    return result;
}

// The opening quote must already be passed. Reading it''s' with a single quote gives it's and
// stops after the last quote; without a closing quote, reading runs to the next #0.
std::string TqsLexer::ReadQuoted(char quote) {
    std::string result;
    for (char c = CurrentChar(); c != '\0'; c = CurrentChar()) {
        ++position_;
        if (c == quote) {
            if (CurrentChar() != quote) break;
            ++position_;
        }
        result += c;
    }
    return result;
}

std::string TqsLexer::ReadQuotedOnLine(char quote, bool& pastLine) {
    const std::int32_t start = position_;
    std::string result = ReadQuoted(quote);
    const std::size_t lineBreak = result.find_first_of("\r\n");
    pastLine = lineBreak != std::string::npos;
    if (pastLine) {
        // The caller has to skip the text itself, and the result's length may not tell how far, as
        // doubled quotes were reduced to one.
        position_ = start;
        result.resize(lineBreak);
    }
    return result;
}

std::int32_t TqsLexer::Find(const std::string& text, bool ignoreCase) const {
    if (text.empty()) return position_;
    // The last start tried still fits the whole text before the padding: 3 characters in a size of
    // 10 are tried up to position 8.
    for (std::int32_t p = position_; p + static_cast<std::int64_t>(text.size()) - 1 <= size_; ++p) {
        bool match = true;
        for (std::size_t i = 0; i < text.size() && match; ++i) {
            const char c = buffer_[static_cast<std::size_t>(p - 1) + i];
            match = ignoreCase ? AnsiUpperChar(c) == AnsiUpperChar(text[i]) : c == text[i];
        }
        if (match) return p;
    }
    return 0;
}

bool TqsLexer::SkipPast(const std::string& text) {
    const std::int32_t found = Find(text, false);
    const std::int32_t end = found > 0 ? found : size_ + 1;
    const bool readSome = end > position_;
    if (readSome) {
        position_ = end;
        Advance(static_cast<int>(text.size()));
    }
    // The answer tells whether a character other than #0 follows, so a text found at the very end
    // gives false.
    return CurrentChar() != '\0';
}

// Unlike SkipPast, the answer tells whether the text was found, even when it ends the source.
bool TqsLexer::SkipPastCI(const std::string& text) {
    const std::int32_t found = Find(text, true);
    if (found == 0) {
        if (position_ <= size_) position_ = size_ + 1;
        return false;
    }
    position_ = found;
    Advance(static_cast<int>(text.size()));
    return true;
}

}  // namespace vessaro
