#pragma once
// The lexeme iterator parsers are built on: an index into the task's lexeme
// list that moves over significant lexemes, and the parser base that reports
// errors and warnings at the current lexeme.

#include <string>

#include "output/parsingkit/parsing_parts.h"

namespace vessaro {

class TqsAbstractLexemes;
class TqsLexeme;

class TqsLexemeIterator : public TqsAbstractParser {
public:
    void Reset() override { index_ = 0; }
    void UpdateLexemesShortCut() override;
    std::string ClassName() const override { return "TqsLexemeIterator"; }

    // Called for each insignificant lexeme Next passes.
    virtual void HandleInsignificantLexeme(TqsLexeme*) {}

    // The lexeme at the index; the end marker below index 0 (past the
    // counted lexemes the list holds end markers itself).
    TqsLexeme* Current() const;
    bool AtEnd() const;
    // Moves over count significant lexemes, not beyond the end.
    void Next(int count = 1);
    // Moves back over count significant lexemes, stopping at index 0 (or
    // below it, when it starts there).
    void Back(int count = 1);
    void SetIndex(int index) { index_ = index; }
    int Index() const { return index_; }
    // Moves on until the current lexeme is a T (true) or the end marker (false).
    template <class T>
    bool SkipTo();
    template <class T>
    bool CurrentIs() const {
        return dynamic_cast<const T*>(Current()) != nullptr;
    }
    std::string CurrentWrittenText() const;

protected:
    TqsAbstractLexemes* lexemes_ = nullptr;

private:
    bool AtEndMarker() const;

    int index_ = 0;
};

class TqsParser : public TqsLexemeIterator {
public:
    std::string ClassName() const override { return "TqsParser"; }
    // An error over the current lexeme's written text; raises.
    [[noreturn]] void Error(const std::string& text);
    // The same without raising.
    void Warning(const std::string& text);
};

template <class T>
bool TqsLexemeIterator::SkipTo() {
    for (;;) {
        Next(1);
        if (CurrentIs<T>()) return true;
        if (AtEndMarker()) return false;
    }
}

}  // namespace vessaro
