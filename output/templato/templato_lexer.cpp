/*
 * Splits a template file into lexemes. HandleChar looks for the opening tag of a template and
 * passes over comments and other text between templates without making lexemes. From a tag,
 * control goes through ReadHeader to ReadBody, which gathers literal text and calls ReadCommand at
 * each "[%" until the end tag. Problems are reported to the task, and after most of them reading
 * goes on, so one pass can collect several messages.
 */
#include "output/templato/templato_lexer.h"

#include <memory>

#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"
#include "output/parsingkit/parsing_task.h"
#include "output/templato/templato_lexemes.h"

namespace vessaro {

namespace {

// Starts at 1 because character 0 marks the end of the text and must not be skipped.
const TCharSet kWhiteSpace = TCharSet::Range(1, 32);
const TCharSet kHeaderSpace = TCharSet::Of("\t ");
const TCharSet kLineBreak = TCharSet::Of("\r\n");
const TCharSet kIdentifierStart = TCharSet::Range('A', 'Z') | TCharSet::Range('a', 'z') | TCharSet::Of("_");
const TCharSet kIdentifierChar = kIdentifierStart | TCharSet::Range('0', '9');
const TCharSet kBodyStop = TCharSet::Of("<[");

constexpr const char* kTemplateEnd = "</Template>";

// Only the first word of a command comes through here, so "if" later in a command is a plain
// identifier. The word must follow "[%" directly: in "[% If%]" the first word is empty and If
// becomes an ordinary identifier.
std::unique_ptr<TqsLexeme> FirstWordLexeme(const std::string& word) {
    if (AnsiSameText(word, "if"))
        return std::make_unique<TqsTemplatoLexeme_ReservedWord>(TqsTemplatoLexeme_ReservedWord::kIf);
    if (AnsiSameText(word, "else"))
        return std::make_unique<TqsTemplatoLexeme_ReservedWord>(TqsTemplatoLexeme_ReservedWord::kElse);
    if (AnsiSameText(word, "endif"))
        return std::make_unique<TqsTemplatoLexeme_ReservedWord>(TqsTemplatoLexeme_ReservedWord::kEndif);
    return std::make_unique<TqsTemplatoLexeme_Identifier>(word);
}

}  // namespace

void TqsTemplatoLexer::SkipWhiteSpace() { ReadWhileInSet(kWhiteSpace); }
void TqsTemplatoLexer::SkipHeaderSpaces() { ReadWhileInSet(kHeaderSpace); }
void TqsTemplatoLexer::SkipLineBreaks() { ReadWhileInSet(kLineBreak); }

void TqsTemplatoLexer::HandleChar(char c) {
    // Goes back to the '<' so that a whole comment or tag can be matched. When neither is there,
    // the Advance(1) at the end moves past it, or the same '<' would be met again.
    if (c == '<') StepBack(1);
    SkipWhiteSpace();
    while (MatchAt("<!--")) {
        SkipPast("-->");
        SkipWhiteSpace();
    }
    if (SkipPastCI("<Template"))
        ReadHeader();
    else
        Advance(1);
}

void TqsTemplatoLexer::ReadHeader() {
    SkipHeaderSpaces();
    if (!ExpectCI("Name")) return;
    SkipHeaderSpaces();
    if (!ExpectChar('=')) return;
    SkipHeaderSpaces();
    std::string name;
    std::uint8_t quoteKind = 0;
    // A missing name is reported but does not stop the header: the body is still read, so its
    // messages appear too. A missing Name, '=' or '>' does end it, and the body is not read as
    // one.
    if (ReadNameOrQuotedString("Template Name", name, quoteKind))
        AddLexeme(std::make_unique<TqsTemplatoLexeme_TemplateName>(name, quoteKind));
    SkipHeaderSpaces();
    if (!ExpectChar('>')) return;
    SkipLineBreaks();
    ReadBody();
}

bool TqsTemplatoLexer::ReadNameOrQuotedString(const std::string& description, std::string& name,
                                              std::uint8_t& quoteKind) {
    SetMark();
    const char c = CurrentChar();
    if (c == '"' || c == '\'') {
        Advance(1);
        // Kept because reading moves the position on; the error is to point to the start of the
        // string.
        const std::int32_t inside = Position();
        bool pastLine = false;
        name = ReadQuotedOnLine(c, pastLine);
        if (pastLine) Task()->AddErrorAtChars(inside, inside, "String literal exceeding end of line.");
        quoteKind = c == '"' ? TqsTemplatoLexeme_QuotedStringOrIdentifier::kDoubleQuote
                             : TqsTemplatoLexeme_QuotedStringOrIdentifier::kSingleQuote;
        return true;
    }
    if (kIdentifierStart.Contains(c)) {
        name = ReadWhileInSet(kIdentifierChar);
        quoteKind = TqsTemplatoLexeme_QuotedStringOrIdentifier::kNoQuote;
        return true;
    }
    Task()->AddMessageAtChars(Position(), Position(),
                              (description.empty() ? std::string("Identifier or quoted string") : description) +
                                  " expected.");
    return false;
}

// Adds a lexeme even for empty text, so in "a[%X%][%Y%]" an empty text stands between the two
// commands. The line break before a command or the end tag is dropped.
void TqsTemplatoLexer::FlushText(std::string& text) {
    RemoveTrailingLineBreak(text);
    AddLexeme(std::make_unique<TqsTemplatoLexeme_NormalText>(text));
    text.clear();
    SetMark();
}

void TqsTemplatoLexer::ReadBody() {
    std::string text;
    SetMark();
    for (;;) {
        const char c = CurrentChar();
        const char next = PeekChar(1);
        if (c == '[' && next == '%') {
            FlushText(text);
            ReadCommand();
            SetMark();
        } else if (c == '[') {
            // A '[' that opens no command is literal. It is taken here because ReadUntilInSet
            // stops at it and would read nothing, repeating the loop forever; the lone '<' below
            // is handled alike.
            text += '[';
            Advance(1);
        } else if (c == '<' && next == '/' && MatchAtCI(kTemplateEnd)) {
            FlushText(text);
            // The length of kTemplateEnd; the two must change together.
            Advance(11);
            return;
        } else if (c == '<') {
            text += '<';
            Advance(1);
        } else if (c == '\0') {
            return;  // the end of the text: what was gathered since the last command is lost
        } else {
            text += ReadUntilInSet(kBodyStop);
        }
    }
}

// For "[%Demo.EnumItems>>Row%]" the lexemes are the command start, Demo, a dot, EnumItems, the
// enumeration marker, Row and the command end. Whether that order makes sense is not checked here.
void TqsTemplatoLexer::ReadCommand() {
    SetMark();
    AddLexeme(std::make_unique<TqsTemplatoLexeme_CommandStart>());
    Advance(2);
    if (CurrentChar() == '%') {
        Advance(1);
        SetMark();
        AddLexeme(std::make_unique<TqsTemplatoLexeme_InvokeTemplate>(ReadWhileInSet(kIdentifierChar)));
    } else {
        SetMark();
        AddLexeme(FirstWordLexeme(ReadWhileInSet(kIdentifierChar)));
    }
    for (;;) {
        SkipWhiteSpace();
        SetMark();
        if (MatchAt("%]")) {
            AddLexeme(std::make_unique<TqsTemplatoLexeme_CommandEnd>());
            Advance(2);
            break;
        }
        if (CurrentChar() == '.') {
            AddLexeme(std::make_unique<TqsTemplatoLexeme_Dot>());
            Advance(1);
        } else if (MatchAt(">>")) {
            AddLexeme(std::make_unique<TqsTemplatoLexeme_EnumMarker>());
            Advance(2);
        } else if (kIdentifierStart.Contains(CurrentChar())) {
            AddLexeme(std::make_unique<TqsTemplatoLexeme_Identifier>(ReadWhileInSet(kIdentifierChar)));
        } else {
            // The end of the text lands here as well. The rest of the command is skipped, so it
            // yields one message and no command end lexeme.
            Task()->AddMessageAtChars(Position(), Position(),
                                      "Unexpected lexeme. Identifier, '.', '>>' or '%]' expected.");
            SkipPast("%]");
            break;
        }
    }
    // Together with FlushText this keeps a command on a line of its own from leaving line breaks
    // in the output.
    SkipLineBreaks();
}

}  // namespace vessaro
