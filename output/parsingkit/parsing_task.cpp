/*
 * Runs a lexer and then a parser over a file or a text and returns how many messages the holder
 * has afterwards. The first run creates the parts and links them to the task and the lexeme list;
 * later runs use the same parts and repeat only the per-run preparation. Lexer and parser report
 * problems through the Add functions, which store a message in the holder, and the AddError ones
 * also throw to end the work. Run swallows such an error from the parser but lets one from the
 * lexer through to the caller.
 */
#include "output/parsingkit/parsing_task.h"

#include "foundation/base/errors.h"
#include "foundation/host/wait_cursor.h"
#include "output/parsingkit/lexeme_list.h"
#include "output/parsingkit/message_holder.h"
#include "output/parsingkit/parsing_errors.h"
#include "output/parsingkit/simple_message_viewer.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSParsing";

// Starts the wait cursor when asked and stops it on every way out.
class TOptionalWaitCursor {
public:
    explicit TOptionalWaitCursor(bool use) : use_(use) {
        if (use_) WaitCursor().Start();
    }
    ~TOptionalWaitCursor() {
        if (use_) WaitCursor().Stop();
    }
    // A copy would stop the cursor a second time for a single start.
    TOptionalWaitCursor(const TOptionalWaitCursor&) = delete;
    TOptionalWaitCursor& operator=(const TOptionalWaitCursor&) = delete;

private:
    // Fixed at construction, so Stop matches Start even if the task's setting changes during the
    // run.
    bool use_;
};

}  // namespace

// Constructor and destructor are defined here because the header only forward declares the part
// types, and unique_ptr needs the complete types to delete them.
TqsParsingTask::TqsParsingTask() = default;

// The lexer and parser go last, when the holder, viewer and lexeme list are already gone, so their
// destructors must not use those.
TqsParsingTask::~TqsParsingTask() {
    messageHolder_.reset();
    messageViewer_.reset();
    lexemes_.reset();
    lexer_.reset();
    parser_.reset();
}

std::unique_ptr<TqsAbstractMessageViewer> TqsParsingTask::CreateMessageViewer() {
    return std::make_unique<TqsSimpleMessageViewer>();
}

// The parts themselves, fileName_ and firstRun_ survive. A retry in the message window therefore
// still knows the file to save to and does not build the parts again.
void TqsParsingTask::Reset() {
    if (lexemes_) lexemes_->Reset();
    if (messageHolder_) messageHolder_->Reset();
    if (parser_) parser_->Reset();
    if (lexer_) lexer_->Reset();
    if (messageViewer_) messageViewer_->Reset();
    fromFile_ = false;
    sourceText_.clear();
}

void TqsParsingTask::Prepare() {
    if (firstRun_) {
        CreateParts();
        if (!lexemes_) {
            lexemes_ = CreateLexemes();
            QS_ASSERT(lexemes_, kUnit);
            lexemes_->SetTask(this);
        }
        LexemesChanged();
        // The base version raises, so a concrete lexer or parser must override it to get through
        // the first run.
        if (parser_) parser_->UpdateLexemesShortCut();
        if (lexer_) lexer_->UpdateLexemesShortCut();
        // The first-run hooks come after the short cuts are set, so they can already use the
        // lexeme list.
        if (lexer_) lexer_->PrepareFirstRun();
        if (parser_) parser_->PrepareFirstRun();
    }
    // Repeated for each run, with the task's own hook ahead of those of the lexer and parser.
    PrepareRun();
    if (lexer_) lexer_->PrepareRun();
    if (parser_) parser_->PrepareRun();
}

void TqsParsingTask::CreateParts() {
    // An existing part is kept, so a second call creates only what is still absent. A factory may
    // return null, as CreateParser does by default.
    if (!lexer_) {
        lexer_ = CreateLexer();
        if (lexer_) lexer_->SetTask(this);
    }
    if (!parser_) {
        parser_ = CreateParser();
        if (parser_) parser_->SetTask(this);
    }
    if (!messageHolder_) {
        messageHolder_ = CreateMessageHolder();
        if (messageHolder_) messageHolder_->SetTask(this);
    }
    if (!messageViewer_) {
        messageViewer_ = CreateMessageViewer();
        if (messageViewer_) messageViewer_->SetTask(this);
    }
}

// There is no default lexer; a concrete task has to override this.
std::unique_ptr<TqsAbstractLexer> TqsParsingTask::CreateLexer() {
    RaiseClassNotComplete("TqsParsingTask", "CreateLexer");
}

std::unique_ptr<TqsAbstractLexemes> TqsParsingTask::CreateLexemes() { return std::make_unique<TqsLexemes>(); }

std::unique_ptr<TqsAbstractMessageHolder> TqsParsingTask::CreateMessageHolder() {
    return std::make_unique<TqsMessageHolder>();
}

template <class Parse>
int TqsParsingTask::Run(Parse parse) {
    // Clears firstRun_ on every way out, exceptions included. The flag stays true through the
    // whole first run, so code called while lexing or parsing still sees it set.
    struct FirstRunEnds {
        bool& flag;
        ~FirstRunEnds() { flag = false; }
    } firstRunEnds{firstRun_};
    TOptionalWaitCursor hourglass(waitCursor_);
    Prepare();
    // Stands outside the try block: an error thrown while lexing reaches the caller and the parser
    // does not run.
    parse();
    try {
        RunParser();
    } catch (const EL1Parsing_Error&) {
        // The reason is in the holder already.
    }
    // Run itself does not empty the holder, so a caller that parses again resets the task first,
    // as the window's Retry does.
    return messageHolder_ ? messageHolder_->TotalCount() : 0;
}

int TqsParsingTask::ParseFile(const std::string& fileName) {
    fileName_ = fileName;
    fromFile_ = true;
    return Run([&] { LexFile(fileName); });
}

int TqsParsingTask::ParseFileText(const std::string& fileName, const std::string& text) {
    fileName_ = fileName;
    fromFile_ = true;
    return Run([&] { LexText(text); });
}

// Leaves fromFile_ and fileName_ as they are, unlike the two file variants.
int TqsParsingTask::ParseText(const std::string& text) {
    sourceText_ = text;
    return Run([&] { LexText(text); });
}

void TqsParsingTask::RunParser() {
    if (!parser_) return;
    parser_->BeforeParse();
    parser_->Parse();
    // Skipped when Parse throws, so work that must always happen cannot wait for AfterParse.
    parser_->AfterParse();
}

int TqsParsingTask::LexFile(const std::string& fileName) {
    QS_ASSERT(lexer_, kUnit);
    lexer_->LexFile(fileName);
    lexer_->AfterLexing();
    return messageHolder_ ? messageHolder_->TotalCount() : 0;
}

int TqsParsingTask::LexText(const std::string& text) {
    QS_ASSERT(lexer_, kUnit);
    lexer_->LexText(text);
    lexer_->AfterLexing();
    return messageHolder_ ? messageHolder_->TotalCount() : 0;
}

int TqsParsingTask::ShowErrors(const std::string& caption) {
    if (!messageHolder_) return 0;
    QS_ASSERT(messageViewer_, kUnit);
    return messageViewer_->ShowErrors(caption);
}

int TqsParsingTask::ShowMessages(ParsingMessageKinds kinds, const std::string& caption) {
    if (!messageHolder_) return 0;
    QS_ASSERT(messageViewer_, kUnit);
    return messageViewer_->ShowMessages(kinds, caption);
}

// --- messages ---

TqsLexeme* TqsParsingTask::LexemeAt(int index) const {
    QS_ASSERT(lexemes_, kUnit);
    return index < 0 ? EndOfLexemesMarker() : lexemes_->Get(index);
}

void TqsParsingTask::AddMessageAtChars(std::int32_t startOffset, std::int32_t endOffset, const std::string& text) {
    QS_ASSERT(messageHolder_, kUnit);
    messageHolder_->Add(kParsingMessageError, startOffset, endOffset, text);
}

// The message is stored before the throw because Run drops the parser's exception and reports only
// what the holder has.
void TqsParsingTask::AddErrorAtChars(std::int32_t startOffset, std::int32_t endOffset, const std::string& text) {
    AddMessageAtChars(startOffset, endOffset, text);
    throw EL1Parsing_SyntaxError(text);
}

// Stores the message with the error kind, too; the difference from AddErrorAtLexeme is that it
// returns instead of throwing.
void TqsParsingTask::AddWarningAtLexeme(int index, int length, const std::string& text) {
    const TqsLexeme* lexeme = LexemeAt(index);
    if (lexeme == EndOfLexemesMarker()) {
        // Past the last lexeme: the message stands at the end of the text.
        std::int32_t end = 1;
        const int count = lexemes_ ? lexemes_->Count() : 0;
        if (count > 0) {
            const TqsLexeme* last = lexemes_->Get(count - 1);
            // One past the last lexeme: a start of 10 and 3 written characters give 13.
            end = last->StartOffset() + static_cast<std::int32_t>(last->GetWrittenText().size());
        }
        const auto textLength = static_cast<std::int32_t>(GetSourceText().size());
        // Keeps the offset within the text: with 12 characters, 13 becomes 12. An empty source
        // text sets no limit.
        if (textLength > 0 && end > textLength) end = textLength;
        AddMessageAtChars(end, end, text);
        return;
    }
    const std::int32_t start = lexeme->StartOffset();
    // The end offset is inclusive: start 5 and length 3 cover 5 to 7.
    AddMessageAtChars(start, start + length - 1, text);
}

void TqsParsingTask::AddErrorAtLexeme(int index, int length, const std::string& text) {
    AddWarningAtLexeme(index, length, text);
    throw EL1Parsing_SyntaxError(text);
}

void TqsParsingTask::AddMessageForLexemes(int first, int last, const std::string& text) {
    const std::int32_t start = LexemeAt(first)->StartOffset();
    const int count = lexemes_->Count();
    if (last + 1 < count) {
        // Ends just before the next lexeme, so whatever stands between the two is covered: if the
        // next one starts at 20, the end is 19.
        AddMessageAtChars(start, LexemeAt(last + 1)->StartOffset() - 1, text);
    } else if (last == count - 1) {
        const TqsLexeme* lexeme = LexemeAt(last);
        AddMessageAtChars(start, lexeme->StartOffset() + static_cast<std::int32_t>(lexeme->GetText().size()), text);
    } else {
        // Reached when last lies beyond the final lexeme, such as 5 in a list of 5; the message
        // then shrinks to the start of first.
        AddMessageAtChars(start, start, "Internal error found when adding the following syntax error: " + text);
    }
}

void TqsParsingTask::AddErrorForLexemes(int first, int last, const std::string& text) {
    AddMessageForLexemes(first, last, text);
    throw EL1Parsing_SyntaxError(text);
}

std::vector<TqsParsingMessageWithLineInfo> TqsParsingTask::MessagesWithLineInfo(ParsingMessageKinds kinds) const {
    if (!messageHolder_) return {};
    return AddLineInfo(messageHolder_->GetSortedMessages(kinds), GetSourceText());
}

std::string TqsParsingTask::SourceName() const { return fileName_.empty() ? "(text)" : fileName_; }

}  // namespace vessaro
