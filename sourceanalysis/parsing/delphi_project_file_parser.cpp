/*
 * Collects the entries of a project file's uses clause by pulling tokens from a preprocessing
 * lexer and keeping the current one in token_. The free function at the end creates a message list
 * and a parser, links them, runs the parse inside a log task and turns parsing errors and error
 * messages into a false result. Entries are appended to the caller's lists as they are read, so
 * those read before a failure stay there.
 */
#include "sourceanalysis/parsing/delphi_project_file_parser.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/message_places.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "framework/messages/message_viewer_lookup.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1DelphiProjectFileParser";

constexpr const char* kErrorsShownText =
    "Errors encounted during parsing of the project file. Error messages will be displayed, but unfortunately the "
    "New Project Wizard dialog is modal, so you may want to close this dialog, fix the errors, and then retry the "
    "Wizard.";
constexpr const char* kNoViewerText =
    "Errors occurred during parsing of the project file, and unfortunately, no error viewer service is available "
    "in the application (this may be a bug).";

}  // namespace

TqsMiniParser::TqsMiniParser() : lexer_(new TqsPreprocessingDelphiLexer) {}

TqsMiniParser::~TqsMiniParser() {
    if (lexer_) lexer_->Detach();
}

void TqsMiniParser::AddMessage(IntfPtr<IqsProcessingMessage> message) {
    if (message && !message->GetSourceInfo()) {
        Logger().LogDevWarning("No SourceInfo in: TqsMiniParser.BroadcastMessage");
    }
    TqsMessageSource::AddMessage(std::move(message));
}

// Skips white space, comments and compiler directives, so the other methods see significant
// tokens. At the end of the text token_ becomes null, which the loop tests before using it.
void TqsMiniParser::Advance() {
    do {
        token_ = lexer_->NextToken();
    } while (token_ && !token_->IsSignificant());
}

// The kind is checked before the cast, because only a token of that kind may be treated as a
// reserved word and asked for its id.
bool TqsMiniParser::AtReservedWord(std::uint8_t id) const {
    return token_ && token_->GetKind() == dtkReservedWord &&
           static_cast<const TDelphiToken_ReservedWord*>(token_)->Id() == id;
}

bool TqsMiniParser::AtSpecialChar(char c) const {
    return token_ && token_->GetKind() == dtkSpecialChar &&
           static_cast<const TDelphiToken_SpecialSingleChar*>(token_)->Char() == c;
}

void TqsMiniParser::ReadEntry(TStringList* fileNames, TStringList* namesWithoutFile) {
    std::string name;
    if (token_ && (token_->GetKind() == dtkIdentifier || token_->GetKind() == dtkDirective)) {
        name = token_->GetText();
        Advance();
    }
    if (AtReservedWord(rwIn)) {
        Advance();
        if (token_ && token_->GetKind() == dtkQuotedString) {
            fileNames->Add(Unquote(token_->GetText()));
            Advance();
        }
    } else if (namesWithoutFile) {
        namesWithoutFile->Add(name);
    }
}

void TqsMiniParser::Parse(const std::string& fileName, const TStringList* defines, TStringList* fileNames,
                          TStringList* namesWithoutFile) {
    QS_ASSERT(fileNames, kUnit);
    ResetMessages();
    lexer_->SetNextProcessingMessages(GetProcessingMessages());
    lexer_->SetDefines(defines);
    lexer_->SetSourceFile(fileName);
    // This first token may be insignificant; that does no harm, as it cannot match the reserved
    // word and Advance then skips on.
    token_ = lexer_->NextToken();
    while (token_ && !AtReservedWord(rwUses)) Advance();
    if (!token_) return;
    Advance();
    ReadEntry(fileNames, namesWithoutFile);
    // For "uses A in 'a.pas', B;" the comma leads to a second entry: fileNames gets a.pas,
    // namesWithoutFile gets B, and the semicolon ends the loop.
    while (AtSpecialChar(',')) {
        Advance();
        ReadEntry(fileNames, namesWithoutFile);
    }
}

bool ParseDelphiProjectFile(const std::string& fileName, const TStringList* defines, bool showErrors,
                            TStringList* fileNames, TStringList* namesWithoutFile) {
    QS_ASSERT(fileNames, kUnit);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    IntfPtr<TqsMiniParser> parser(new TqsMiniParser);
    parser->SetNextProcessingMessages(messages);

    bool result = true;
    Logger().BeginTask("Parsing Delphi Project File: " + fileName);
    try {
        WaitCursorScope waitCursor;
        parser->Parse(fileName, defines, fileNames, namesWithoutFile);
        Logger().TaskSucceeded();
    } catch (const EQSParsingError& error) {
        result = false;
        Logger().LogUserWarning("Parsing error: " + error.Message());
    } catch (...) {
        // Other exceptions pass on to the caller, but the log task must be closed first, as the
        // EndTask below is not reached then.
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();

    // Errors can arrive as messages without an exception, so a parse that ran to its end may still
    // give false.
    if (messages->ErrorCount() > 0) {
        result = false;
        if (showErrors) {
            if (const IntfPtr<IqsMessageViewer> viewer = FindMessageViewer()) {
                ShowInformation(kErrorsShownText);
                FillLinesAndColumnsFromFiles(*messages);
                viewer->ShowMessages(messages);
            } else {
                ShowInformation(kNoViewerText);
            }
        }
    }
    return result;
}

}  // namespace vessaro
