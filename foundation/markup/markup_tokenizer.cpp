/*
 * Turns a buffer of markup into a stream of handler calls, one token at a time. Each Process
 * method stores the source info, sets the input and the translator, then lets Bracketed run
 * ScanDocument or ScanContent between StartDocument and EndDocument. ScanContent calls NextToken
 * until the input ends, and NextToken picks a Scan method by the first characters. These methods
 * share one cursor, so each relies on where its caller left it. A document handler must be set
 * before a Process method is called. AddError records a problem and lets the scan go on, while
 * ReportError and Fatal end it by throwing.
 */
#include "foundation/markup/markup_tokenizer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "foundation/markup/markup_lookahead.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4RMLParsing_Imp";
const char* const kClassName = "TqsQ4RML_LowLevelProcessor";

const TCharSet& kWhiteSpace = MarkupWhiteSpace();
const TCharSet& kNameStart = MarkupNameStart();
const TCharSet& kNameChars = MarkupNameChars();
const TCharSet& kNameCharsBeforeColon = MarkupNameCharsBeforeColon();
const TCharSet& kUnquotedValueChars = MarkupUnquotedValueChars();

// Text of the input for a message: at most 40 bytes, each byte that is no
// printable ASCII as "\xHH".
std::string ShownText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < 40; ++i) {
        // Without the unsigned cast a byte above 0x7F could be negative and the shift below would
        // give a bad index. Byte 0xC3 becomes "\xC3": 0xC3 >> 4 is 12, shown as "C", and 0xC3 & 15
        // is 3.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += static_cast<char>(byte);
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    // The limit counts input bytes, not output characters, so 40 unprintable bytes already give
    // 160 characters before the dots.
    if (text.size() > 40) shown += "...";
    return shown;
}

// "U+0000", "U+D800", or "a number beyond U+10FFFF".
std::string CodePointName(std::uint32_t code) {
    if (code > 0x10FFFF) return "a number beyond U+10FFFF";
    // The check above leaves at most six hexadecimal digits, so the longest result, "U+10FFFF",
    // needs 9 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// How much of a stray "<" or "&" and the name after it a warning shows.
constexpr std::ptrdiff_t kMaxShownStrayText = 40;

// The pair points into the input and copies nothing, so it is good only as long as the buffer. The
// end is exclusive: equal pointers give length 0.
PointerAndLength Pair(const char* start, const char* end) { return {start, static_cast<std::int32_t>(end - start)}; }

}  // namespace

// One start tag record serves the whole life of the processor. ScanStartTag resets it for each
// tag, so its content lasts only until the next start tag is read.
TqsQ4RML_LowLevelProcessor::TqsQ4RML_LowLevelProcessor() : startTag_(std::make_unique<TqsStartTagDuringParsing>()) {}

TqsQ4RML_LowLevelProcessor::~TqsQ4RML_LowLevelProcessor() = default;

// Needs translator_, so it works only after UseTranslator has run for the current source.
std::int32_t TqsQ4RML_LowLevelProcessor::OffsetOf(const char* address) const {
    return static_cast<std::int32_t>(translator_->Translate(reinterpret_cast<std::intptr_t>(address)));
}

// The scan methods call handler_ without a null check, so each Process method has to pass here
// before it starts a scan.
void TqsQ4RML_LowLevelProcessor::RequireHandler(const char* operation) {
    if (!handler_) RaiseInternalError("Processor needs DocumentHandler.", std::string(kClassName) + operation);
}

// Call it after the input is set: the default translator takes InputStart() as its zero point, and
// an earlier call would count from the previous buffer.
void TqsQ4RML_LowLevelProcessor::UseTranslator(IntfPtr<IqsDocumentPositionTranslator> translator) {
    translator_ = translator ? std::move(translator)
                             : IntfPtr<IqsDocumentPositionTranslator>(
                                   new TqsDocumentPositionTranslator(reinterpret_cast<std::intptr_t>(InputStart())));
}

void TqsQ4RML_LowLevelProcessor::ProcessFile(IntfPtr<IqsSourceInfo> sourceInfo,
                                             IntfPtr<IqsDocumentPositionTranslator> translator) {
    QS_ASSERT(sourceInfo && sourceInfo->IsFileBased(), kUnit);
    sourceInfo_ = sourceInfo;
    RequireHandler(".ProcessFile");
    ResetMessages();
    // Releases the previous source before the new one is built, so a constructor that throws
    // leaves no old source behind to be taken for the current one.
    characterSource_.reset();
    characterSource_ = IntfPtr<Iqs_CharacterSource>(new Tqs_FilemappedCharacterSource(sourceInfo->GetName()));
    SetInputFromSource(characterSource_.get());
    UseTranslator(std::move(translator));
    Bracketed(&TqsQ4RML_LowLevelProcessor::ScanDocument);
}

void TqsQ4RML_LowLevelProcessor::ProcessMemoryDocument(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t length,
                                                       IntfPtr<IqsDocumentPositionTranslator> translator) {
    QS_ASSERT(sourceInfo && sourceInfo->GetBufferAddress() != 0, kUnit);
    sourceInfo_ = sourceInfo;
    RequireHandler(".ProcessMemoryDocument");
    ResetMessages();
    // An empty characterSource_ marks the input as memory. CalculateMessagePositions and
    // FeedPositionBuilder choose by it, and a source left from an earlier ProcessFile would make
    // them compute positions from the wrong text.
    characterSource_.reset();
    const char* buffer = reinterpret_cast<const char*>(sourceInfo->GetBufferAddress());
    // The input starts at the buffer but the cursor starts after the byte-order mark. With a
    // three-byte mark the first character read therefore has offset 3 under the default
    // translator.
    SetInput(buffer, length, buffer + Utf8ByteOrderMarkLength(buffer, length));
    UseTranslator(std::move(translator));
    Bracketed(&TqsQ4RML_LowLevelProcessor::ScanDocument);
}

void TqsQ4RML_LowLevelProcessor::ProcessBuffer(IntfPtr<IqsSourceInfo> sourceInfo, std::int32_t fragmentStart,
                                               std::int32_t fragmentLength,
                                               IntfPtr<IqsDocumentPositionTranslator> translator) {
    QS_ASSERT(sourceInfo && sourceInfo->GetBufferAddress() != 0, kUnit);
    sourceInfo_ = sourceInfo;
    RequireHandler(".ProcessFile");
    ResetMessages();
    characterSource_.reset();
    const char* buffer = reinterpret_cast<const char*>(sourceInfo->GetBufferAddress());
    // The input runs from the buffer's start to the fragment's end, with the cursor at the
    // fragment. For start 100 and length 20 the input is 120 bytes long, and the scan covers
    // offsets 100 to 119.
    SetInput(buffer, fragmentStart + fragmentLength, buffer + fragmentStart);
    UseTranslator(std::move(translator));
    // ScanContent does not set the mode itself as ScanDocument does. A value left from an earlier
    // XML document would turn off raw-text elements here.
    xmlMode_ = false;
    Bracketed(&TqsQ4RML_LowLevelProcessor::ScanContent);
}

// Keeps the handler's calls paired. If StartDocument throws, EndDocument is not called; once it
// has returned, a scan that throws still gets its EndDocument before the exception goes on to the
// caller.
void TqsQ4RML_LowLevelProcessor::Bracketed(void (TqsQ4RML_LowLevelProcessor::*scan)()) {
    try {
        handler_->StartDocument();
    } catch (...) {
        DetachSink();
        throw;
    }
    try {
        (this->*scan)();
    } catch (...) {
        handler_->EndDocument();
        DetachSink();
        throw;
    }
    handler_->EndDocument();
    DetachSink();
}

void TqsQ4RML_LowLevelProcessor::CalculateMessagePositions(IqsProcessingMessages* messages) {
    QS_ASSERT(messages, kUnit);
    if (characterSource_) {
        characterSource_->FeedTo(messages);
        return;
    }
    // For memory input the text is read again from the caller's buffer, which must therefore still
    // exist when positions are asked for after the scan.
    QS_ASSERT(sourceInfo_, kUnit);
    messages->MakeLineAndColInfo(sourceInfo_->GetName(), InputStart(), GetInputLength());
}

void TqsQ4RML_LowLevelProcessor::FeedPositionBuilder(IqsPositionInfoBuilder* builder) {
    QS_ASSERT(builder, kUnit);
    if (characterSource_)
        builder->CalculatePositions(characterSource_->GetBuffer(), characterSource_->GetLength());
    else
        builder->CalculatePositions(InputStart(), GetInputLength());
}

// Code 0 stands for a problem that has no hook code, such as an unfinished document type
// declaration; the hook is then not called.
void TqsQ4RML_LowLevelProcessor::CallHook(std::int32_t code) {
    if (code != 0 && errorHook_) errorHook_(code);
}

// Runs the hook, then stores the message, then tells the handler, and returns. The calling Scan
// method decides where the cursor stands when scanning goes on.
void TqsQ4RML_LowLevelProcessor::AddError(std::int32_t hookCode, const std::string& message, std::int32_t offset,
                                          std::int32_t length) {
    CallHook(hookCode);
    IntfPtr<IqsProcessingMessage> error = TqsProcessingMessage::CreateError(message, offset, length);
    error->SetSourceInfo(sourceInfo_);
    AddMessage(error);
    handler_->MessageReported(error.get());
}

// The message is stored and reported before the throw, so the handler sees it ahead of the
// EndDocument that Bracketed sends while the exception passes. The handler is checked because this
// method is public and can be called before one is set.
void TqsQ4RML_LowLevelProcessor::ReportError(const std::string& message, std::int32_t offset, std::int32_t length) {
    IntfPtr<IqsProcessingMessage> error = TqsProcessingMessage::Create(message, offset, length, kMessageFatalError);
    error->SetSourceInfo(sourceInfo_);
    AddMessage(error);
    if (handler_) handler_->MessageReported(error.get());
    throw EQSParsingError(message);
}

// ReportError with a hook call in front. It does not return, so callers need no code after it to
// leave their method.
void TqsQ4RML_LowLevelProcessor::Fatal(std::int32_t hookCode, const std::string& message, std::int32_t offset,
                                       std::int32_t length) {
    CallHook(hookCode);
    ReportError(message, offset, length);
}

bool TqsQ4RML_LowLevelProcessor::LookingAt(std::string_view text) const {
    // The length test must come first: it keeps memcmp from reading past the end of the input. The
    // cursor does not move.
    return static_cast<std::size_t>(CharsLeft()) >= text.size() && std::memcmp(Cursor(), text.data(), text.size()) == 0;
}

void TqsQ4RML_LowLevelProcessor::SkipWhiteSpace() { SkipCharsInSet(kWhiteSpace); }

void TqsQ4RML_LowLevelProcessor::ScanDocument() {
    // Reset before the prolog, since ScanProlog only ever switches XML mode on.
    xmlMode_ = false;
    ScanProlog();
    ExpectChar('<');
    // A "<" that starts no element here leaves the document without one.
    const char* name = Cursor();
    ScanStartTag();
    // ScanStartTag returns without a message and without moving when it finds no name, so an
    // unmoved cursor is the sign of failure. At the end of the input there is no character to
    // mark, hence length 0.
    if (Cursor() == name) ReportError("Element name expected after '<'", OffsetOf(name), AtEnd() ? 0 : 1);
    ScanContent();
    ScanMiscellany();
}

// Runs to the end of the input and does not match start tags with end tags, so whatever follows
// the root element's end tag is tokenized by this same loop.
void TqsQ4RML_LowLevelProcessor::ScanContent() {
    while (!AtEnd()) NextToken();
}

void TqsQ4RML_LowLevelProcessor::ScanProlog() {
    // The declaration counts only at the very start of the text. With a blank before "<?xml",
    // ScanMiscellany reads it as a processing instruction with target "xml", and the scan stays in
    // SGML mode.
    if (SkipIfString("<?x")) {
        xmlMode_ = true;
        ExpectCharPair('m', 'l');
        SkipWhiteSpace();
        const char* content = Cursor();
        // The declaration's content is not interpreted.
        if (!SkipPastCharPair('?', '>'))
            Fatal(8, "End of XML Declaration ('?>' expected, but not found", OffsetOf(content), 1);
    } else if (SkipIfString("<?X")) {
        TracepaneClient().WriteLine("Not implemented yet, error reporting on bad xml Declaration");
        SkipPastCharPair('?', '>');
    }
    ScanMiscellany();
    // Complete comments were already taken by ScanMiscellany, so a "<!" here has to open the
    // document type declaration.
    if (LookingAt("<!")) {
        const char* lessThan = Cursor();
        SetCursor(Cursor() + 2);
        ExpectString("DOCTYPE");
        SkipWhiteSpace();
        SkipCharsInSet(kNameChars);
        ScanDocTypeRest(lessThan);
        ScanMiscellany();
    }
}

// The external identifier and the internal subset are read past, not used;
// quoted parts may hold ">".
void TqsQ4RML_LowLevelProcessor::ScanDocTypeRest(const char* lessThan) {
    // In <!DOCTYPE q SYSTEM "a>b" [...]> the quoted part is jumped over whole, then the subset, so
    // only the last ">" ends the declaration. A quote that is never closed leaves the loop for the
    // fatal error below.
    while (!AtEnd()) {
        const char c = CurrentChar();
        Advance();
        if (c == '>') return;
        if ((c == '"' || c == '\'') && !SkipPastChar(c)) break;
        if (c == '[') ScanInternalSubset(Cursor() - 1);
    }
    // Length 9 marks "<!DOCTYPE", which the caller has already matched.
    Fatal(0, "Missing '>' to end the document type declaration.", OffsetOf(lessThan), 9);
}

// Cursor after the "["; ends after the "]" that closes the subset. Quoted
// strings, comments and processing instructions may hold "]" and ">".
void TqsQ4RML_LowLevelProcessor::ScanInternalSubset(const char* bracket) {
    bool closed = false;
    // Strings, comments and processing instructions are passed as whole units. An apostrophe
    // inside a comment therefore opens no string, and a "]" inside one does not close the subset.
    // Each break leaves closed false and so ends in the fatal error.
    while (!AtEnd() && !closed) {
        const char c = CurrentChar();
        if (c == ']') {
            Advance();
            closed = true;
        } else if (c == '"' || c == '\'') {
            Advance();
            if (!SkipPastChar(c)) break;
        } else if (LookingAt("<!--")) {
            SetCursor(Cursor() + 4);
            if (!SkipPastCharTriple('-', '-', '>')) break;
        } else if (LookingAt("<?")) {
            SetCursor(Cursor() + 2);
            if (!SkipPastCharPair('?', '>')) break;
        } else {
            Advance();
        }
    }
    if (!closed)
        Fatal(0, "Missing ']' to end the internal subset of the document type declaration.", OffsetOf(bracket), 1);
}

void TqsQ4RML_LowLevelProcessor::ScanMiscellany() {
    SkipWhiteSpace();
    // Stops with the cursor on a "<" that opens something else, so the caller can test it, or on
    // the first character that is not "<".
    while (CurrentChar() == '<') {
        if (LookingAt("<?")) {
            SetCursor(Cursor() + 2);
            ScanProcessingInstruction();
        } else if (LookingAt("<!--")) {
            // Skips only "<!", because ScanComment expects the cursor on the first "-".
            SetCursor(Cursor() + 2);
            ScanComment();
        } else {
            return;
        }
        SkipWhiteSpace();
    }
}

// Reads one token from the cursor. Character data, references and tags are each a separate call to
// the handler, so "a&lt;b" arrives as text, entity reference and text.
void TqsQ4RML_LowLevelProcessor::NextToken() {
    QS_ASSERT(!AtEnd(), kUnit);
    const char c = CurrentChar();
    // Must come before any Advance: when it returns false the cursor is still on the "<" or "&",
    // and the normal reading below starts from there.
    if (strayMarkupAsText_ && (c == '&' || c == '<') && TakeStrayMarkupChar()) return;
    if (c == '&') {
        MarkTokenStart();
        const char* ampersand = Cursor();
        Advance();
        if (AtEnd()) {
            // LiteralMarkupChar takes false for "&" and true for "<".
            handler_->LiteralMarkupChar(false);
            return;
        }
        switch (CurrentChar()) {
            case '#':
                ScanCharacterReference(ampersand);
                return;
            case ';':
                AddError(0, "&; is not a valid character sequence", OffsetOf(ampersand), 2);
                Advance();
                return;
            default:
                ScanEntityReference(ampersand);
                return;
        }
    }
    if (c != '<') {
        ScanCharacterData();
        return;
    }
    Advance();
    // In "a < b" the "<" is handed on as a literal, and the blank after it starts the next run of
    // character data.
    if (AtEnd() || kWhiteSpace.Contains(CurrentChar())) {
        handler_->LiteralMarkupChar(true);
        return;
    }
    switch (CurrentChar()) {
        case '!':
            Advance();
            if (AtEnd()) return;
            if (CurrentChar() == '-')
                ScanComment();
            else if (CurrentChar() == '[')
                ScanCDataSection();
            // Anything else after "<!" is read as character data.
            return;
        case '/':
            ScanEndTag();
            return;
        case '?':
            Advance();
            ScanProcessingInstruction();
            return;
        default:
            if (kNameStart.Contains(CurrentChar()))
                ScanStartTag();
            else
                handler_->LiteralMarkupChar(true);
            return;
    }
}

bool TqsQ4RML_LowLevelProcessor::KnowsElement(const char* name) const {
    // Without a provider each name counts as known, so TakeStrayMarkupChar then judges a tag by
    // its form alone.
    if (!schemaInfoProvider_) return true;
    const std::size_t length = MarkupNameLength(name, InputEnd());
    return length > 0 && schemaInfoProvider_->KnowsElement(std::string(name, length));
}

// All tests look ahead from a copy of the cursor, which moves only once the character is accepted
// as text. In "AT&T " the "&" gets the warning "&T" with length 2, is passed on as a literal, and
// the "T" is read again as character data.
bool TqsQ4RML_LowLevelProcessor::TakeStrayMarkupChar() {
    const char* p = Cursor();
    const char* end = InputEnd();
    // Followed by nothing, a blank or another character that starts no
    // markup, the character is a literal as always.
    if (end - p < 2) return false;
    const char next = p[1];
    const bool isLessThan = *p == '<';
    std::string problem;
    if (!isLessThan) {
        // An "&" before a blank or a digit is left to NextToken, which makes it a literal without
        // a warning.
        if (next != '#' && next != ';' && !kNameStart.Contains(next)) return false;
        if (IsCompleteReference(p, end)) return false;
        problem = "starts no complete reference";
    } else if (next == '!' || next == '?') {
        if (IsCompleteSpecialMarkup(p, end)) return false;
        problem = "starts no complete markup";
    } else if (next == '/' || kNameStart.Contains(next)) {
        const char* name = next == '/' ? p + 2 : p + 1;
        const bool known = KnowsElement(name);
        if (known && (next == '/' ? IsWellFormedEndTag(p, end) : IsWellFormedStartTag(p, end))) return false;
        // An empty name, as in "</>", is reported as an incomplete tag, since there is no name
        // that could be called unknown.
        problem = known || MarkupNameLength(name, end) == 0 ? "starts no complete tag" : "names no element of the markup";
    } else {
        return false;
    }
    // The character, a "#/!?;" after it, then the name that follows.
    const char* shownEnd = p + 1;
    // Shows the character that made this look like markup, so the warning reads "</foo" and not
    // just "<".
    if (std::strchr("#/!?;", next) != nullptr) ++shownEnd;
    while (shownEnd < end && shownEnd - p < kMaxShownStrayText && kNameChars.Contains(*shownEnd)) ++shownEnd;
    const std::string shown(p, static_cast<std::size_t>(shownEnd - p));
    const std::int32_t offset = OffsetOf(p);
    IntfPtr<IqsProcessingMessage> warning = TqsProcessingMessage::CreateWarning(
        "\"" + shown + "\" " + problem + "; the \"" + std::string(1, *p) + "\" is kept as text", offset,
        static_cast<std::int32_t>(shown.size()));
    warning->SetSourceInfo(sourceInfo_);
    AddMessage(warning);
    handler_->MessageReported(warning.get());
    // Only the one character is consumed. What follows is tokenized afresh, so a proper tag right
    // after the stray character is still found.
    Advance();
    handler_->LiteralMarkupChar(isLessThan);
    return true;
}

// NextToken comes here only when the cursor is on neither "<" nor "&", which guarantees at least
// one byte of data and so keeps ScanContent moving.
void TqsQ4RML_LowLevelProcessor::ScanCharacterData() {
    const char* start = Cursor();
    const char* end = InputEnd();
    // The first "<", then the first "&" before it.
    const auto* lessThan = static_cast<const char*>(std::memchr(start, '<', static_cast<std::size_t>(end - start)));
    const char* p = lessThan ? lessThan : end;
    // Searching only up to the "<" avoids running through the rest of the input for each piece of
    // text. In "ab&c<d" the "<" is at 4 and the "&" at 2, so the data is "ab".
    if (const auto* ampersand = static_cast<const char*>(std::memchr(start, '&', static_cast<std::size_t>(p - start))))
        p = ampersand;
    SetCursor(p);
    handler_->CharacterData(Pair(start, p));
}

void TqsQ4RML_LowLevelProcessor::ScanCharacterReference(const char* ampersand) {
    // Steps over the "#", so the body of "&#65;" is "65" and that of "&#x41;" is "x41".
    Advance();
    if (AtEnd()) {
        AddError(3, "Unexpected end of input after having seen beginning of character reference (&#).",
                 OffsetOf(ampersand), 2);
        return;
    }
    const char* body = Cursor();
    if (!SkipToChar(';')) {
        AddError(3, "Unexpected end of input while looking for ';' to end a character reference.", OffsetOf(ampersand),
                 2);
        return;
    }
    const std::string_view text(body, static_cast<std::size_t>(Cursor() - body));
    // A reference that names no character the document may hold would not
    // read back once written out: it is refused where it stands.
    const std::optional<std::uint32_t> code = CharacterReferenceNumber(text);
    if (code && IsDocumentCharacter(*code)) {
        handler_->CharacterReference(Pair(body, Cursor()));
        Advance();
        return;
    }
    // The ";" is passed before the message is made, so the marked length covers the whole
    // reference: 5 for "&#zz;".
    Advance();
    const std::string shown = "\"&#" + ShownText(text) + ";\" is no character reference: ";
    const std::string why =
        code ? CodePointName(*code) + " is no character a document may hold."
             : std::string("a decimal number, or \"x\" and a hexadecimal one, must stand between \"&#\" and \";\".");
    AddError(3, shown + why, OffsetOf(ampersand), static_cast<std::int32_t>(Cursor() - ampersand));
}

void TqsQ4RML_LowLevelProcessor::ScanEntityReference(const char* ampersand) {
    // An "&" followed by something that starts no name is plain text; the cursor stays on that
    // next character, which is read as the next token.
    if (!kNameStart.Contains(CurrentChar())) {
        handler_->LiteralMarkupChar(false);
        return;
    }
    const char* name = Cursor();
    SkipCharsInSet(kNameChars);
    // The extra 1 counts the "&". For "&amp;" this gives 4, and the message for a bad name adds 1
    // more for the ";".
    const std::int32_t length = static_cast<std::int32_t>(Cursor() - name) + 1;
    if (AtEnd()) {
        AddError(4, "Unexpected end of input while looking for ';' to end an entity reference.", OffsetOf(ampersand),
                 length);
    } else if (CurrentChar() == ';') {
        const std::string_view text(name, static_cast<std::size_t>(Cursor() - name));
        // The set that skipped the name looks at single characters, so the name as a whole is
        // checked again. The result is the index of the offending byte, or npos when there is
        // none.
        const std::size_t fault = ReferenceNameFault(text);
        if (fault == std::string_view::npos) {
            handler_->EntityReference(Pair(name, Cursor()));
            Advance();
            return;
        }
        Advance();
        AddError(4,
                 "\"&" + ShownText(text) + ";\" is no reference: the byte " + ShownText(text.substr(fault, 1)) +
                     " is no name character.",
                 OffsetOf(ampersand), length + 1);
    } else {
        AddError(4, "Missing ';' to end the entity reference.", OffsetOf(ampersand), length);
    }
}

void TqsQ4RML_LowLevelProcessor::ScanComment() {
    const char* firstMinus = Cursor();
    Advance();
    // A single "-" after "<!" opens no comment. The error is recorded and scanning goes on from
    // the character after that "-".
    if (CurrentChar() != '-') {
        AddError(7, "Missing '-->' to end the comment.", OffsetOf(firstMinus), 1);
        return;
    }
    Advance();
    const char* text = Cursor();
    // On success the cursor is behind "-->", so stepping back 3 gives the end of the text:
    // "<!--a-->" hands on "a". The search starts after the opening "--", whose dashes cannot serve
    // as part of the end.
    if (SkipPastCharTriple('-', '-', '>'))
        handler_->Comment(Pair(text, Cursor() - 3));
    else
        AddError(7, "Missing '-->' to end the comment.", OffsetOf(text - 3), 3);
}

void TqsQ4RML_LowLevelProcessor::ScanProcessingInstruction() {
    const char* target = Cursor();
    SkipCharsInSet(kNameChars);
    // Taken before the white space is skipped, so "<?q a b?>" gives target "q" and data "a b". For
    // "<?q?>" the data is empty.
    const PointerAndLength targetPair = Pair(target, Cursor());
    SkipWhiteSpace();
    const char* data = Cursor();
    if (SkipPastCharPair('?', '>'))
        handler_->ProcessingInstruction(targetPair, Pair(data, Cursor() - 2));
    else
        AddError(8, "Missing '?>' to end the processing instruction.", OffsetOf(data - 2), 2);
}

void TqsQ4RML_LowLevelProcessor::ScanCDataSection() {
    const char* lessThan = Cursor() - 2;
    Advance();
    // Unlike an unfinished section, which is only recorded, a "<![" without "CDATA[" stops the
    // scan.
    if (!SkipIfStringIgnoreCase("CDATA["))
        ReportError("CDATA ('<![CDATA[...]]>') section expected.", OffsetOf(lessThan), 3);
    const char* text = Cursor();
    if (SkipPastCharTriple(']', ']', '>'))
        handler_->CDataSection(Pair(text, Cursor() - 3));
    else
        AddError(5, "Unexpected end of input while looking for ']]>' to end a CDATA section.", OffsetOf(lessThan), 9);
}

void TqsQ4RML_LowLevelProcessor::ScanEndTag() {
    const char* lessThan = Cursor() - 1;
    Advance();
    const char* name = Cursor();
    // Everything up to ">" is the name, with no trimming: "</b >" hands on "b " and "</>" an empty
    // name.
    if (!SkipToChar('>')) {
        AddError(2, "Missing '>' to end the end tag.", OffsetOf(lessThan), 2);
        return;
    }
    handler_->EndTag(Pair(name, Cursor()));
    Advance();
}

std::int32_t TqsQ4RML_LowLevelProcessor::ScanQualifiedName() {
    const char* start = Cursor();
    SkipCharsInSet(kNameCharsBeforeColon);
    // The position counts from 1, so that 0 can mean no colon: "q:name" gives 2.
    colonPosition_ = 0;
    if (CurrentChar() == ':' && !AtEnd()) {
        colonPosition_ = static_cast<std::int32_t>(Cursor() - start) + 1;
        Advance();
        SkipCharsInSet(kNameChars);
    }
    return colonPosition_;
}

void TqsQ4RML_LowLevelProcessor::ScanStartTag() {
    TqsStartTagDuringParsing& tag = *startTag_;
    const char* name = Cursor();
    const std::int32_t colon = ScanQualifiedName();
    // No name, no message: ScanDocument detects this by the unmoved cursor, and NextToken calls
    // only after seeing a character that can start a name.
    if (Cursor() == name) return;
    tag.Reset(Pair(name, Cursor()), colon, OffsetOf(name));
    SkipWhiteSpace();
    while (!AtEnd() && CurrentChar() != '/' && CurrentChar() != '>') {
        const char* attributeName = Cursor();
        const std::int32_t attributeColon = ScanQualifiedName();
        // Also keeps the loop from standing still on a character that can begin no attribute.
        if (Cursor() == attributeName) ReportError("Attribute name expected", OffsetOf(Cursor()), 1);
        TqsAttributeDuringParsing& attribute = tag.NextAttribute();
        attribute.Name = Pair(attributeName, Cursor());
        attribute.ColonPosition = attributeColon;
        SkipWhiteSpace();
        ExpectChar('=');
        SkipWhiteSpace();
        ScanAttributeValue(attribute);
        // A declaration names its namespace in the value, so it is checked after it.
        attribute.CheckNamespaceDeclaration();
        tag.HasNamespaceDeclarations = tag.HasNamespaceDeclarations || attribute.IsNamespaceDeclaration;
        SkipWhiteSpace();
    }
    // An unclosed quoted value is caught here too, because ScanAttributeValue gives no message of
    // its own for it.
    if (AtEnd())
        Fatal(1, "Unexpected end of text while processing start tag: <" + tag.Name + ">", tag.NameOffset,
              tag.NamePair.length);
    if (CurrentChar() == '/') {
        Advance();
        ExpectChar('>');
        tag.IsEmpty = true;
    } else {
        tag.IsEmpty = false;
        Advance();
    }
    // Has to come before the raw-text question and before StartTag, so that the handler has dealt
    // with the tag's namespace when it answers either.
    handler_->ResolveStartTagNamespace(tag);
    // An empty tag has no content to read, and in XML mode no element is raw text.
    if (!tag.IsEmpty && !xmlMode_ && handler_->IsRawTextElement(tag)) {
        ScanRawText(tag);
        return;
    }
    handler_->StartTag(tag);
}

void TqsQ4RML_LowLevelProcessor::ScanAttributeValue(TqsAttributeDuringParsing& attribute) {
    const char quote = CurrentChar();
    if (!AtEnd() && (quote == '"' || quote == '\'')) {
        Advance();
        const char* value = Cursor();
        // The value is the text between the quotes as it stands; references in it are not resolved
        // here. Without a closing quote there is nothing to step over.
        const bool closed = SkipToChar(quote);
        attribute.Value = Pair(value, Cursor());
        attribute.QuoteKind = quote == '"' ? kDoubleQuotedValue : kSingleQuotedValue;
        if (closed) Advance();
        return;
    }
    const char* value = Cursor();
    SkipCharsInSet(kUnquotedValueChars);
    if (Cursor() == value) ReportError("Attribute value expected", OffsetOf(Cursor()), 1);
    attribute.Value = Pair(value, Cursor());
    attribute.QuoteKind = kUnquotedValue;
}

// Hands start tag, text and end tag to the handler in one StartTagWithText call, with no separate
// StartTag or EndTag. For "<q>a<b</Q>" the text is "a<b", since only the element's own end tag
// stops the search.
void TqsQ4RML_LowLevelProcessor::ScanRawText(TqsStartTagDuringParsing& tag) {
    const char* content = Cursor();
    const char* end = InputEnd();
    const std::size_t nameLength = static_cast<std::size_t>(tag.NamePair.length);
    for (const char* p = content; end - p >= 2; ++p) {
        if (p[0] != '<' || p[1] != '/') continue;
        const char* name = p + 2;
        // The length test comes first, so that the byte after the name is inside the input when it
        // is read. That byte must be ">", so "</q >" counts as text; the names are compared
        // without regard to case.
        if (static_cast<std::size_t>(end - name) <= nameLength || name[nameLength] != '>' ||
            !AnsiSameText(std::string_view(name, nameLength), tag.Name))
            continue;
        // Points at the name as written in the end tag, which may differ in case from the start
        // tag.
        rawTextEndTag_ = {name, tag.NamePair.length};
        SetCursor(name + nameLength + 1);
        handler_->StartTagWithText(tag, Pair(content, p), rawTextEndTag_);
        return;
    }
    Fatal(6, "Unexpected end of text while looking for matching end tag to: <" + tag.Name + ">", tag.NameOffset,
          tag.NamePair.length);
}

}  // namespace vessaro
