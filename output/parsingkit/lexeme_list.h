#pragma once
// The lexeme list of a parsing task. It owns its lexemes; sealing appends 20
// references to the shared end marker, which are never counted nor freed, so
// a parser may look a few lexemes past the last one.

#include <memory>
#include <vector>

#include "output/parsingkit/lexemes.h"
#include "output/parsingkit/parsing_parts.h"

namespace vessaro {

class TqsAbstractLexemes : public TqsParsingTask_PartObject0 {
public:
    virtual int Count() const = 0;
    // The lexeme at the index: counted lexemes, then the end markers of a
    // sealed list; any other index raises EListError.
    virtual TqsLexeme* Get(int index) const = 0;
    virtual void Add(std::unique_ptr<TqsLexeme> lexeme) = 0;

    TqsParsingTask* Task() const { return task_; }
    void SetTask(TqsParsingTask* task) { task_ = task; }
    std::string ClassName() const override { return "TqsAbstractLexemes"; }

private:
    TqsParsingTask* task_ = nullptr;
};

class TqsLexemes : public TqsAbstractLexemes {
public:
    static constexpr int kEndMarkerCount = 20;

    int Count() const override { return static_cast<int>(lexemes_.size()); }
    TqsLexeme* Get(int index) const override;
    // Grows the capacity by the larger of the count and 2048 when full.
    void Add(std::unique_ptr<TqsLexeme> lexeme) override;
    void Seal() { sealed_ = true; }
    bool IsSealed() const { return sealed_; }
    // Frees the lexemes and unseals the list.
    void Clear();
    void Reset() override { Clear(); }
    std::string ClassName() const override { return "TqsLexemes"; }

private:
    std::vector<std::unique_ptr<TqsLexeme>> lexemes_;
    bool sealed_ = false;
};

}  // namespace vessaro
