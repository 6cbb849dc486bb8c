// The lexer of template files: headers, bodies, commands, comments and the
// messages of malformed files.

#include <gtest/gtest.h>

#include "output/parsingkit/lexeme_list.h"
#include "output/parsingkit/message_holder.h"
#include "output/parsingkit/parsing_errors.h"
#include "output/templato/templato_lexeme_listing.h"
#include "output/templato/templato_lexemes.h"
#include "output/templato/templato_parsing_task.h"

namespace vessaro {
namespace {

// Turns each CR and LF into a visible two-character escape, so expected strings and failure output
// stay on one line. A backslash already in the text is not escaped, so a written backslash-r and a
// real carriage return look the same here.
std::string Shown(std::string text) {
    std::string shown;
    for (char c : text) shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return shown;
}

// Punctuation as written; other lexemes as their class (short) and written text.
std::string Short(const TqsLexeme& lexeme) {
    // The class is compared by its name as text, so renaming a lexeme class without changing these
    // strings sends it to the last return, where it loses its prefix.
    const std::string name = TemplatoLexemeClassName(lexeme);
    if (name == "TqsTemplatoLexeme_CommandStart" || name == "TqsTemplatoLexeme_CommandEnd" ||
        name == "TqsTemplatoLexeme_Dot" || name == "TqsTemplatoLexeme_EnumMarker")
        return lexeme.GetWrittenText();
    if (name == "TqsTemplatoLexeme_TemplateName") return "Name:" + lexeme.GetWrittenText();
    if (name == "TqsTemplatoLexeme_NormalText") return "Text:" + Shown(lexeme.GetWrittenText());
    if (name == "TqsTemplatoLexeme_Identifier") return "Id:" + lexeme.GetWrittenText();
    if (name == "TqsTemplatoLexeme_InvokeTemplate") return "Invoke:" + lexeme.GetWrittenText();
    // The prefix is what tells a reserved word from an identifier: in [%IF a.If%] the first word
    // shows as If and the last as Id:If. The written text of a reserved word has one fixed
    // spelling, so IF, else and EndIf show as If, Else and Endif.
    return lexeme.GetWrittenText();  // reserved words
}

struct Lexed {
    std::string lexemes;
    std::string messages;
    bool raised = false;
};

// Runs a new parsing task over the text and flattens its results into strings. Lexemes and
// messages are read after the try block, so whatever was collected before a syntax error is still
// reported. With offsets, each lexeme is preceded by its start, counted from 1.
Lexed Lex(const std::string& text, bool withOffsets = false) {
    TqsTemplatoParsingTask task;
    task.SetUsesWaitCursor(false);
    task.Prepare();
    Lexed lexed;
    try {
        task.LexText(text);
    } catch (const EL1Parsing_SyntaxError&) {
        // Only the syntax error is turned into a flag; another exception leaves the helper and
        // fails the test that called it.
        lexed.raised = true;
    }
    for (int i = 0; i < task.Lexemes()->Count(); ++i) {
        const TqsLexeme& lexeme = *task.Lexemes()->Get(i);
        if (!lexed.lexemes.empty()) lexed.lexemes += ' ';
        lexed.lexemes += withOffsets ? std::to_string(lexeme.StartOffset()) + ":" + Short(lexeme) : Short(lexeme);
    }
    // Each message ends in a semicolon, so an empty string means that no message of any kind was
    // recorded.
    for (const auto& m : task.MessageHolder()->GetSortedMessages(kAllParsingMessageKinds))
        lexed.messages += std::to_string(m.startOffset) + " " + m.text + ";";
    return lexed;
}

// One row of the table. The name becomes part of the test's name, so GoogleTest needs it unique
// and made of letters, digits or underscores.
struct LexerCase {
    const char* name;
    std::string text;
    std::string lexemes;
    std::string messages;
};

class TemplatoLexer : public ::testing::TestWithParam<LexerCase> {};

// Even the malformed texts in this table must not raise: their faults are recorded as messages and
// lexing either resumes or ends quietly.
TEST_P(TemplatoLexer, SplitsTemplatesIntoLexemes) {
    const Lexed lexed = Lex(GetParam().text);
    EXPECT_EQ(lexed.lexemes, GetParam().lexemes);
    EXPECT_EQ(lexed.messages, GetParam().messages);
    EXPECT_FALSE(lexed.raised);
}

const std::string kUnexpected = "Unexpected lexeme. Identifier, '.', '>>' or '%]' expected.";

// In the empty command, the invocation lexeme is a bare % and the ] at offset 21 is unexpected.
// Everything through the next %] is then skipped, so neither "a" nor B yields a lexeme and reading
// resumes at "c". The header cases differ in how much survives: a missing name still lets the body
// be read, while a missing = or > drops it. In a body, text between adjacent commands appears as
// an empty Text lexeme, and a command cut by the end is reported one past the last character.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplatoLexer,
    ::testing::Values(
        LexerCase{"HeaderInAnyCaseWithASingleQuotedName", "<template name = 'x'>b</TEMPLATE>", "Name:'x' Text:b", ""},
        LexerCase{"DoubledQuotesInAName", "<Template Name=\"a\"\"b\">x</Template>", "Name:\"a\"\"b\" Text:x", ""},
        LexerCase{"AHeaderBrokenBeforeNameFailsOnName", "<Template\r\nName=T>x</Template>", "", "10 'Name' expected.;"},
        LexerCase{"AnyWordStartingWithTemplateStartsAHeader", "<Templates>", "", "10 'Name' expected.;"},
        LexerCase{"ABlankBeforeIfMakesItAnIdentifier", "<Template Name=T>[% If Demo.Yes%]</Template>",
                  "Name:T Text: [% Id: Id:If Id:Demo . Id:Yes %] Text:", ""},
        LexerCase{"AnEmptyCommandSkipsToTheNextCommandEnd", "<Template Name=T>[%%]a[%B%]c</Template>",
                  "Name:T Text: [% Invoke:% Text:c", "21 " + kUnexpected + ";"},
        LexerCase{"OneLineBreakBeforeACommandAndAllAfterItVanish",
                  "<Template Name=\"T\">\r\na\r\n\r\n[%Demo.Name%]\r\n\r\nb\r\n</Template>",
                  "Name:\"T\" Text:a\\r\\n [% Id:Demo . Id:Name %] Text:b", ""},
        LexerCase{"ATemplateWithoutItsEndLosesTheLastText", "<Template Name=T>a[%X%]b",
                  "Name:T Text:a [% Id:X %]", ""},
        LexerCase{"ACommentAfterWhiteSpaceIsSkipped", " <!-- <Template Name=A>a</Template> -->", "", ""},
        LexerCase{"ACommentAfterOtherTextIsNot", "xy <!-- <Template Name=A>a</Template> -->", "Name:A Text:a", ""},
        LexerCase{"TextOutsideTemplatesIsIgnored",
                  "junk <Template Name=A>a</Template> between <Template Name=B>b</Template> tail",
                  "Name:A Text:a Name:B Text:b", ""},
        LexerCase{"BracketsAndAnglesAreLiteralInABody", "<Template Name=T>a[b<c</d</Template>",
                  "Name:T Text:a[b<c</d", ""},
        LexerCase{"ReservedWordsInAnyCaseAndOnlyFirst", "<Template Name=T>[%IF a.If%][%else%][%EndIf%]</Template>",
                  "Name:T Text: [% If Id:a . Id:If %] Text: [% Else %] Text: [% Endif %] Text:", ""},
        LexerCase{"EnumerationAndInvocation", "<Template Name=T>[%Demo.EnumItems >> Item%][%%Other%]</Template>",
                  "Name:T Text: [% Id:Demo . Id:EnumItems >> Id:Item %] Text: [% Invoke:%Other %] Text:", ""},
        LexerCase{"AMissingNameStillReadsTheBody", "<Template Name=>x</Template>", "Text:x",
                  "16 Template Name expected.;"},
        LexerCase{"AMissingEqualsEndsTheHeader", "<Template Name T>x</Template>", "", "16 '=' expected.;"},
        LexerCase{"AMissingCloseEndsTheHeader", "<Template Name=T x>y</Template>", "Name:T", "18 '>' expected.;"},
        LexerCase{"AnUnexpectedCharacterInACommand", "<Template Name=T>[%A ! B%]x</Template>",
                  "Name:T Text: [% Id:A Text:x", "22 " + kUnexpected + ";"},
        LexerCase{"ACommandCutByTheEnd", "<Template Name=T>[%A", "Name:T Text: [% Id:A",
                  "21 " + kUnexpected + ";"},
        LexerCase{"AnEmptyText", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplatoLexerOffsets, EveryLexemeStartsWhereItIsWritten) {
    EXPECT_EQ(Lex("<Template Name=\"T\">a[%B.C>>D%]e\r\n</Template>", true).lexemes,
              "16:Name:\"T\" 20:Text:a 21:[% 23:Id:B 24:. 25:Id:C 26:>> 28:Id:D 29:%] 31:Text:e");
    // The empty text before the command shares offset 18 with [%. An invocation's offset is that
    // of its name: X stands at 21, although the written text %X includes the percent sign at 20.
    EXPECT_EQ(Lex("<Template Name=T>[%%X%]</Template>", true).lexemes, "16:Name:T 18:Text: 18:[% 21:Invoke:%X 22:%] 24:Text:");
}

// Unlike the faults in the table above, this one both records a message and raises. The name
// lexeme is never added, and the message points at 17, the first character after the opening
// quote.
TEST(TemplatoLexerErrors, AQuotedNamePastItsLineStopsTheLexer) {
    const Lexed lexed = Lex("<Template Name=\"T\r\n\">x</Template>");
    EXPECT_TRUE(lexed.raised);
    EXPECT_EQ(lexed.lexemes, "");
    EXPECT_EQ(lexed.messages, "17 String literal exceeding end of line.;");
}

TEST(TemplatoLexerListing, ShowsOffsetClassAndWrittenText) {
    TqsTemplatoLexeme_NormalText text("a\r\nb");
    text.SetStartOffset(12);
    EXPECT_EQ(ListTemplatoLexeme(text), "12 TqsTemplatoLexeme_NormalText \"a\\r\\nb\"");
    // The constructor takes the bare name and the kind of quote; the written text adds the quotes
    // and doubles the one inside, giving 'it''s'. Without SetStartOffset the listing shows offset
    // 0.
    TqsTemplatoLexeme_TemplateName name("it's", TqsTemplatoLexeme_QuotedStringOrIdentifier::kSingleQuote);
    EXPECT_EQ(ListTemplatoLexeme(name), "0 TqsTemplatoLexeme_TemplateName \"'it''s'\"");
}

}  // namespace
}  // namespace vessaro
