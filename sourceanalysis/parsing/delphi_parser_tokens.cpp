// Token access of the Object Pascal parser: moving over tokens, handing
// comments on, recognising words and characters, skipping balanced and
// block structures, the expression reader and the error reporting.

#include <string_view>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/messages/text_place.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

// The view points into the source buffer and copies nothing; a null token gives an empty view, so
// callers may use it at the end of the source.
std::string_view TextOf(const TqsDelphiToken* token) {
    return token ? std::string_view(token->Start(), static_cast<size_t>(token->Length())) : std::string_view();
}

}  // namespace

// ---------------------------------------------------------------------------
// Collector

void TqsLexemeSequenceCollector::StartCollect(Iqs_CharacterSource* source, const TqsDelphiToken* token) {
    // Opens a new range and drops the old end, so GetCollectedText stays empty until one of the
    // mark methods succeeds. Without a token the range starts just past the last character of the
    // source.
    if (source_.get() != source) source_ = IntfPtr<Iqs_CharacterSource>(source);
    start_ = token ? token->Start() : (source ? source->GetBuffer() + source->GetLength() : nullptr);
    end_ = nullptr;
    endValid_ = false;
}

// An end counts only in the source where collecting began, since pointers into two different
// buffers cannot be compared or subtracted. A range begun in a unit and marked inside an include
// file thus becomes invalid. The token itself is left out.
void TqsLexemeSequenceCollector::MarkEndAtTokenStart(Iqs_CharacterSource* source, const TqsDelphiToken* token) {
    endValid_ = source && token && source == source_.get();
    end_ = endValid_ ? token->Start() : nullptr;
}

// Same rule for the source, but the token's own characters belong to the range.
void TqsLexemeSequenceCollector::MarkEndAtTokenEnd(Iqs_CharacterSource* source, const TqsDelphiToken* token) {
    endValid_ = source && token && source == source_.get();
    end_ = endValid_ ? token->Start() + token->Length() : nullptr;
}

// The text is cut straight from the buffer, with the spaces and comments between the tokens. A
// start at offset 10 and an end at offset 25 give 15 characters; an invalid or reversed range
// gives an empty string.
std::string TqsLexemeSequenceCollector::GetCollectedText() const {
    if (!endValid_ || !start_ || end_ < start_) return {};
    return std::string(start_, static_cast<size_t>(end_ - start_));
}

// Needs no marked end: the range stops where the current token starts, so whatever stands before
// that token, blanks included, is part of the text. Reaching the end of the source is an error
// here, while a change of source only logs a warning and gives an empty string.
std::string TqsLexemeSequenceCollector::GetCollectedUpToCurrent(Iqs_CharacterSource* source,
                                                                const TqsDelphiToken* token) const {
    if (!token || !source) {
        const std::string text =
            "Problems with parsing the file, probably unexpected end-of-source. This is either a bug in Vessaro or "
            "in your source code. Try to compile your code in Delphi, and if it compiles ok, please drop us a "
            "bug-report. You may turn on low-level logging in order to help find out where this happens.";
        Logger().LogUserWarning(text);
        throw Exception(text);
    }
    if (source != source_.get() || !start_ || token->Start() < start_) {
        Logger().LogUserWarning("LexemeCollecting problem, start and end in different files!");
        return {};
    }
    return std::string(start_, static_cast<size_t>(token->Start() - start_));
}

// ---------------------------------------------------------------------------
// Moving

namespace {

// Only comments that document or mark a section need the parser's attention.
bool NeedsHandling(const TqsDelphiToken* token) {
    const std::uint8_t kind = token->GetKind();
    return kind == dtkDocComment || kind == dtkJavaDocComment || kind == dtkFormalComment;
}

}  // namespace

void TqsDelphiParser::Advance() {
    // AdvanceRaw may have stopped on a comment that nobody has handled yet. It must be handed on
    // before token_ is replaced, or the documentation in it would be lost.
    if (token_ && !token_->IsSignificant() && NeedsHandling(token_)) HandleInsignificant(token_);
    for (;;) {
        // Ends on a significant token or on nullptr at the end of the source; the other parsing
        // methods rely on this and test token_ for null.
        token_ = lexer_->NextToken();
        if (!token_ || token_->IsSignificant()) return;
        if (NeedsHandling(token_)) HandleInsignificant(token_);
    }
}

void TqsDelphiParser::AdvanceRaw() { token_ = lexer_->NextToken(); }

void TqsDelphiParser::HandleInsignificant(TqsDelphiToken* token) {
    const std::uint8_t kind = token->GetKind();
    if (kind == dtkDocComment || kind == dtkJavaDocComment) {
        // Set again for each comment, so the processor follows a change of the settings made
        // between two comments.
        processor_->SetProcessingMessages(settings_ ? settings_->GetProcessingMessages() : nullptr);
        IntfPtr<Iqs_CharacterSource> source = lexer_->Inner()->GetCharacterSource();
        if (source) {
            // Sources without a file share one name, so only the buffer address compared below
            // tells two of them apart. The source info is kept between comments and rebuilt only
            // when the name or the address differs.
            const std::string name = source->IsFileBased() ? source->GetFileName() : "::memoryBased";
            // An include file read again is mapped anew, maybe elsewhere.
            if (!commentSource_ || commentSource_->GetName() != name ||
                commentSource_->GetBufferAddress() != reinterpret_cast<std::uintptr_t>(source->GetBuffer()))
                commentSource_ = MakeSourceInfoWithBuffer(source.get(), "::memoryBased");
        }
        processor_->ProcessDocComment(commentSource_, token);
    } else if (kind == dtkFormalComment) {
        const auto* formal = static_cast<const TDelphiToken_FormalComment*>(token);
        // Only the Events tag, in any letter case, changes the flag: its start tag sets it and its
        // end tag clears it. Other formal comments leave it as it was.
        if (SameText(formal->TagName(), "Events")) inEventsSection_ = formal->IsStartTag();
    }
}

std::string TqsDelphiParser::CurrentText() const { return std::string(TextOf(token_)); }

Iqs_CharacterSource* TqsDelphiParser::CurrentSource() { return lexer_->CurrentCharacterSource(); }

// ---------------------------------------------------------------------------
// Words and characters

bool TqsDelphiParser::IsReservedWordToken() const { return token_ && token_->GetKind() == dtkReservedWord; }

bool TqsDelphiParser::IsReservedWord(int id) const {
    // The kind is tested first because the cast is valid only for a reserved word token.
    return IsReservedWordToken() && static_cast<const TDelphiToken_ReservedWord*>(token_)->Id() == id;
}

// Like the other Skip methods that return a bool, this moves on only after a match. On false the
// current token is untouched, so a caller can try one alternative after another.
bool TqsDelphiParser::SkipReservedWord(int id) {
    if (!IsReservedWord(id)) return false;
    Advance();
    return true;
}

// Returns only when the word was there and has been passed; otherwise SyntaxErrorHere throws.
void TqsDelphiParser::ExpectReservedWord(int id) {
    if (!SkipReservedWord(id))
        SyntaxErrorHere("Reserved word '" + GetReservedWordText(id) + "' expected, '" + CurrentText() + "' found.");
}

bool TqsDelphiParser::IsAnyDirective() const { return token_ && token_->GetKind() == dtkDirective; }

bool TqsDelphiParser::IsVarargs() const {
    // This word is matched as an identifier by its text, not by a directive id, so
    // IsCallingConvention has to ask for it separately.
    return token_ && token_->GetKind() == dtkIdentifier &&
           SameText(std::string_view(token_->Start(), static_cast<size_t>(token_->Length())), "varargs");
}

bool TqsDelphiParser::IsCallingConvention() const {
    return IsDirective(drCdecl) || IsDirective(drStdcall) || IsDirective(drSafecall) || IsDirective(drPascal) ||
           IsDirective(drRegister) || IsVarargs();
}

void TqsDelphiParser::SkipDeprecationMessage() {
    // The text is optional, as in deprecated 'Use Foo'; with no string at this place nothing is
    // skipped.
    if (token_ && token_->GetKind() == dtkQuotedString) Advance();
}

bool TqsDelphiParser::IsDirective(int id) const {
    return IsAnyDirective() && static_cast<const TDelphiToken_Directive*>(token_)->Id() == id;
}

bool TqsDelphiParser::SkipDirective(int id) {
    if (!IsDirective(id)) return false;
    Advance();
    return true;
}

bool TqsDelphiParser::IsIdentifier() {
    if (!token_) return false;
    const std::uint8_t kind = token_->GetKind();
    // Directive words are accepted because they can also serve as ordinary names, and string and
    // file because they can stand where a type name is read. Other reserved words are refused.
    if (kind != dtkIdentifier && kind != dtkDirective && !IsReservedWord(rwString) && !IsReservedWord(rwFile))
        return false;
    // A successful test also stores the word for the caller, who must read lastWord_ before the
    // next successful IsIdentifier or IsWord overwrites it. A failed test leaves the earlier word
    // in place.
    lastWord_.assign(token_->Start(), static_cast<size_t>(token_->Length()));
    return true;
}

bool TqsDelphiParser::SkipIdentifier() {
    if (!IsIdentifier()) return false;
    Advance();
    return true;
}

std::string TqsDelphiParser::ExpectIdentifier() {
    if (!IsIdentifier()) SyntaxErrorHere("Identifier expected, '" + CurrentText() + "' found.");
    // Taken from lastWord_, which IsIdentifier has just filled; after Advance the current token is
    // already the next one.
    std::string word = lastWord_;
    Advance();
    return word;
}

// Wider than IsIdentifier: every reserved word passes too. It is used after a dot, where a member
// may bear such a name, and it also stores the text in lastWord_.
bool TqsDelphiParser::IsWord() {
    if (!token_) return false;
    const std::uint8_t kind = token_->GetKind();
    if (kind != dtkIdentifier && kind != dtkDirective && kind != dtkReservedWord) return false;
    lastWord_.assign(token_->Start(), static_cast<size_t>(token_->Length()));
    return true;
}

bool TqsDelphiParser::IsSpecialChar(char c) const {
    return token_ && token_->GetKind() == dtkSpecialChar &&
           static_cast<const TDelphiToken_SpecialSingleChar*>(token_)->Char() == c;
}

bool TqsDelphiParser::SkipSpecialChar(char c) {
    if (!IsSpecialChar(c)) return false;
    Advance();
    return true;
}

void TqsDelphiParser::ExpectSpecialChar(char c) {
    if (!SkipSpecialChar(c)) SyntaxErrorHere(std::string("'") + c + "' expected, '" + CurrentText() + "' found.");
}

// An identifier, then ".word" as long as a dot follows; a dot must follow
// its word at once, but a directive or comment may stand after the dot
// (Controls.{$ENDIF}TDate).
std::string TqsDelphiParser::ReadQualifiedIdentifier() {
    if (!IsIdentifier()) return {};
    std::string name = lastWord_;
    // The raw step lets the loop see whether the dot touches the word: "A.B" is read whole, while
    // "A .B" stops on the blank and gives "A". In the step after the dot, Advance passes over
    // directives and comments, so "Controls.{$ENDIF}TDate" gives "Controls.TDate".
    AdvanceRaw();
    while (IsSpecialChar('.')) {
        Advance();
        // The dot is already consumed at this point but not yet added, so the returned name never
        // ends in a dot.
        if (!IsWord()) break;
        name += '.';
        name += lastWord_;
        AdvanceRaw();
    }
    // The raw step may have stopped on a blank or comment. This restores the state that other
    // methods expect, a significant token or nullptr, and hands on a documentation comment if it
    // stopped on one.
    if (token_ && !token_->IsSignificant()) Advance();
    return name;
}

std::string TqsDelphiParser::ExpectQualifiedIdentifier() {
    if (!IsIdentifier()) SyntaxErrorHere("Identifier expected, '" + CurrentText() + "' found.");
    return ReadQualifiedIdentifier();
}

// ---------------------------------------------------------------------------
// Skipping

void TqsDelphiParser::SkipToReservedWord() {
    while (token_ && !IsReservedWordToken()) Advance();
}

void TqsDelphiParser::SkipToReservedWordId(int id) {
    while (token_ && !IsReservedWord(id)) Advance();
}

void TqsDelphiParser::SkipBlock() {
    // The count starts at 1 because the word that opens the block has been passed already. In "X:
    // record A: Integer; end; end" the record raises it to 2, the first end lowers it to 1 and the
    // second to 0.
    int level = 1;
    while (token_) {
        if (IsReservedWordToken()) {
            const int id = static_cast<const TDelphiToken_ReservedWord*>(token_)->Id();
            if (id == rwRecord) {
                ++level;
            } else if (id == rwEnd && --level == 0) {
                // The closing end stays the current token, so the caller can still see it;
                // SkipBlockAndEnd passes it. When the source runs out first, the loop ends with a
                // null token and no error.
                return;
            }
        }
        Advance();
    }
}

void TqsDelphiParser::SkipBlockAndEnd() {
    SkipBlock();
    SkipReservedWord(rwEnd);
}

// Must be called with the opening character as the current token: a closing one met first would
// take the level to -1 and the match would be missed. Both outer characters and all significant
// tokens between them are appended to text.
void TqsDelphiParser::SkipBalanced(char open, char close, std::string& text) {
    // The opening place is saved now because at the end of the source there is no token left to
    // report.
    Iqs_CharacterSource* startSource = CurrentSource();
    const char* startPosition = token_ ? token_->Start() : nullptr;
    const std::int32_t startLength = token_ ? token_->Length() : 0;
    int level = 0;
    while (token_) {
        text.append(TextOf(token_));
        // Only the given pair is counted. For "(a(b))" the level runs 1, 2, 1, 0 and the loop
        // stops at the last parenthesis.
        if (IsSpecialChar(open)) {
            ++level;
        } else if (IsSpecialChar(close) && --level == 0) {
            Advance();
            return;
        }
        Advance();
    }
    const std::string message = std::string("Couldn't find properly nested '") + open + close +
                                "' to end this construction.";
    // The opening character is the more useful place for the message, but its pointer is used only
    // while the lexer is still in the same source. ErrorAt throws, so the call after it serves the
    // other case.
    if (startPosition && CurrentSource() == startSource)
        ErrorAt(message, startPosition, startLength, startSource);
    SyntaxErrorHere(message);
}

// Same matching and same precondition as SkipBalanced, but the text is not gathered.
void TqsDelphiParser::SkipBalancedQuiet(char open, char close, bool consumeClose) {
    Iqs_CharacterSource* startSource = CurrentSource();
    const char* startPosition = token_ ? token_->Start() : nullptr;
    const std::int32_t startLength = token_ ? token_->Length() : 0;
    int level = 0;
    while (token_) {
        if (IsSpecialChar(open)) {
            ++level;
        } else if (IsSpecialChar(close) && --level == 0) {
            // Without consumeClose the closing character remains current, so a caller can still
            // test it or collect the text up to it.
            if (consumeClose) Advance();
            return;
        }
        Advance();
    }
    const std::string message = std::string("Couldn't find properly nested '") + close + "' to end this construction.";
    if (startPosition && CurrentSource() == startSource)
        ErrorAt(message, startPosition, startLength, startSource);
    SyntaxErrorHere(message);
}

// ---------------------------------------------------------------------------
// Expressions: the token texts joined without separators.

std::string TqsDelphiParser::ReadExpression() {
    // Factor waits for an operand, Operator for an operator after a finished operand,
    // AfterIdentifier also allows calls, indexes, dereferences and dots, and Member needs the word
    // after a dot. "A + 1;" goes Factor, AfterIdentifier, Factor, Operator and returns "A+1" with
    // the semicolon still current.
    enum class State { Factor, Operator, AfterIdentifier, Member };
    std::string text;
    State state = State::Factor;
    for (;;) {
        if (!token_) {
            // The source may end after a complete operand, but not where an operand or a member
            // name is still due.
            if (state == State::Factor) SyntaxErrorHere("Factor in Expression expected");
            if (state == State::Member) SyntaxErrorHere("Identifier in Expression expected");
            return text;
        }
        switch (state) {
            case State::Factor: {
                const std::uint8_t kind = token_->GetKind();
                // Tested before the reserved words below, so string and file are taken as
                // identifiers and a cast such as string(X) can follow.
                if (IsIdentifier()) {
                    text.append(TextOf(token_));
                    Advance();
                    state = State::AfterIdentifier;
                } else if (IsReservedWord(rwNil)) {
                    text.append(TextOf(token_));
                    Advance();
                    state = State::Operator;
                } else if (IsReservedWord(rwNot)) {
                    text.append(TextOf(token_));
                    // The state stays Factor since a prefix still needs its operand; this allows
                    // chains such as "not not A".
                    Advance();
                } else if (IsSpecialChar('(')) {
                    // The content is copied up to the matching parenthesis without checking its
                    // grammar. SkipBalanced also passes the closing one.
                    SkipBalanced('(', ')', text);
                    state = State::Operator;
                } else if (IsSpecialChar('[')) {
                    SkipBalanced('[', ']', text);
                    state = State::Operator;
                } else if (IsSpecialChar('+') || IsSpecialChar('-') || IsSpecialChar('@')) {
                    // Signs and the address operator are prefixes here, so again the state does
                    // not change.
                    text.append(TextOf(token_));
                    Advance();
                } else if (kind == dtkNumber) {
                    text.append(TextOf(token_));
                    Advance();
                    state = State::Operator;
                } else if (kind == dtkQuotedString || kind == dtkControlString) {
                    // Neighbouring string and control string tokens form a single literal, as in
                    // 'a'#13#10'b', so they are taken together without an operator between them.
                    while (token_ && (token_->GetKind() == dtkQuotedString || token_->GetKind() == dtkControlString)) {
                        text.append(TextOf(token_));
                        Advance();
                    }
                    state = State::Operator;
                } else {
                    SyntaxErrorHere("Factor in Expression expected");
                }
                break;
            }
            case State::Operator:
                // The first token that is no operator ends the expression and is left for the
                // caller, for example a semicolon or a closing bracket.
                if (!IsOperator(TextOf(token_))) return text;
                text.append(TextOf(token_));
                Advance();
                state = State::Factor;
                break;
            case State::AfterIdentifier:
                // Calls, indexes and dereferences keep this state, so suffixes can follow each
                // other in any number: "A[1]^.B(X)" is read as one operand.
                if (IsSpecialChar('(')) {
                    SkipBalanced('(', ')', text);
                } else if (IsSpecialChar('[')) {
                    SkipBalanced('[', ']', text);
                } else if (IsSpecialChar('^')) {
                    text += '^';
                    Advance();
                } else if (IsSpecialChar('.')) {
                    text += '.';
                    Advance();
                    state = State::Member;
                } else if (IsOperator(TextOf(token_))) {
                    text.append(TextOf(token_));
                    Advance();
                    state = State::Factor;
                } else {
                    return text;
                }
                break;
            case State::Member:
                // IsWord rather than IsIdentifier, because a reserved word is accepted as a member
                // name after the dot.
                if (!IsWord()) SyntaxErrorHere("Identifier in Expression expected");
                text.append(TextOf(token_));
                Advance();
                state = State::AfterIdentifier;
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// Errors and collecting

void TqsDelphiParser::SyntaxErrorHere(const std::string& message) {
    IL1InternalTracepane& trace = TracepaneClient();
    if (trace.IsActive()) trace.WriteStamped("TqsDelphiParser.SyntaxErrorHere: " + message);
    Iqs_CharacterSource* source = CurrentSource();
    std::int32_t offset = 0;
    std::int32_t length = 0;
    // The offset is counted within the current source, which may be an include file. Without a
    // source both numbers stay 0.
    if (token_ && source) {
        offset = TokenOffsetInCharacterSource(source, {token_->Start(), token_->Length()});
        length = token_->Length();
    } else if (source) {
        // Past the last token: the error stands at the end of the text.
        offset = source->GetLength();
    }
    // The message and the place are recorded before the throw, so they remain available to whoever
    // catches the exception. This method does not return, and callers such as ExpectIdentifier go
    // on without a check of their own.
    AddMessage(TqsProcessingMessage::CreateError(message, offset, length));
    NoteErrorPlace(source, offset);
    throw EQSParsingError("Parsing error: " + message);
}

void TqsDelphiParser::NoteErrorPlace(Iqs_CharacterSource* source, std::int32_t offset) {
    if (!source) {
        errorPlace_ = fileName_;
        return;
    }
    // A source held in memory has no file name of its own, so the name of the parsed file stands
    // in. The place is worked out from the whole buffer and the offset.
    const std::string name = source->IsFileBased() ? source->GetFileName() : fileName_;
    errorPlace_ = PlaceText(name, PlaceOfOffset(std::string_view(source->GetBuffer(),
                                                                 static_cast<size_t>(source->GetLength())),
                                                offset));
}

// Reports at a saved position instead of the current token, so it also works when the tokens have
// run out. The position must point into the buffer of the given source, since the offset is
// derived from the two. Like SyntaxErrorHere it ends by throwing.
void TqsDelphiParser::ErrorAt(const std::string& message, const char* position, std::int32_t length,
                              Iqs_CharacterSource* source) {
    QS_ASSERT(source != nullptr, "L1DelphiParser");
    const std::int32_t offset = OffsetInCharacterSource(source, position);
    AddMessage(TqsProcessingMessage::CreateError(message, offset, length));
    NoteErrorPlace(source, offset);
    throw EQSParsingError("Parsing error: " + message);
}

// The current source is passed along with the token on each collector call; this is how the
// collector notices that the lexer has moved into another file since the start.
void TqsDelphiParser::StartCollect() { collector_.StartCollect(CurrentSource(), token_); }

void TqsDelphiParser::MarkEndAtTokenStart() { collector_.MarkEndAtTokenStart(CurrentSource(), token_); }

std::string TqsDelphiParser::CollectedUpToCurrent() { return collector_.GetCollectedUpToCurrent(CurrentSource(), token_); }

}  // namespace vessaro
