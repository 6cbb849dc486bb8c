#pragma once
// A tiny language for testing the parsing kit: words of letters, "#" as an
// insignificant lexeme, "?" a message and "!" a syntax error of the lexer;
// the parser raises at the word "bad" and warns at the word "warn".

#include <memory>
#include <string>

#include "output/parsingkit/lexeme_iterator.h"
#include "output/parsingkit/lexemes.h"
#include "output/parsingkit/lexer.h"
#include "output/parsingkit/parsing_task.h"

namespace vessaro::testing_support {

class TCommentLexeme : public TqsSimpleLexeme {
public:
    TCommentLexeme() : TqsSimpleLexeme("#") {}
    bool IsSignificant() const override { return false; }
};

class TWordLexer : public TqsLexer {
public:
    int handled = 0;
    void HandleChar(char c) override {
        ++handled;
        const TCharSet letters = TCharSet::Range('a', 'z');
        if (letters.Contains(c)) {
            StepBack(1);
            SetMark();
            AddLexeme(std::make_unique<TqsSimpleLexeme>(ReadWhileInSet(letters)));
        } else if (c == '#') {
            StepBack(1);
            SetMark();
            Advance(1);
            AddLexeme(std::make_unique<TCommentLexeme>());
        } else if (c == '?') {
            Task()->AddMessageAtChars(Position() - 1, Position() - 1, "question");
        } else if (c == '!') {
            Task()->AddErrorAtChars(Position() - 1, Position() - 1, "bang");
        }
    }
};

class TWordParser : public TqsParser {
public:
    void Parse() override {
        while (!AtEnd()) {
            if (Current()->GetText() == "bad") Error("bad word");
            if (Current()->GetText() == "warn") Warning("warned");
            Next(1);
        }
    }
};

class TWordTask : public TqsParsingTask {
public:
    std::unique_ptr<TqsAbstractLexer> CreateLexer() override { return std::make_unique<TWordLexer>(); }
    std::unique_ptr<TqsAbstractParser> CreateParser() override { return std::make_unique<TWordParser>(); }
};

}  // namespace vessaro::testing_support
