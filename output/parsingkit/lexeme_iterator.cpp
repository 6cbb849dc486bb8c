/*
 * Walks a parser over the task's lexemes by moving one index, which the parser base also uses to
 * place its messages. UpdateLexemesShortCut has to run with a task set before Current or AtEnd, as
 * both assert the list pointer it fills.
 */
#include "output/parsingkit/lexeme_iterator.h"

#include "foundation/base/errors.h"
#include "output/parsingkit/lexeme_list.h"
#include "output/parsingkit/parsing_task.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSParser";

}  // namespace

void TqsLexemeIterator::UpdateLexemesShortCut() {
    QS_ASSERT(task_, kUnit);
    lexemes_ = task_->Lexemes();
}

TqsLexeme* TqsLexemeIterator::Current() const {
    QS_ASSERT(lexemes_, kUnit);
    return index_ < 0 ? EndOfLexemesMarker() : lexemes_->Get(index_);
}

bool TqsLexemeIterator::AtEnd() const {
    QS_ASSERT(lexemes_, kUnit);
    return index_ >= lexemes_->Count();
}

bool TqsLexemeIterator::AtEndMarker() const { return Current() == EndOfLexemesMarker(); }

// The lexeme reached, not the one left, uses up the count: from 0 over significant, insignificant,
// significant, Next(1) hands the middle one to the handler and ends at 2.
void TqsLexemeIterator::Next(int count) {
    while (count > 0 && !AtEnd()) {
        if (!Current()->IsSignificant()) HandleInsignificantLexeme(Current());
        ++index_;
        if (!AtEnd() && Current()->IsSignificant()) --count;
    }
}

void TqsLexemeIterator::Back(int count) {
    // From index 0 the first step gives -1, where Current is the end marker; that counts as
    // significant, so it uses up one.
    while (count > 0) {
        --index_;
        if (Current()->IsSignificant()) --count;
        if (index_ == 0) break;
    }
}

std::string TqsLexemeIterator::CurrentWrittenText() const { return Current()->GetWrittenText(); }

void TqsParser::Error(const std::string& text) {
    QS_ASSERT(task_, kUnit);
    task_->AddErrorAtLexeme(Index(), static_cast<int>(CurrentWrittenText().size()), text);
}

void TqsParser::Warning(const std::string& text) {
    QS_ASSERT(task_, kUnit);
    task_->AddWarningAtLexeme(Index(), static_cast<int>(CurrentWrittenText().size()), text);
}

}  // namespace vessaro
