#pragma once
// The bases of the parts a parsing task owns: every part knows its task and
// is prepared before each run; lexer, parser, message holder and message
// viewer each add the operations the task calls on them.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "output/parsingkit/parsing_messages.h"

namespace vessaro {

class TqsParsingTask;

class TqsParsingTask_PartObject0 : public TObject {
public:
    virtual void Reset() {}
    // The class name that messages about unfinished classes carry.
    virtual std::string ClassName() const { return "TqsParsingTask_PartObject0"; }
};

class TqsParsingTask_PartObject : public TqsParsingTask_PartObject0 {
public:
    virtual void SetTask(TqsParsingTask* task) { task_ = task; }
    // PrepareFirstRun on the task's first run, then PrepareRun.
    virtual void Prepare();
    virtual void PrepareFirstRun() {}
    virtual void PrepareRun() {}
    // Takes the task's current lexeme list into the part.
    virtual void UpdateLexemesShortCut();

    TqsParsingTask* Task() const { return task_; }
    std::string ClassName() const override { return "TqsParsingTask_PartObject"; }

protected:
    TqsParsingTask* task_ = nullptr;
};

class TqsAbstractLexer : public TqsParsingTask_PartObject {
public:
    // Reads the whole file (lines joined by CR LF) and lexes its text.
    virtual void LexFile(const std::string& fileName);
    virtual void LexText(const std::string&) {}
    virtual void BeforeLexing() {}
    virtual void AfterLexing() {}
    std::string ClassName() const override { return "TqsAbstractLexer"; }
};

class TqsAbstractParser : public TqsParsingTask_PartObject {
public:
    virtual void BeforeParse() {}
    virtual void AfterParse() {}
    virtual void Parse() {}
    std::string ClassName() const override { return "TqsAbstractParser"; }
};

class TqsAbstractMessageHolder : public TqsParsingTask_PartObject {
public:
    virtual void Add(std::uint8_t kind, std::int32_t startOffset, std::int32_t endOffset, const std::string& text);
    virtual int GetMessageCount(std::uint8_t kind) const;
    // The sum over the three kinds.
    int TotalCount() const;
    // Copies of the stored messages of those kinds, by start offset.
    virtual std::vector<TqsParsingMessage> GetSortedMessages(ParsingMessageKinds kinds) const;
    void UpdateLexemesShortCut() override {}
    std::string ClassName() const override { return "TqsAbstractMessageHolder"; }
};

class TqsAbstractMessageViewer : public TqsParsingTask_PartObject {
public:
    // 0 when the holder has no message; else ShowMessages of every kind.
    virtual int ShowErrors(const std::string& caption);
    // Shows the messages of those kinds; returns the holder's error count.
    virtual int ShowMessages(ParsingMessageKinds kinds, const std::string& caption);
    void UpdateLexemesShortCut() override {}
    std::string ClassName() const override { return "TqsAbstractMessageViewer"; }
};

}  // namespace vessaro
