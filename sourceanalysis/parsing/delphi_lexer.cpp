/*
 * Cuts Object Pascal source text into tokens, one per NextToken call, handing out token objects
 * that are members of the lexer and are reused. The class of the first byte picks a scanner, the
 * scanner moves the cursor, and the token's range then runs from the token start to the cursor.
 * HandleInclude puts the current source and position on a stack and switches to the included text;
 * NextToken takes them back when that text runs out. Significant tokens update a caret context,
 * which decides whether a later '^' starts a control character. Lexical errors become messages and
 * scanning goes on.
 */
#include "sourceanalysis/parsing/delphi_lexer.h"

#include <cstdio>
#include <cstring>

#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/parsing/file_identity.h"
#include "sourceanalysis/parsing/include_file_lookup.h"
#include "sourceanalysis/parsing/keyword_index.h"
#include "sourceanalysis/parsing/keyword_tables.h"
#include "sourceanalysis/parsing/lexer_byte_tables.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1DelphiLexer";
const char* const kMemoryBasedName = "::memoryBased";

// The characters other than letters that make a control character after a
// caret: ^@ (#0), ^[ (#27), ^\ (#28), ^] (#29), ^^ (#30).
const TCharSet& CaretSignChars() {
    // The literal holds five characters, as the doubled backslash is one. The set is built on the
    // first call and shared by all lexers.
    static const TCharSet set = TCharSet::Of("@[\\]^");
    return set;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// Both keyword indexes are kept as references and must outlive the lexer; the character map is the
// lexer's own copy.
Tqs_DelphiLexer::Tqs_DelphiLexer() : reservedWords_(ReservedWordIndex()), directives_(DirectiveIndex()) {
    FillDelphiCharMap(charMap_);
}

Tqs_DelphiLexer::~Tqs_DelphiLexer() = default;

void Tqs_DelphiLexer::SetSourceFile(const std::string& fileName) {
    SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_FilemappedCharacterSource(fileName)));
}

void Tqs_DelphiLexer::SetSourceText(const std::string& text) {
    SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource(text)));
}

// The flag and the lead byte set must change together: SkipPastCommentEnd chooses its loop by the
// flag and then asks the lead byte table.
void Tqs_DelphiLexer::SetDoubleByteAware(bool value) {
    doubleByteAware_ = value;
    SetLeadBytes(value ? kDoubleByteLeadBytes : TCharSet());
}

// Drops all state that belongs to the source before: open includes, the record of lookups, the
// include count and the caret context. The resolver and the double-byte setting stay as they were
// set.
void Tqs_DelphiLexer::SetCharacterSource(IntfPtr<Iqs_CharacterSource> source) {
    QS_ASSERT(source, kUnit);
    includeStack_.clear();
    includesLookedFor_.clear();
    includesFollowed_ = 0;
    // Without this the last token of the former text would still count: an identifier there would
    // turn a control character at the start of the new text into a dereference caret.
    caret_ = {};
    BeginSource(std::move(source), nullptr);
    ResetMessages();
}

// Switches to a source, at its start when the position is null, else at the position, which must
// point into that source's own buffer. The caret context is left alone, so an include in the
// middle of an expression is read as if its text stood in place of the directive.
void Tqs_DelphiLexer::BeginSource(IntfPtr<Iqs_CharacterSource> source, const char* position) {
    source_ = std::move(source);
    sourceInfo_ = MakeSourceInfo(source_.get(), kMemoryBasedName);
    if (position)
        SetInput(source_->GetBuffer(), source_->GetLength(), position);
    else
        SetInputFromSource(source_.get());
}

// Releases the sources, so NextToken must not be called again until a new source is set. The
// record of include lookups stays, and the parser can still ask for it after a unit is finished.
void Tqs_DelphiLexer::Detach() {
    DetachSink();
    includeStack_.clear();
    source_.reset();
    sourceInfo_.reset();
}

void Tqs_DelphiLexer::AddMessage(IntfPtr<IqsProcessingMessage> message) {
    message->SetSourceInfo(sourceInfo_);
    TqsMessageSource::AddMessage(std::move(message));
}

void Tqs_DelphiLexer::AddError(const std::string& text, std::int32_t offset, std::int32_t length) {
    TracepaneClient().WriteStamped("Error in parser input source: " + text);
    AddMessage(TqsProcessingMessage::CreateError(text, offset, length));
}

// Works on a local cursor and stores it once at the end. An empty run leaves the cursor where it
// was.
template <class Table>
void Tqs_DelphiLexer::SkipWhile(const Table& table) {
    const char* cursor = Cursor();
    const char* end = InputEnd();
    while (cursor < end && table.Contains(*cursor)) ++cursor;
    SetCursor(cursor);
}

// Compares the distance with the characters left, so no pointer past the end is formed. With two
// characters left, distance 1 gives the second and distance 2 gives '\0'. A zero byte in the text
// looks the same as the end.
char Tqs_DelphiLexer::PeekChar(int distance) const {
    return InputEnd() - Cursor() > distance ? Cursor()[distance] : '\0';
}

TqsDelphiToken* Tqs_DelphiLexer::NextToken() {
    QS_ASSERT(source_, kUnit);
    // A loop, not a single test: when the include directive was the last text of its file, the
    // source taken back is itself at its end and the next one out is needed.
    while (AtEnd()) {
        if (includeStack_.empty()) return nullptr;
        // Moved out before the pop, which would otherwise destroy the source and position that
        // BeginSource needs below.
        std::unique_ptr<Tqs_CharacterSourceContext> context = std::move(includeStack_.back());
        includeStack_.pop_back();
        if (IsLogging()) Logger().LogDetail("Continuing scanning file: " + context->Source()->GetFileName());
        BeginSource(context->Source(), context->Position());
    }

    MarkTokenStart();
    const char c = CurrentChar();
    // The scanners start with the first character already passed; the token start still marks it.
    Advance();
    TqsDelphiToken* token = nullptr;
    switch (charMap_.ClassOf(static_cast<std::uint8_t>(c))) {
        case dccWord:
            token = ScanWord();
            break;
        case dccWhiteSpace:
            SkipWhile(WhiteSpaceTable());
            token = &whiteSpace_;
            break;
        case dccLineBreak:
            // CR LF, a lone CR and a lone LF each end one line.
            if (c == '\r' && !AtEnd() && CurrentChar() == '\n') Advance();
            token = &lineBreak_;
            break;
        case dccSpecial:
            token = ScanSpecial(c);
            break;
        case dccNumber:
            token = ScanNumber();
            break;
        case dccQuote:
            token = ScanQuotedString();
            break;
        case dccControlString:
            SkipWhile(ControlStringTable());
            token = &controlString_;
            break;
        // Digits are not required, so the opening character alone makes a token of length 1.
        case dccHex:
            SkipWhile(HexDigitTable());
            token = &hexInteger_;
            break;
        // Line breaks do not end this string; without a closing quote it takes the rest of the
        // text.
        case dccAsmString:
            if (!SkipPastChar('"')) SetCursor(InputEnd());
            token = &asmString_;
            break;
        default: {
            token = &erroneous_;
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
            // The cast keeps a byte above $7F from being sign-extended where char is signed: $E9
            // would become FFFFFFE9 and be cut to "FF" in the three-byte buffer instead of giving
            // "E9".
            AddError(std::string("Illegal character in input file: '") + c + "' ($" + hex + ")", GetTokenStartOffset(),
                     1);
            break;
        }
    }
    // The end is held to the input's end, so the length never counts characters beyond the text.
    const char* end = Cursor() < InputEnd() ? Cursor() : InputEnd();
    // A formal comment got its range in ScanComment, before it was prepared, and is left as it is.
    if (token != &formalComment_) token->SetRange(TokenStart(), static_cast<std::int32_t>(end - TokenStart()));
    // Other tokens leave the caret context untouched, so in "P {note} ^" the identifier still
    // decides what the caret means.
    if (token->IsSignificant()) NoteSignificant(token);
    return token;
}

// Every significant token first sets the context to Other, and the cases below raise it to Value
// or TypeStart. The "set" mark is saved and cleared here, so it lasts for exactly one following
// token: in "set of ^A..^Z" the "of" sees it and stays at Other, while "array of ^T" reaches
// TypeStart.
void Tqs_DelphiLexer::NoteSignificant(const TqsDelphiToken* token) {
    using After = CaretContext::After;
    CaretContext& context = caret_;
    const bool afterSet = context.lastWasSet;
    context.lastWasSet = false;
    context.after = After::Other;
    switch (token->GetKind()) {
        case dtkIdentifier:
        case dtkDirective:
            context.after = After::Value;
            break;
        case dtkReservedWord:
            switch (static_cast<const TDelphiToken_ReservedWord*>(token)->Id()) {
                case rwNil:
                    context.after = After::Value;
                    break;
                // The depth starts afresh with the section, so an unbalanced parenthesis further
                // up cannot upset the tests for ':' and '=' below.
                case rwType:
                    context.typeSection = true;
                    context.parenDepth = 0;
                    break;
                case rwBegin:
                case rwImplementation:
                case rwInitialization:
                    context.typeSection = false;
                    context.parenDepth = 0;
                    break;
                case rwConst:
                case rwLabel:
                case rwResourcestring:
                case rwThreadvar:
                case rwVar:
                    // Inside parentheses "const" and "var" mark parameters.
                    if (context.parenDepth == 0) context.typeSection = false;
                    break;
                // Remembered until the next "of", however many tokens the selector takes.
                case rwCase:
                    context.caseBeforeOf = true;
                    break;
                case rwOf:
                    // "array of ^T" names a type; "case C of ^M:" and
                    // "set of ^A..^Z" go on with values.
                    if (!context.caseBeforeOf && !afterSet) context.after = After::TypeStart;
                    context.caseBeforeOf = false;
                    break;
                case rwSet:
                    context.lastWasSet = true;
                    break;
                default:
                    break;
            }
            break;
        case dtkSpecialChar:
            switch (static_cast<const TDelphiToken_SpecialSingleChar*>(token)->Char()) {
                case ')':
                    if (context.parenDepth > 0) --context.parenDepth;
                    context.after = After::Value;
                    break;
                case ']':
                case '^':
                    context.after = After::Value;
                    break;
                // What follows an opening parenthesis stays at Other, so "(^M" holds a control
                // character.
                case '(':
                    ++context.parenDepth;
                    break;
                case ':':
                    // Inside parentheses outside a type section: a field of
                    // a record constant, (Key: ^C).
                    if (context.parenDepth == 0 || context.typeSection) context.after = After::TypeStart;
                    break;
                // "type P = ^T" reaches TypeStart and keeps the caret a pointer. In "const C = ^C"
                // the word "const" has ended the type section, so the caret starts a control
                // character.
                case '=':
                    if (context.parenDepth == 0 && context.typeSection) context.after = After::TypeStart;
                    break;
                default:
                    break;
            }
            break;
        // The pair ".)" is another spelling of ']' and closes an index, so a caret after it
        // dereferences.
        case dtkSpecialCharPair:
            if (static_cast<const TDelphiToken_SpecialCharPair*>(token)->PairId() == scpDotParen)
                context.after = After::Value;
            break;
        default:
            break;
    }
}

bool Tqs_DelphiLexer::ScanCaretCharacter() {
    using After = CaretContext::After;
    // After a value the next character does not matter: in "P^[1]" the "^[" must not be taken for
    // #27.
    if (caret_.after == After::Value) return false;
    const char next = PeekChar(0);
    // The underscore goes through the letter tests because it can also begin a name. At the end of
    // the text the peeked character is '\0', which neither test accepts, so the caret stands
    // alone.
    const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next == '_';
    if (!letter && !CaretSignChars().Contains(next)) return false;
    if (letter) {
        // A control character is one letter: ^TFoo names a type, and so
        // does ^T where a type starts.
        if (DelphiWordChars().Contains(PeekChar(1))) return false;
        if (caret_.after == After::TypeStart) return false;
    }
    Advance();
    return true;
}

// Reserved words are looked up before directives, and what neither index knows is an identifier.
// An index answers with a negative number for no match; other ids must fit in the one byte the
// token keeps. NoteSignificant treats directives like identifiers, since they can serve as names.
TqsDelphiToken* Tqs_DelphiLexer::ScanWord() {
    SkipWhile(WordCharTable());
    const std::string_view word(TokenStart(), static_cast<size_t>(GetTokenLength()));
    int id = reservedWords_.Find(word);
    if (id >= 0) {
        reservedWord_.SetId(static_cast<std::uint8_t>(id));
        return &reservedWord_;
    }
    id = directives_.Find(word);
    if (id >= 0) {
        directive_.SetId(static_cast<std::uint8_t>(id));
        return &directive_;
    }
    return &identifier_;
}

TqsDelphiToken* Tqs_DelphiLexer::ScanNumber() {
    SkipWhile(DigitTable());
    bool real = false;
    // A second dot means a range: "1..5" gives the integer 1, then "..", then 5. A single dot
    // makes the number real even with no digit after it.
    if (CurrentChar() == '.' && PeekChar(1) != '.') {
        Advance();
        SkipWhile(DigitTable());
        real = true;
    }
    // "1.5E-3" passes "1", ".5", "E", "-" and "3" as one real. An exponent letter makes the number
    // real also without a dot.
    if (CurrentChar() == 'E' || CurrentChar() == 'e') {
        Advance();
        // At most one sign is passed: '-' is tried only when there was no '+'.
        if (!SkipIfChar('+')) SkipIfChar('-');
        SkipWhile(DigitTable());
        real = true;
    }
    return real ? static_cast<TqsDelphiToken*>(&unsignedReal_) : &unsignedInteger_;
}

TqsDelphiToken* Tqs_DelphiLexer::ScanQuotedString() {
    // A doubled apostrophe stands for one; a line end or the end of the text
    // ends an unterminated string before it.
    const char* cursor = Cursor();
    const char* end = InputEnd();
    while (cursor < end) {
        const char c = *cursor;
        if (c == '\r' || c == '\n') break;
        ++cursor;
        if (c != '\'') continue;
        // In 'It''s' the apostrophe after "It" is followed by another, so both are passed and the
        // scan goes on to the last one. The token's range keeps both as written.
        if (cursor < end && *cursor == '\'') {
            ++cursor;
            continue;
        }
        break;
    }
    SetCursor(cursor);
    return &quotedString_;
}

// The first character is already passed and n is the one after it. A pair passes n too; whatever
// matches no pair falls out of the switch as a single character. "<>" is not joined here and comes
// as two tokens.
TqsDelphiToken* Tqs_DelphiLexer::ScanSpecial(char c) {
    const char n = CurrentChar();
    auto pair = [this](std::uint8_t id) {
        Advance();
        specialPair_.SetPairId(id);
        return &specialPair_;
    };
    switch (c) {
        case '(':
            // The '*' is left unread, as ScanComment and SkipPastCommentEnd count on it.
            if (n == '*') return ScanComment(cfParenStar);
            if (n == '.') return pair(scpParenDot);
            break;
        case '*':
            if (n == ')') {
                // The pair is still returned as a token after the error is reported, so the scan
                // moves on past it.
                TqsDelphiToken* token = pair(scpStarParen);
                AddError("No lexeme should be found like '*)'.", GetTokenStartOffset(), 2);
                return token;
            }
            break;
        case '.':
            if (n == '.') return pair(scpDotDot);
            if (n == ')') return pair(scpDotParen);
            break;
        case '/':
            if (n == '/') {
                // Passes the second slash, so that the cursor is after the opener as ScanComment
                // expects.
                Advance();
                return ScanComment(cfLine);
            }
            break;
        case ':':
            if (n == '=') return pair(scpAssign);
            break;
        case '<':
            if (n == '=') return pair(scpLessEqual);
            break;
        case '>':
            if (n == '=') return pair(scpGreaterEqual);
            break;
        case '{':
            return ScanComment(cfBrace);
        case '^':
            // On success the token covers the caret and its character, two in all; otherwise
            // nothing was passed and the caret becomes a single character.
            if (ScanCaretCharacter()) return &controlString_;
            break;
    }
    specialChar_.SetChar(c);
    return &specialChar_;
}

TqsDelphiToken* Tqs_DelphiLexer::ScanComment(std::uint8_t form) {
    // The cursor is just after the opener, except for "(*", where it is on the
    // '*' so that "(*)" closes at once.
    const int after = form == cfParenStar ? 1 : 0;
    const char o0 = PeekChar(after), o1 = PeekChar(after + 1);
    TDelphiToken_Comment* comment = nullptr;
    TqsDelphiToken* token = nullptr;
    if (o0 == '#') {
        token = comment = &formalComment_;
    } else if (o0 == '$') {
        // One directive object serves all directives, so the state prepared for the previous one
        // has to go first.
        compDirective_.Unprepare();
        compDirective_.SetCommentForm(form);
        token = &compDirective_;
    } else if (o0 == '*' && o1 == '*') {
        token = comment = &javaDocComment_;
    } else if (o0 == ':') {
        token = comment = &docComment_;
    } else {
        token = comment = &comment_;
    }
    if (comment) comment->SetCommentForm(form);

    // An unclosed comment takes the rest of the text. The cursor is set explicitly because a
    // failed search may leave it anywhere.
    if (!SkipPastCommentEnd(form)) SetCursor(InputEnd());

    if (token == &formalComment_) {
        const char* end = Cursor() < InputEnd() ? Cursor() : InputEnd();
        // Prepare works on the token's text, so the range must be set before it instead of at the
        // end of NextToken.
        formalComment_.SetRange(TokenStart(), static_cast<std::int32_t>(end - TokenStart()));
        formalComment_.Prepare();
    }
    return token;
}

bool Tqs_DelphiLexer::SkipPastCommentEnd(std::uint8_t form) {
    const char* cursor = Cursor();
    const char* end = InputEnd();
    // Also false for "//" at the very end of the text; the caller then sets the cursor to the end,
    // which is the same place.
    if (cursor >= end) return false;
    switch (form) {
        case cfBrace:
            if (doubleByteAware_) {
                // A lead byte takes its trail byte with it, so a '}' trail
                // byte closes nothing.
                const LexerByteTable& lead = LeadByteTable();
                while (cursor < end) {
                    const char c = *cursor;
                    if (lead.Contains(c)) {
                        // A lead byte that is the last byte of the text counts alone, so the
                        // cursor does not pass the end.
                        cursor += end - cursor >= 2 ? 2 : 1;
                    } else if (c == '}') {
                        SetCursor(cursor + 1);
                        return true;
                    } else {
                        ++cursor;
                    }
                }
                return false;
            } else {
                const void* close = std::memchr(cursor, '}', static_cast<size_t>(end - cursor));
                if (!close) return false;
                SetCursor(static_cast<const char*>(close) + 1);
                return true;
            }
        case cfParenStar:
            for (;;) {
                const void* star = std::memchr(cursor, '*', static_cast<size_t>(end - cursor));
                if (!star) return false;
                // The search goes on right after the star, not two characters on, so that in "**)"
                // the second star is still found and closes the comment.
                cursor = static_cast<const char*>(star) + 1;
                if (cursor >= end) return false;
                if (*cursor == ')') {
                    SetCursor(cursor + 1);
                    return true;
                }
            }
        default:
            // A line comment ends before CR or LF, which stays for the line break.
            while (cursor < end && *cursor != '\r' && *cursor != '\n') ++cursor;
            SetCursor(cursor);
            return true;
    }
}

bool Tqs_DelphiLexer::IsBeingIncluded(const std::string& fileName) const {
    // The included file is looked at once, each source on the stack once.
    std::optional<std::optional<FileIdentity>> identity;
    auto same = [&](Iqs_CharacterSource* source) {
        // A source held in memory has no file to compare, so it cannot match.
        if (!source->IsFileBased()) return false;
        const std::string sourceName = source->GetFileName();
        if (sourceName == fileName) return true;
        // Reached only when the names differ, and then at most once: the outer optional says
        // whether the identity was asked for, the inner one whether there is any. Comparing
        // identities catches one file under two names.
        if (!identity) identity = IdentityOf(fileName);
        return SameFile(*identity, IdentityOf(sourceName));
    };
    if (source_ && same(source_.get())) return true;
    for (const auto& context : includeStack_)
        if (same(context->Source().get())) return true;
    return false;
}

std::string Tqs_DelphiLexer::FindIncludeFile(const std::string& fileName) {
    return FindFileIgnoringCase(fileName, resolver_ ? resolver_->Listings() : nullptr);
}

IntfPtr<Iqs_CharacterSource> Tqs_DelphiLexer::ReadIncludeFile(const std::string& fileName) {
    return IntfPtr<Iqs_CharacterSource>(new Tqs_FilemappedCharacterSource(fileName));
}

// Looks for the file, records the lookup, applies the limits and only then switches sources. Each
// refusal returns with source and cursor unchanged, so scanning continues after the directive. The
// directive must come from the current source, since its offset is worked out against that text.
void Tqs_DelphiLexer::HandleInclude(const TDelphiToken_CompDirective* directive) {
    QS_ASSERT(directive && directive->GetDirectiveKind() == cdInclude && source_, kUnit);
    const std::string written = UnquotedIncludeName(directive->GetArgument());
    const std::string name = IncludeNameWithExtension(written);
    const std::string directory = ExtractFilePath(source_->GetFileName());
    const std::int32_t offset = OffsetOf(directive->Start());
    const std::int32_t length = directive->Length();

    std::string path = FindIncludeFile(ExpandFileNameRelativeTo(directory, name));
    // The resolver gets the name as written, not the one with the extension added. Its answer is
    // looked up as well, so a path where no file exists counts as not found.
    if (path.empty() && resolver_) {
        const std::string resolved = resolver_->ResolveUnitFileName(written, directory);
        if (!resolved.empty()) path = FindIncludeFile(resolved);
    }
    // The date is taken before the file is read: a change while it is read
    // shows as a later date.
    includesLookedFor_.push_back({directory, written, path, path.empty() ? std::nullopt : SourceFileStamp(path)});
    if (path.empty()) {
        std::string shownDirectory = ExpandFileNameRelativeTo(directory, ".");
        if (shownDirectory.empty() || shownDirectory.back() != '/') shownDirectory += '/';
        const std::string rest =
            Quoted(name) + " not found on search paths nor in directory " + Quoted(shownDirectory) + ".";
        Logger().LogUserWarning("$INCLUDE File " + rest);
        AddError("File " + rest, offset, length);
        return;
    }
    // Tested before the depth, so that a file including itself is reported as such at once and not
    // after 32 levels.
    if (IsBeingIncluded(path)) {
        AddError("File " + Quoted(path) + " includes itself; the include is not followed.", offset, length);
        return;
    }
    // With 31 includes open one more is followed; with 32 it is refused.
    if (IncludeDepth() >= kMaxIncludeDepth) {
        AddError("Include files nested deeper than " + std::to_string(kMaxIncludeDepth) + " levels; " + Quoted(path) +
                     " is not followed.",
                 offset, length);
        return;
    }
    // Files that each include the next more than once multiply: the work a
    // unit's includes make is bounded.
    if (includesFollowed_ >= kMaxIncludesPerSource) {
        AddError("More than " + std::to_string(kMaxIncludesPerSource) + " include files in one source; " +
                     Quoted(path) + " is not followed.",
                 offset, length);
        return;
    }
    // Counted over the whole source, never lowered when an include ends, and counted even if the
    // read below fails. Twelve levels of files that each include the next twice would make 2 + 4 +
    // ... + 4096 = 8190 includes, well within the depth limit but beyond this one.
    ++includesFollowed_;
    IntfPtr<Iqs_CharacterSource> included;
    // Read before anything is pushed, so a failure leaves the stack and the current source as they
    // were.
    try {
        included = ReadIncludeFile(path);
    } catch (const Exception&) {
        // Not read: no date, so that the unit is parsed again while it stays unreadable.
        includesLookedFor_.back().stamp.reset();
        AddError("Include file " + Quoted(path) + " cannot be read.", offset, length);
        return;
    }
    if (IsLogging()) Logger().LogDetail("Beginning scanning of include file: " + path);
    // Must come before BeginSource, which replaces both the source and the cursor. The reference
    // on the stack keeps alive the buffer that the saved position points into.
    includeStack_.push_back(std::make_unique<Tqs_CharacterSourceContext>(source_, Cursor()));
    BeginSource(std::move(included), nullptr);
}

}  // namespace vessaro
