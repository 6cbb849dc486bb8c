/*
 * Checks how Delphi source is cut into tokens, what the tokens report about themselves, and how
 * include directives are followed. Lex and LexFile wrap a text or a file as a character source and
 * pass it to LexSource, which runs the lexer to its end and returns tokens and messages as text to
 * compare. Tests that need the lexer or a token itself call NextToken directly. A token must be
 * used before the next such call, because the lexer may hand out the same object again. The
 * calling loop passes an include directive to HandleInclude, after which NextToken yields the
 * included file's tokens and then those after the directive.
 */
#include "sourceanalysis/parsing/delphi_lexer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/parsing/keyword_tables.h"
#include "sourceanalysis/tests/lexer_test_support.h"

using namespace vessaro;
using vessaro::testing_support::Describe;
using vessaro::testing_support::Join;
using vessaro::testing_support::MessageLines;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Keeps log entries as text in order of arrival, with a prefix for their kind, so a test can
// compare the whole log at once.
class RecordingLogger : public TqsLogger {
public:
    void LogUserWarning(const std::string& text) override { entries.push_back("warning: " + text); }
    void LogBug(const std::string& text, const std::string& context) override {
        entries.push_back("bug: " + text + " (" + context + ")");
    }
    std::vector<std::string> entries;
};

// The outcome of one run in comparable form: the described tokens joined by single spaces, and one
// line for each message.
struct Lexed {
    std::string tokens;
    std::vector<std::string> messages;
};

// Lexes the source, following Include directives as the preprocessor would.
Lexed LexSource(IntfPtr<Iqs_CharacterSource> source, IntfPtr<IqsFilenameResolver> resolver = nullptr) {
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    // The message receiver and the resolver are set before the source, so both are in place when
    // the first token is read. The resolver may be null; the include tests that pass none still
    // find files relative to the including file.
    lexer->SetNextProcessingMessages(messages);
    lexer->SetFilenameResolver(resolver);
    lexer->SetCharacterSource(source);
    std::vector<std::string> tokens;
    while (TqsDelphiToken* token = lexer->NextToken()) {
        // The token is turned into text before NextToken is called again, since a directive token
        // can be reused and would then hold other content.
        tokens.push_back(Describe(*token));
        auto* directive = dynamic_cast<TDelphiToken_CompDirective*>(token);
        // This call comes right after the directive's own token, so the included file's tokens
        // follow it directly in the list. HandleInclude works from the token, so it has to run
        // before the next NextToken.
        if (directive && directive->GetDirectiveKind() == cdInclude) lexer->HandleInclude(directive);
    }
    return {Join(tokens), MessageLines(messages.get())};
}

// Lexes a text held in memory. Include tests use LexFile instead, because a relative include name
// needs the directory of a real file.
Lexed Lex(const std::string& text) {
    return LexSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource(text)));
}

Lexed LexFile(const std::string& fileName, IntfPtr<IqsFilenameResolver> resolver = nullptr) {
    return LexSource(IntfPtr<Iqs_CharacterSource>(new Tqs_FilemappedCharacterSource(fileName)), resolver);
}

// A source text and the whole token list it must give. Blanks between the entries come from
// joining; a blank in the source shows up as WhiteSpace[ ].
struct TokenCase {
    const char* text;
    const char* tokens;
};

// Going through std::string prints the text quoted, with line ends and bytes above 127 escaped, so
// cases that differ only in such characters can be told apart in a failure.
void PrintTo(const TokenCase& k, std::ostream* os) { *os << ::testing::PrintToString(std::string(k.text)); }

// Shared by several groups of cases below, which differ only in the rule they show. They all
// expect a run without messages.
class LexerTokensTest : public ::testing::TestWithParam<TokenCase> {};

// Cases are whole snippets because a token can depend on what came before it. In "const C=^T;" the
// caret and T form one ControlString, while in "type P=^T;" they are a SpecialSingleChar and an
// Identifier: the section keyword decides.
TEST_P(LexerTokensTest, GivesTheTokens) {
    const Lexed lexed = Lex(GetParam().text);
    EXPECT_EQ(lexed.tokens, GetParam().tokens);
    // The streamed part is evaluated only when the expectation fails, that is when there is a
    // message, so front() is not called on an empty vector.
    EXPECT_TRUE(lexed.messages.empty()) << lexed.messages.front();
}

// A number after a class name tells words or pairs apart and does not depend on letter case: BEGIN
// and Begin are both ReservedWord4. "<=" is one pair but "<>" is two single characters. In "1..9"
// the dots form a pair and are not taken into a real number. An unclosed quoted string stops
// before the line end, whereas an unclosed comment or a double-quoted string runs on over it.
// "(*)" is already a closed comment, its one star serving both ends, and "(**j*)" needs one more
// star to be a JavaDocComment.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexerTokensTest,
    ::testing::Values(
        TokenCase{"", ""}, TokenCase{"a:=b", "Identifier[a] SpecialCharPair2[:=] Identifier[b]"},
        TokenCase{"x<>y", "Identifier[x] SpecialSingleChar[<] SpecialSingleChar[>] Identifier[y]"},
        TokenCase{"<=>=..(..)",
                  "SpecialCharPair0[<=] SpecialCharPair1[>=] SpecialCharPair3[..] SpecialCharPair6[(.] "
                  "SpecialCharPair7[.)]"},
        TokenCase{"BEGIN Begin absolute",
                  "ReservedWord4[BEGIN] WhiteSpace[ ] ReservedWord4[Begin] WhiteSpace[ ] "
                  "Directive0[absolute]"},
        TokenCase{"_x1 \xC4r\xF6", "Identifier[_x1] WhiteSpace[ ] Identifier[\xC4r\xF6]"},
        TokenCase{"'it''s'", "QuotedString['it''s']"},
        TokenCase{"'abc\r\nx", "QuotedString['abc] NL[\r\n] Identifier[x]"},
        TokenCase{"'abc\nx", "QuotedString['abc] NL[\n] Identifier[x]"},
        TokenCase{"'a'#13#$0A'b'", "QuotedString['a'] ControlString[#13] ControlString[#$0A] QuotedString['b']"},
        TokenCase{"{a} (*b*) //c", "Comment[{a}] WhiteSpace[ ] Comment[(*b*)] WhiteSpace[ ] Comment[//c]"},
        TokenCase{"(*)x", "Comment[(*)] Identifier[x]"}, TokenCase{"(**)x", "Comment[(**)] Identifier[x]"},
        TokenCase{"{ never closed\r\n x", "Comment[{ never closed\r\n x]"},
        TokenCase{"(* never closed *", "Comment[(* never closed *]"},
        TokenCase{"{:d}(*:d*)//:d", "DocComment[{:d}] DocComment[(*:d*)] DocComment[//:d]"},
        TokenCase{"{**j}(***j*)//**j", "JavaDocComment[{**j}] JavaDocComment[(***j*)] JavaDocComment[//**j]"},
        TokenCase{"{*j}(**j*)", "Comment[{*j}] Comment[(**j*)]"}, TokenCase{"{#f}", "FormalComment[{#f}]"},
        TokenCase{"{$IFDEF X}(*$IFDEF X*)", "CompDirective[{$IFDEF X}] CompDirective[(*$IFDEF X*)]"},
        TokenCase{"1.5e-3 1E5 2.5 7",
                  "UnsignedReal[1.5e-3] WhiteSpace[ ] UnsignedReal[1E5] WhiteSpace[ ] "
                  "UnsignedReal[2.5] WhiteSpace[ ] UnsignedInteger[7]"},
        TokenCase{"1..9", "UnsignedInteger[1] SpecialCharPair3[..] UnsignedInteger[9]"},
        TokenCase{"$FF $", "HexInteger[$FF] WhiteSpace[ ] HexInteger[$]"},
        TokenCase{"\"mov\r\nax\"x\"open", "ASMString[\"mov\r\nax\"] Identifier[x] ASMString[\"open]"},
        TokenCase{"a^.b[1]@c;",
                  "Identifier[a] SpecialSingleChar[^] SpecialSingleChar[.] Identifier[b] "
                  "SpecialSingleChar[[] UnsignedInteger[1] SpecialSingleChar[]] SpecialSingleChar[@] "
                  "Identifier[c] SpecialSingleChar[;]"},
        TokenCase{"\t \x01x", "WhiteSpace[\t \x01] Identifier[x]"}));

// A caret and one character is a control character where a value starts;
// after a value it dereferences, and where a type starts it points.
INSTANTIATE_TEST_SUITE_P(
    Carets, LexerTokensTest,
    ::testing::Values(
        TokenCase{"C=^C;", "Identifier[C] SpecialSingleChar[=] ControlString[^C] SpecialSingleChar[;]"},
        TokenCase{"#27^[^]^\\^^^@^_", "ControlString[#27] ControlString[^[] ControlString[^]] ControlString[^\\] "
                                         "ControlString[^^] ControlString[^@] ControlString[^_]"},
        TokenCase{"'a'^m^J'b'", "QuotedString['a'] ControlString[^m] ControlString[^J] QuotedString['b']"},
        TokenCase{"[^A..^Z]", "SpecialSingleChar[[] ControlString[^A] SpecialCharPair3[..] ControlString[^Z] "
                              "SpecialSingleChar[]]"},
        TokenCase{"case K of ^C:X:=^H;",
                  "ReservedWord5[case] WhiteSpace[ ] Identifier[K] WhiteSpace[ ] ReservedWord37[of] WhiteSpace[ ] "
                  "ControlString[^C] SpecialSingleChar[:] Identifier[X] SpecialCharPair2[:=] ControlString[^H] "
                  "SpecialSingleChar[;]"},
        TokenCase{"P^[1]", "Identifier[P] SpecialSingleChar[^] SpecialSingleChar[[] UnsignedInteger[1] "
                           "SpecialSingleChar[]]"},
        TokenCase{"F(X)^.Y", "Identifier[F] SpecialSingleChar[(] Identifier[X] SpecialSingleChar[)] "
                             "SpecialSingleChar[^] SpecialSingleChar[.] Identifier[Y]"},
        TokenCase{"type P=^T;Q=^TFoo;", "ReservedWord57[type] WhiteSpace[ ] Identifier[P] SpecialSingleChar[=] "
                                         "SpecialSingleChar[^] Identifier[T] SpecialSingleChar[;] Identifier[Q] "
                                         "SpecialSingleChar[=] SpecialSingleChar[^] Identifier[TFoo] "
                                         "SpecialSingleChar[;]"},
        TokenCase{"const C=^T;", "ReservedWord7[const] WhiteSpace[ ] Identifier[C] SpecialSingleChar[=] "
                                 "ControlString[^T] SpecialSingleChar[;]"},
        // Parameters marked const stay in the type section.
        TokenCase{"type F=function(const A:T):T;P=^T;",
                  "ReservedWord57[type] WhiteSpace[ ] Identifier[F] SpecialSingleChar[=] ReservedWord22[function] "
                  "SpecialSingleChar[(] ReservedWord7[const] WhiteSpace[ ] Identifier[A] SpecialSingleChar[:] "
                  "Identifier[T] SpecialSingleChar[)] SpecialSingleChar[:] Identifier[T] SpecialSingleChar[;] "
                  "Identifier[P] SpecialSingleChar[=] SpecialSingleChar[^] Identifier[T] SpecialSingleChar[;]"},
        TokenCase{"var V:^T;", "ReservedWord61[var] WhiteSpace[ ] Identifier[V] SpecialSingleChar[:] "
                               "SpecialSingleChar[^] Identifier[T] SpecialSingleChar[;]"},
        TokenCase{"array of ^T", "ReservedWord1[array] WhiteSpace[ ] ReservedWord37[of] WhiteSpace[ ] "
                                 "SpecialSingleChar[^] Identifier[T]"},
        TokenCase{"set of ^A", "ReservedWord48[set] WhiteSpace[ ] ReservedWord37[of] WhiteSpace[ ] "
                               "ControlString[^A]"},
        TokenCase{"const R:T=(K:^C);", "ReservedWord7[const] WhiteSpace[ ] Identifier[R] SpecialSingleChar[:] "
                                       "Identifier[T] SpecialSingleChar[=] SpecialSingleChar[(] Identifier[K] "
                                       "SpecialSingleChar[:] ControlString[^C] SpecialSingleChar[)] "
                                       "SpecialSingleChar[;]"}));

// Every line end counts once: CR LF, a lone CR, a lone LF.
// The ends of comments and strings as the scanning loops find them, and
// words that are keywords in any case or only start like one.
INSTANTIATE_TEST_SUITE_P(
    EndsAndWords, LexerTokensTest,
    ::testing::Values(TokenCase{"(* a ** b *)x", "Comment[(* a ** b *)] Identifier[x]"},
                      TokenCase{"(* a *x*)", "Comment[(* a *x*)]"}, TokenCase{"(*", "Comment[(*]"},
                      TokenCase{"(**", "Comment[(**]"}, TokenCase{"{", "Comment[{]"},
                      TokenCase{"{a}}", "Comment[{a}] SpecialSingleChar[}]"},
                      TokenCase{"'a''", "QuotedString['a'']"}, TokenCase{"'", "QuotedString[']"},
                      TokenCase{"''''x", "QuotedString[''''] Identifier[x]"},
                      TokenCase{"EnD endx Ends BeGiN_ iNtErFaCe OvErLoAd overloads",
                                "ReservedWord15[EnD] WhiteSpace[ ] Identifier[endx] WhiteSpace[ ] Identifier[Ends] "
                                "WhiteSpace[ ] Identifier[BeGiN_] WhiteSpace[ ] ReservedWord29[iNtErFaCe] "
                                "WhiteSpace[ ] Directive21[OvErLoAd] WhiteSpace[ ] Identifier[overloads]"},
                      TokenCase{"in1 In If8 if", "Identifier[in1] WhiteSpace[ ] ReservedWord26[In] WhiteSpace[ ] "
                                                 "Identifier[If8] WhiteSpace[ ] ReservedWord24[if]"}));

// A CR takes a directly following LF with it, and no other two characters join. So "\r\n\r\n"
// gives two NL tokens, and "\n\r" gives two as well, one for each character. A line comment stops
// before the line end, which stays a token of its own; at the end of the text the comment needs no
// line end.
INSTANTIATE_TEST_SUITE_P(LineEnds, LexerTokensTest,
                         ::testing::Values(TokenCase{"a\r\nb", "Identifier[a] NL[\r\n] Identifier[b]"},
                                           TokenCase{"a\rb", "Identifier[a] NL[\r] Identifier[b]"},
                                           TokenCase{"a\n\nb", "Identifier[a] NL[\n] NL[\n] Identifier[b]"},
                                           TokenCase{"a\n\rb", "Identifier[a] NL[\n] NL[\r] Identifier[b]"},
                                           TokenCase{"a\r\n\r\nb", "Identifier[a] NL[\r\n] NL[\r\n] Identifier[b]"},
                                           TokenCase{"//c\nx", "Comment[//c] NL[\n] Identifier[x]"},
                                           TokenCase{"//c\r\nx", "Comment[//c] NL[\r\n] Identifier[x]"},
                                           TokenCase{"//c\rx", "Comment[//c] NL[\r] Identifier[x]"},
                                           TokenCase{"//", "Comment[//]"}));

// The three bytes of the mark give no token, yet they still count in positions. The first token,
// unit, therefore starts at offset 3 and not at 0, so offsets can be applied to the file as it is
// on disk.
TEST(DelphiLexer, ByteOrderMarkIsSkippedAndOffsetsStayFileOffsets) {
    ScratchDirectory dir;
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetSourceFile(dir.Write("Bom.pas", "\xEF\xBB\xBFunit \xD7"));
    TqsDelphiToken* token = lexer->NextToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(Describe(*token), "ReservedWord58[unit]");
    EXPECT_EQ(lexer->OffsetOf(token->Start()), 3);
}

// A source text with one fault, the tokens it still gives, and the single message line expected
// for it.
struct ErrorCase {
    const char* text;
    const char* tokens;
    const char* message;
};

void PrintTo(const ErrorCase& k, std::ostream* os) { *os << ::testing::PrintToString(std::string(k.text)); }

// Kept apart from LexerTokensTest because that one demands an empty message list, while here
// exactly one message is required.
class LexerErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The tokens are compared in full as well, which shows that the lexer keeps the faulty characters
// as a token and carries on with the text after them.
TEST_P(LexerErrorTest, GivesOneErrorAndGoesOn) {
    const Lexed lexed = Lex(GetParam().text);
    EXPECT_EQ(lexed.tokens, GetParam().tokens);
    EXPECT_EQ(lexed.messages, std::vector<std::string>{GetParam().message});
}

// The part with the plus sign is the zero-based offset and the length of the faulty text. In "a
// \xD7 b" the bad byte follows two characters and is one byte long, so 2+1; in "a*)b" the pair
// starts at 1 and is two long, so 1+2. An illegal character becomes an Erroneous token, with its
// byte in hexadecimal in the message, but a stray "*)" stays a SpecialCharPair.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexerErrorTest,
    ::testing::Values(ErrorCase{"a \xD7 b", "Identifier[a] WhiteSpace[ ] Erroneous[\xD7] WhiteSpace[ ] Identifier[b]",
                                "2 2+1 Illegal character in input file: '\xD7' ($D7)"},
                      ErrorCase{"x!", "Identifier[x] Erroneous[!]", "2 1+1 Illegal character in input file: '!' ($21)"},
                      ErrorCase{"a*)b", "Identifier[a] SpecialCharPair5[*)] Identifier[b]",
                                "2 1+2 No lexeme should be found like '*)'."}));

TEST(DelphiLexer, MessagesCarryTheSourceIdentity) {
    ScratchDirectory dir;
    const std::string name = dir.Write("Bad.pas", "x\n ~");
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(name);
    // The loop body is empty because only the messages matter here; the error is raised when the
    // scan reaches the faulty character.
    while (lexer->NextToken()) {
    }
    ASSERT_EQ(messages->Count(), 1);
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(), name);
    // Line and column are read after the source has been fed to the messages. Both count from
    // zero: the tilde is the second character of the second line, hence 1 and 1.
    lexer->GetCharacterSource()->FeedTo(messages.get());
    EXPECT_EQ(messages->GetMessage(0)->GetLine(), 1);
    EXPECT_EQ(messages->GetMessage(0)->GetColumn(), 1);
    EXPECT_EQ(lexer->ErrorCount(), 1);

    // A new source sets the error count back to zero. The new tilde is not counted yet, since
    // nothing is scanned before NextToken is called. A source given as text has the fixed name
    // checked below, as there is no file name to show.
    lexer->SetSourceText("~");
    EXPECT_EQ(lexer->ErrorCount(), 0);
    lexer->NextToken();
    EXPECT_EQ(lexer->GetSourceInfo()->GetName(), "::memoryBased");
}

// With the flag on, 0x95 takes the 0x7D after it as its second byte, so that brace does not end
// the comment and the next one does. With the flag off the same bytes end the comment at the first
// brace.
TEST(DelphiLexer, DoubleByteAwareBraceCommentSkipsTrailBytes) {
    const std::string text = "{\x95}x}y";  // 0x95 0x7D is one double-byte character
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetDoubleByteAware(true);
    lexer->SetSourceText(text);
    EXPECT_EQ(lexer->NextToken()->GetText(), "{\x95}x}");
    // The flag is changed before the text is set again, so the second scan starts from the first
    // byte with the new setting.
    lexer->SetDoubleByteAware(false);
    lexer->SetSourceText(text);
    EXPECT_EQ(lexer->NextToken()->GetText(), "{\x95}");
}

// The lead byte is the last byte of the text, so there is no second byte to skip. The comment must
// end exactly at the end of the text, and the next call must report the end instead of another
// token.
TEST(DelphiLexer, DoubleByteAwareBraceCommentEndingInALeadByteRunsToTheEnd) {
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetDoubleByteAware(true);
    lexer->SetSourceText("{a\x95");
    EXPECT_EQ(lexer->NextToken()->GetText(), "{a\x95");
    EXPECT_EQ(lexer->NextToken(), nullptr);
}

// Each token class carries the kind and significance the parser reads.
TEST(DelphiTokens, EachClassHasItsKindAndSignificance) {
    // Holds the token through its base class, so the checks below go through the virtual methods
    // of the concrete class.
    struct KindCase {
        std::unique_ptr<TqsDelphiToken> token;
        std::uint8_t kind;
        bool significant;
    };
    // A plain array is used because unique_ptr cannot be copied out of an initializer list. The
    // kind alone does not settle significance: dtkOther appears with true for the plain token and
    // with false for white space, line ends, erroneous text and skipped sections. The number
    // classes all share dtkNumber.
    KindCase cases[] = {
        {std::make_unique<TqsDelphiToken>(), dtkOther, true},
        {std::make_unique<TqsWhiteDelphiToken>(), dtkOther, false},
        {std::make_unique<TqsDelphiToken_Erroneous>(), dtkOther, false},
        {std::make_unique<TDelphiToken_SpecialSingleChar>(), dtkSpecialChar, true},
        {std::make_unique<TDelphiToken_SpecialCharPair>(), dtkSpecialCharPair, true},
        {std::make_unique<TDelphiToken_CompDirective>(), dtkCompDirective, false},
        {std::make_unique<TDelphiToken_KeywordOrIdentifier>(), dtkOther, true},
        {std::make_unique<TDelphiToken_ReservedWord>(), dtkReservedWord, true},
        {std::make_unique<TDelphiToken_Directive>(), dtkDirective, true},
        {std::make_unique<TDelphiToken_Identifier>(), dtkIdentifier, true},
        {std::make_unique<TDelphiToken_Comment>(), dtkComment, false},
        {std::make_unique<TDelphiToken_DocComment>(), dtkDocComment, false},
        {std::make_unique<TDelphiToken_JavaDocComment>(), dtkJavaDocComment, false},
        {std::make_unique<TDelphiToken_FormalComment>(), dtkFormalComment, false},
        {std::make_unique<TDelphiToken_WhiteSpace>(), dtkWhiteSpace, false},
        {std::make_unique<TDelphiToken_NL>(), dtkOther, false},
        {std::make_unique<TDelphiToken_Number>(), dtkNumber, true},
        {std::make_unique<TDelphiToken_UnsignedInteger>(), dtkNumber, true},
        {std::make_unique<TDelphiToken_UnsignedReal>(), dtkNumber, true},
        {std::make_unique<TDelphiToken_HexInteger>(), dtkNumber, true},
        {std::make_unique<TDelphiToken_ControlString>(), dtkControlString, true},
        {std::make_unique<TDelphiToken_QuotedString>(), dtkQuotedString, true},
        {std::make_unique<TDelphiToken_ASMString>(), dtkASMString, true},
        {std::make_unique<TDelphiToken_InvisibleCompileSection>(), dtkOther, false},
    };
    for (const KindCase& c : cases) {
        // The class name in the failure text tells which row is wrong, since the loop has no other
        // label.
        EXPECT_EQ(c.token->GetKind(), c.kind) << c.token->GetClassName();
        EXPECT_EQ(c.token->IsSignificant(), c.significant) << c.token->GetClassName();
    }
}

// A source text and the content its first token must report once the delimiters are gone.
struct LogicalTextCase {
    const char* text;
    const char* logical;
};

void PrintTo(const LogicalTextCase& k, std::ostream* os) { *os << ::testing::PrintToString(std::string(k.text)); }

class LogicalTextTest : public ::testing::TestWithParam<LogicalTextCase> {};

// Only the first token is looked at, so a case is one token long. The physical text stays with the
// token; GetLogicalText gives the part between the delimiters.
TEST_P(LogicalTextTest, StripsTheDelimiters) {
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetSourceText(GetParam().text);
    auto* token = lexer->NextToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->GetLogicalText(), GetParam().logical) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Comments, LogicalTextTest,
    ::testing::Values(LogicalTextCase{"{ text }", " text "}, LogicalTextCase{"(* text *)", " text "},
                      LogicalTextCase{"// text", " text"}, LogicalTextCase{"{: text }", " text "},
                      LogicalTextCase{"(*: text *)", " text "}, LogicalTextCase{"//: text", " text"},
                      LogicalTextCase{"{** text }", " text "}, LogicalTextCase{"(*** text *)", " text "},
                      LogicalTextCase{"//** text", " text"}, LogicalTextCase{"{#<b>}", "<b>"},
                      LogicalTextCase{"{$I x.inc}", "I x.inc"}, LogicalTextCase{"(*$I x*)", "I x"},
                      LogicalTextCase{"{", ""}, LogicalTextCase{"(*", ""}, LogicalTextCase{"{:", ""},
                      LogicalTextCase{"(***", ""}, LogicalTextCase{"{$", ""}, LogicalTextCase{"abc", "abc"}));

TEST(DelphiLexer, UnterminatedCommentShorterThanItsDelimitersHasNoContentAndLogsABug) {
    RecordingLogger logger;
    // The scope is declared after the logger and so ends before it; the entries arrive while it is
    // open.
    LoggerScope scope(logger);
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetSourceText("(*");
    TqsDelphiToken* token = lexer->NextToken();
    // The length is the physical length less both delimiters: 2 - 2 - 2 = -2 for "(*" alone. The
    // caller gets 0 instead of the negative number, and the raw value goes to the log as a bug,
    // which the next check compares word for word.
    EXPECT_EQ(token->GetLogicalContentLength(), 0);
    EXPECT_EQ(logger.entries, std::vector<std::string>{"bug: GetLogicalContentLength= -2 Physical: (* "
                                                       "(TDelphiToken_Comment.GetLogicalContentLength)"});
}

// A directive's text with the kind and argument to be read from it. The kind is an int so that the
// cdXxx constants can be listed directly.
struct DirectiveCase {
    const char* text;
    int kind;
    const char* argument;
};

void PrintTo(const DirectiveCase& k, std::ostream* os) { *os << ::testing::PrintToString(std::string(k.text)); }

class DirectivePrepareTest : public ::testing::TestWithParam<DirectiveCase> {};

// The cast gives null both for another token class and for no token at all, and the assertion
// stops the test before the pointer is used. Directives are insignificant in every case, whatever
// their kind.
TEST_P(DirectivePrepareTest, ReadsKindAndArgument) {
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetSourceText(GetParam().text);
    auto* directive = dynamic_cast<TDelphiToken_CompDirective*>(lexer->NextToken());
    ASSERT_TRUE(directive) << GetParam().text;
    EXPECT_EQ(directive->GetDirectiveKind(), GetParam().kind) << GetParam().text;
    EXPECT_EQ(directive->GetArgument(), GetParam().argument) << GetParam().text;
    EXPECT_FALSE(directive->IsSignificant());
}

INSTANTIATE_TEST_SUITE_P(
    Directives, DirectivePrepareTest,
    ::testing::Values(DirectiveCase{"{$IFDEF X}", cdIfDef, "X"}, DirectiveCase{"{$ifdef \t X \r\n}", cdIfDef, "X"},
                      DirectiveCase{"(*$IFNDEF Y*)", cdIfnDef, "Y"}, DirectiveCase{"{$I+}", cdUninteresting, ""},
                      DirectiveCase{"{$i x.inc}", cdInclude, "x.inc"},
                      DirectiveCase{"{$INCLUDE ..\\Inc\\Lib.inc}", cdInclude, "..\\Inc\\Lib.inc"},
                      DirectiveCase{"{$IFOPT D+}", cdIfOpt, "D+"}, DirectiveCase{"{$ELSEIF X}", cdElseIf, "X"},
                      DirectiveCase{"{$IF Defined(X) and (Y > 1)}", cdIf, "Defined(X) and (Y > 1)"},
                      DirectiveCase{"{$ }", cdUninteresting, ""}, DirectiveCase{"{$DEFINE}", cdDefine, ""},
                      DirectiveCase{"{$R *.res}", cdUninteresting, ""}, DirectiveCase{"{$", cdUninteresting, ""}));

// A directive token works out its kind and argument from its text, and the lexer reuses the
// object. The results for A must therefore not survive into the second directive, even though they
// were asked for and may have been kept.
TEST(DelphiLexer, ReusedDirectiveTokenIsPreparedAgain) {
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetSourceText("{$DEFINE A}{$UNDEF B}");
    auto* first = dynamic_cast<TDelphiToken_CompDirective*>(lexer->NextToken());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetArgument(), "A");
    auto* second = dynamic_cast<TDelphiToken_CompDirective*>(lexer->NextToken());
    // Both pointers are the same object, so from here on first describes "{$UNDEF B}" as well.
    // Code that needs an earlier directive has to copy what it wants from it.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetDirectiveKind(), cdUnDef);
    EXPECT_EQ(second->GetArgument(), "B");
}

// A formal comment with the tag name expected from it and whether it opens or closes a tag. Both
// flags may be false, but no case has both true.
struct FormalCase {
    const char* text;
    const char* tag;
    bool start, end;
};

void PrintTo(const FormalCase& k, std::ostream* os) { *os << ::testing::PrintToString(std::string(k.text)); }

class FormalCommentTest : public ::testing::TestWithParam<FormalCase> {};

// Besides the tag it checks that LogicalContent and GetLogicalText agree, so either may be used to
// read the comment's body.
TEST_P(FormalCommentTest, ReadsTheTag) {
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetSourceText(GetParam().text);
    auto* formal = dynamic_cast<TDelphiToken_FormalComment*>(lexer->NextToken());
    ASSERT_TRUE(formal);
    EXPECT_EQ(formal->TagName(), GetParam().tag);
    EXPECT_EQ(formal->IsStartTag(), GetParam().start);
    EXPECT_EQ(formal->IsEndTag(), GetParam().end);
    EXPECT_EQ(formal->LogicalContent(), formal->GetLogicalText());
}

// Attributes after the name are not part of it, so "<Group a=1>" gives Group. A slash after the
// bracket makes an end tag. A bare word as in "//#see x" is a name too, but neither start nor end.
// "<1>" has no valid name, and then both flags are false although the brackets are there.
INSTANTIATE_TEST_SUITE_P(Tags, FormalCommentTest,
                         ::testing::Values(FormalCase{"{#<Group a=1>}", "Group", true, false},
                                           FormalCase{"(*#</Group>*)", "Group", false, true},
                                           FormalCase{"//#see x", "see", false, false},
                                           FormalCase{"{#<1>}", "", false, false},
                                           FormalCase{"{#}", "", false, false}));

// Checks the kinds again on tokens the lexer has made from text, where the test on the classes
// builds them by hand. This also covers the choice of class: "name" must come out as a directive,
// and the tilde as an erroneous token that is not significant.
TEST(DelphiLexer, TokenKindsAndSignificance) {
    struct Case {
        const char* text;
        int kind;
        bool significant;
    };
    for (const Case& k :
         {Case{"x", dtkIdentifier, true}, Case{"begin", dtkReservedWord, true}, Case{"name", dtkDirective, true},
          Case{";", dtkSpecialChar, true}, Case{":=", dtkSpecialCharPair, true}, Case{"{$R}", dtkCompDirective, false},
          Case{"{c}", dtkComment, false}, Case{"{:c}", dtkDocComment, false}, Case{"{**c}", dtkJavaDocComment, false},
          Case{"{#c}", dtkFormalComment, false}, Case{" ", dtkWhiteSpace, false}, Case{"\n", dtkOther, false},
          Case{"1", dtkNumber, true}, Case{"1.0", dtkNumber, true}, Case{"$1", dtkNumber, true},
          Case{"#1", dtkControlString, true}, Case{"'s'", dtkQuotedString, true}, Case{"\"s\"", dtkASMString, true},
          Case{"~", dtkOther, false}}) {
        // A fresh lexer for each case keeps state from one text, such as the section it is in, out
        // of the next.
        IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
        lexer->SetSourceText(k.text);
        TqsDelphiToken* token = lexer->NextToken();
        ASSERT_TRUE(token) << k.text;
        EXPECT_EQ(token->GetKind(), k.kind) << k.text;
        EXPECT_EQ(token->IsSignificant(), k.significant) << k.text;
    }
}

// Resolves every name to one fixed file.
class FixedResolver : public TInterfacedObject, public IqsFilenameResolver {
public:
    explicit FixedResolver(std::string answer) : answer_(std::move(answer)) {}
    std::string ResolveUnitFileName(const std::string& name, const std::string& contextDirectory) override {
        // Each call overwrites the last, so asked shows only the latest request. The bar separates
        // the name from the directory.
        asked = name + "|" + contextDirectory;
        return answer_;
    }
    std::string asked;

private:
    std::string answer_;
};

// The directives use backslashes and other letter case than the files on disk. From Lib/Source the
// name "..\Inc\Lib.inc" must lead to Lib/inc/LIB.INC, also where file names are case-sensitive.
// "Part" has no extension and is found as Part.pas.
TEST(DelphiLexerInclude, FollowsWindowsNamesInAnotherCaseRelativeToTheIncludingFile) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Lib/Source"));
    std::filesystem::create_directories(dir.File("Lib/inc"));
    // The included file has a byte order mark of its own, which must not give a token in the
    // middle of the list. Its line end does appear, between x and b.
    dir.Write("Lib/inc/LIB.INC", "\xEF\xBB\xBFx\r\n");
    // An empty include is valid: it adds no tokens, and c follows the directive directly.
    dir.Write("Lib/inc/Part.pas", "");
    const std::string main = dir.Write("Lib/Source/Main.pas", "a{$I ..\\Inc\\Lib.inc}b{$I ..\\INC\\Part}c");
    const Lexed lexed = LexFile(main);
    EXPECT_EQ(lexed.tokens,
              "Identifier[a] CompDirective[{$I ..\\Inc\\Lib.inc}] Identifier[x] NL[\r\n] Identifier[b] "
              "CompDirective[{$I ..\\INC\\Part}] Identifier[c]");
    EXPECT_TRUE(lexed.messages.empty());
}

// The name without an extension is reported as Missing.pas, the name that was looked for. The
// message covers the directive itself: it starts at offset 2, and "{$I Missing}" is 12 characters
// long. The same text also goes to the log as a user warning, with $INCLUDE in front, and b is
// still lexed.
TEST(DelphiLexerInclude, MissingFileGivesOneErrorAndLexingGoesOn) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    ScratchDirectory dir;
    const std::string main = dir.Write("Main.pas", "a {$I Missing}b");
    const Lexed lexed = LexFile(main);
    EXPECT_EQ(lexed.tokens, "Identifier[a] WhiteSpace[ ] CompDirective[{$I Missing}] Identifier[b]");
    EXPECT_EQ(lexed.messages, std::vector<std::string>{"2 2+12 File 'Missing.pas' not found on search paths nor in "
                                                       "directory '" +
                                                       dir.Path() + "/'."});
    EXPECT_EQ(logger.entries, std::vector<std::string>{"warning: $INCLUDE File 'Missing.pas' not found on search "
                                                       "paths nor in directory '" +
                                                       dir.Path() + "/'."});
}

TEST(DelphiLexerInclude, AsksTheResolverWithTheNameAsWritten) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Src"));
    const std::string found = dir.Write("Shared.inc", "s");
    const std::string main = dir.Write("Src/Main.pas", "{$I 'Sha red'}");
    // The test keeps its own counted reference to the resolver, so that asked can still be read
    // after the lexer inside LexFile is gone.
    IntfPtr<FixedResolver> resolver(new FixedResolver(found));
    const Lexed lexed = LexFile(main, resolver);
    EXPECT_EQ(lexed.tokens, "CompDirective[{$I 'Sha red'}] Identifier[s]");
    EXPECT_EQ(resolver->asked, "Sha red|" + dir.File("Src/"));
}

// Covers a loop through two files and a file that names itself. A.inc includes B.inc, which asks
// for A.INC while A.inc is still open; the names differ in case but mean the same file. Refusing
// the include does not end anything else: B.inc and A.inc run to their ends, and m and z from the
// main file still come.
TEST(DelphiLexerInclude, SelfInclusionIsReportedOnceAndNotFollowed) {
    ScratchDirectory dir;
    dir.Write("A.inc", "a{$I b.inc}");
    dir.Write("B.inc", "b{$I A.INC}");
    const std::string main = dir.Write("Main.pas", "{$I a.inc}m{$I Main.pas}z");
    const Lexed lexed = LexFile(main);
    EXPECT_EQ(lexed.tokens,
              "CompDirective[{$I a.inc}] Identifier[a] CompDirective[{$I b.inc}] Identifier[b] "
              "CompDirective[{$I A.INC}] Identifier[m] CompDirective[{$I Main.pas}] Identifier[z]");
    // Offsets count within the file that holds the directive: 1+10 is in B.inc after its b, and
    // 11+13 in Main.pas after the ten characters of the first directive and the m.
    EXPECT_EQ(lexed.messages,
              (std::vector<std::string>{
                  "2 1+10 File '" + dir.File("A.inc") + "' includes itself; the include is not followed.",
                  "2 11+13 File '" + dir.File("Main.pas") + "' includes itself; the include is not followed."}));
}

// Files that each include the next twice would make 2^13 includes: those
// past the limit are reported and not followed, and the scan ends.
TEST(DelphiLexerInclude, IncludesBeyondTheLimitOfOneSourceAreReportedAndNotFollowed) {
    ScratchDirectory dir;
    // N1 to N12 each include the next file twice and N13 holds the single x, so followed in full
    // N13 would be reached 2^12 = 4096 times.
    const int levels = 13;
    for (int i = 1; i < levels; ++i) {
        const std::string next = "{$I N" + std::to_string(i + 1) + ".inc}";
        dir.Write("N" + std::to_string(i) + ".inc", next + next);
    }
    dir.Write("N" + std::to_string(levels) + ".inc", "x");
    const std::string main = dir.Write("Main.pas", "{$I N1.inc}end");
    // The loop is written out here, since LexSource returns only joined text and this test has to
    // count tokens as they come.
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(main);
    int identifiers = 0;
    std::string last;
    while (TqsDelphiToken* token = lexer->NextToken()) {
        last = token->GetText();
        if (last == "x") ++identifiers;
        auto* directive = dynamic_cast<TDelphiToken_CompDirective*>(token);
        if (directive && directive->GetDirectiveKind() == cdInclude) lexer->HandleInclude(directive);
    }
    EXPECT_EQ(last, "end");
    // 1 << 12 is the number of x tokens without a limit, so fewer of them proves that some
    // includes were left out. The check on the last token shows that the scan still came back to
    // the main file and finished it.
    EXPECT_LT(identifiers, 1 << (levels - 1));
    ASSERT_GT(messages->Count(), 0);
    // Only the first message is compared, and only its fixed beginning, because the file named
    // after it depends on where the limit is reached.
    EXPECT_NE(messages->GetMessage(0)->GetText().find("More than " + std::to_string(kMaxIncludesPerSource) +
                                                      " include files in one source; '"),
              std::string::npos);
}

TEST(DelphiLexerInclude, NestingBeyondTheLimitIsReportedAndNotFollowed) {
    ScratchDirectory dir;
    // The chain is longer than the limit, so the file that gets refused does exist; the message is
    // about depth and not about a missing file. The last file names one that was not written,
    // which is not reached.
    for (int i = 1; i <= kMaxIncludeDepth + 5; ++i)
        dir.Write("N" + std::to_string(i) + ".inc", "{$I N" + std::to_string(i + 1) + ".inc}");
    const std::string main = dir.Write("Main.pas", "{$I N1.inc}end");
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(main);
    int deepest = 0;
    std::string last;
    while (TqsDelphiToken* token = lexer->NextToken()) {
        // The depth is taken before HandleInclude, so it belongs to the file the token was read
        // from. The directive in N1.inc is seen at depth 1, and the one in the last file entered
        // at the limit itself.
        deepest = std::max(deepest, lexer->IncludeDepth());
        last = token->GetText();
        auto* directive = dynamic_cast<TDelphiToken_CompDirective*>(token);
        if (directive && directive->GetDirectiveKind() == cdInclude) lexer->HandleInclude(directive);
    }
    EXPECT_EQ(deepest, kMaxIncludeDepth);
    EXPECT_EQ(last, "end");
    // The refused file is the one after the deepest that was entered. With the 32 in the expected
    // message that is N33.inc, and its directive "{$I N33.inc}" fills its file from offset 0 for
    // 12 characters.
    const std::string next = dir.File("N" + std::to_string(kMaxIncludeDepth + 1) + ".inc");
    // Exactly one message is expected: after the refusal the open files have nothing left to
    // include and simply end one after another. The assertion also guards the access to message 0
    // below.
    ASSERT_EQ(
        MessageLines(messages.get()),
        std::vector<std::string>{"2 0+12 Include files nested deeper than 32 levels; '" + next + "' is not followed."});
    // The message belongs to the file that holds the refused directive, not to the main file where
    // the chain began.
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(),
              dir.File("N" + std::to_string(kMaxIncludeDepth) + ".inc"));
}

// The first include has been read to its end before the second directive comes, so I.inc is no
// longer open then. Only a file that is still being read counts as including itself.
TEST(DelphiLexerInclude, SameFileTwiceInARowIsNoRecursion) {
    ScratchDirectory dir;
    dir.Write("I.inc", "i");
    const Lexed lexed = LexFile(dir.Write("Main.pas", "{$I I.inc}{$I I.inc}"));
    EXPECT_EQ(lexed.tokens, "CompDirective[{$I I.inc}] Identifier[i] CompDirective[{$I I.inc}] Identifier[i]");
    EXPECT_TRUE(lexed.messages.empty());
}

}  // namespace
