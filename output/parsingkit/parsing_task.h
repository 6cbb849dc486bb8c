#pragma once
// A parsing task: owns the lexeme list, lexer, parser, message holder and
// message viewer of one small language, runs lexer and parser over a file or
// a text, and offers lexers and parsers the operations that add messages.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/object.h"
#include "output/parsingkit/parsing_messages.h"

namespace vessaro {

class TqsAbstractLexemes;
class TqsAbstractLexer;
class TqsAbstractParser;
class TqsAbstractMessageHolder;
class TqsAbstractMessageViewer;
class TqsLexeme;
class IqsSimpleMessageViewerRunner;

class TqsAbstractParsingTask : public TObject {};

class TqsParsingTask : public TqsAbstractParsingTask {
public:
    TqsParsingTask();
    ~TqsParsingTask() override;

    virtual std::unique_ptr<TqsAbstractMessageViewer> CreateMessageViewer();
    // Resets every part there is and forgets the source text and that it
    // came from a file.
    virtual void Reset();
    virtual void Prepare();
    virtual void CreateParts();
    virtual void PrepareRun() {}
    virtual std::string GetSourceText() const { return sourceText_; }
    virtual void LexemesChanged() {}
    virtual std::unique_ptr<TqsAbstractLexer> CreateLexer();
    virtual std::unique_ptr<TqsAbstractLexemes> CreateLexemes();
    virtual std::unique_ptr<TqsAbstractParser> CreateParser() { return nullptr; }
    virtual std::unique_ptr<TqsAbstractMessageHolder> CreateMessageHolder();
    virtual void BeforeLexing() {}
    // Lexes and parses; a syntax error raised by the parser only ends the
    // parse. Returns the number of messages.
    virtual int ParseFile(const std::string& fileName);
    virtual int ParseText(const std::string& text);
    // Parses text read from fileName as ParseFile parses the file.
    int ParseFileText(const std::string& fileName, const std::string& text);
    virtual void RunParser();
    virtual int LexFile(const std::string& fileName);
    virtual int LexText(const std::string& text);
    virtual int ShowErrors(const std::string& caption);
    virtual int ShowMessages(ParsingMessageKinds kinds, const std::string& caption);
    virtual std::string ClassName() const { return "TqsParsingTask"; }

    // Messages at character offsets (1-based), all of kind 0.
    void AddMessageAtChars(std::int32_t startOffset, std::int32_t endOffset, const std::string& text);
    [[noreturn]] void AddErrorAtChars(std::int32_t startOffset, std::int32_t endOffset, const std::string& text);
    // From the start of lexeme index over length characters.
    [[noreturn]] void AddErrorAtLexeme(int index, int length, const std::string& text);
    void AddWarningAtLexeme(int index, int length, const std::string& text);
    // From the start of lexeme first up to the start of the lexeme after last.
    void AddMessageForLexemes(int first, int last, const std::string& text);
    [[noreturn]] void AddErrorForLexemes(int first, int last, const std::string& text);

    // The messages of those kinds by start offset, with lines and columns in
    // the source text.
    std::vector<TqsParsingMessageWithLineInfo> MessagesWithLineInfo(ParsingMessageKinds kinds) const;
    // The file parsed, or a name for a text that did not come from a file.
    std::string SourceName() const;

    const std::string& Caption() const { return caption_; }
    TqsAbstractLexemes* Lexemes() const { return lexemes_.get(); }
    TqsAbstractLexer* Lexer() const { return lexer_.get(); }
    TqsAbstractParser* Parser() const { return parser_.get(); }
    TqsAbstractMessageHolder* MessageHolder() const { return messageHolder_.get(); }
    TqsAbstractMessageViewer* MessageViewer() const { return messageViewer_.get(); }
    bool IsFromFile() const { return fromFile_; }
    void SetFromFile(bool fromFile) { fromFile_ = fromFile; }
    const std::string& FileName() const { return fileName_; }
    void SetSourceText(const std::string& text) { sourceText_ = text; }
    bool IsFirstRun() const { return firstRun_; }
    bool UsesWaitCursor() const { return waitCursor_; }
    void SetUsesWaitCursor(bool use) { waitCursor_ = use; }
    // Who shows the messages of this task's viewer; without one, the
    // process-wide runner.
    void SetViewerRunner(std::shared_ptr<IqsSimpleMessageViewerRunner> runner) { viewerRunner_ = std::move(runner); }
    const std::shared_ptr<IqsSimpleMessageViewerRunner>& ViewerRunner() const { return viewerRunner_; }

protected:
    std::string caption_;

private:
    template <class Parse>
    int Run(Parse parse);
    TqsLexeme* LexemeAt(int index) const;

    std::unique_ptr<TqsAbstractLexemes> lexemes_;
    std::unique_ptr<TqsAbstractLexer> lexer_;
    std::unique_ptr<TqsAbstractParser> parser_;
    std::unique_ptr<TqsAbstractMessageHolder> messageHolder_;
    std::unique_ptr<TqsAbstractMessageViewer> messageViewer_;
    bool fromFile_ = false;
    std::string fileName_;
    std::string sourceText_;
    bool firstRun_ = true;
    bool waitCursor_ = true;
    std::shared_ptr<IqsSimpleMessageViewerRunner> viewerRunner_;
};

}  // namespace vessaro
