/*
 * Runs the preprocessing lexer over small Delphi sources and compares the tokens and messages it
 * yields as plain text. The table-driven cases go through Preprocess, which sets up a fresh lexer,
 * drains it and turns the outcome into strings. Tests that give one lexer several sources, or read
 * its records of tested symbols and includes, drive the lexer directly. Dev warnings take another
 * path than messages: they reach the logger that a LoggerScope puts in place while the test runs.
 * Defines have to be set before the source, because a source takes them over at the moment it is
 * set.
 */
#include "sourceanalysis/parsing/preprocessing_lexer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/tests/lexer_test_support.h"

using namespace vessaro;
using vessaro::testing_support::Describe;
using vessaro::testing_support::Join;
using vessaro::testing_support::MessageLines;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Keeps dev warnings in a list, so that a test can compare them or keep them apart from the
// message list. It is declared before its LoggerScope in the tests, so the scope ends while the
// recorder still exists.
class DevWarningRecorder : public TqsLogger {
public:
    void LogDevWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// The outcome of one complete run: the token descriptions joined into one string, and one line per
// message.
struct Preprocessed {
    std::string tokens;
    std::vector<std::string> messages;
};

// Reads the source to its end before looking at the messages, because an $IF without its $ENDIF
// can only be reported once the source is exhausted. Each token is turned into text as soon as it
// is returned, so no token pointer is kept across calls of NextToken.
Preprocessed Preprocess(IntfPtr<Iqs_CharacterSource> source, const std::vector<std::string>& defines = {}) {
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    TStringList list;
    for (const std::string& define : defines) list.Add(define);
    // This has to come before SetCharacterSource: defines set later would only count for the
    // following source, as DefinesApplyFromTheNextSource shows.
    lexer->SetDefines(&list);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetCharacterSource(source);
    std::vector<std::string> tokens;
    while (TqsDelphiToken* token = lexer->NextToken()) tokens.push_back(Describe(*token));
    return {Join(tokens), MessageLines(messages.get())};
}

// Wraps the text in a string-based source, so message positions are offsets into the text itself.
Preprocessed Preprocess(const std::string& text, const std::vector<std::string>& defines = {}) {
    return Preprocess(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource(text)), defines);
}

// One input with the tokens expected from it, written as "Kind[text]" and separated by blanks. No
// messages are expected for any of these cases.
struct SectionCase {
    const char* text;
    const char* defines;  // one symbol or empty
    const char* tokens;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it, so a failure
// shows the source and its define instead of raw bytes.
void PrintTo(const SectionCase& k, std::ostream* os) { *os << k.text << " with '" << k.defines << "'"; }

class ConditionalSectionTest : public ::testing::TestWithParam<SectionCase> {};

// A skipped stretch comes back as a single InvisibleCompileSection token, up to the directive that
// ends it. After a taken $IF branch, the rest is one token even across $ELSE, as in "b{$ELSE}c". A
// false $ELSEIF is likewise swallowed into the skipped text, as in "a{$ELSEIF Defined(B)}b", while
// the $ELSEIF whose branch is taken gets its own directive token.
TEST_P(ConditionalSectionTest, KeepsAndSkipsTheSections) {
    const SectionCase& k = GetParam();
    // An empty defines string has to give an empty list, not a list holding one empty symbol; the
    // first character tells the two apart.
    const Preprocessed result =
        Preprocess(k.text, *k.defines ? std::vector<std::string>{k.defines} : std::vector<std::string>{});
    EXPECT_EQ(result.tokens, k.tokens);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
}

// These cases fix several rules: symbols compare without regard to case, an empty skipped section
// still yields a token with empty text, and $IFOPT D+ holds exactly when Debug is defined. With
// VER150, "CompilerVersion < 15" is false, so 'old' is skipped; with VER140, "RTLVersion >= 14" is
// true. Nested directives inside a skipped section are matched so that the right $ELSE ends it,
// but a $DEFINE there has no effect, and neither a missing include nor an illegal character there
// gives a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionalSectionTest,
    ::testing::Values(
        SectionCase{"{$IFDEF A} x {$ELSE} y {$ENDIF}", "",
                    "CompDirective[{$IFDEF A}] InvisibleCompileSection[ x ] CompDirective[{$ELSE}] WhiteSpace[ ] "
                    "Identifier[y] WhiteSpace[ ] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFDEF A}x{$ELSE}y{$ENDIF}", "a",
                    "CompDirective[{$IFDEF A}] Identifier[x] CompDirective[{$ELSE}] InvisibleCompileSection[y] "
                    "CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFNDEF A}x{$ENDIF}", "A",
                    "CompDirective[{$IFNDEF A}] InvisibleCompileSection[x] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFNDEF A}x{$ENDIF}", "", "CompDirective[{$IFNDEF A}] Identifier[x] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFDEF A}{$ENDIF}", "",
                    "CompDirective[{$IFDEF A}] InvisibleCompileSection[] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFOPT D+}x{$ENDIF}", "Debug",
                    "CompDirective[{$IFOPT D+}] Identifier[x] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFOPT D-}x{$ENDIF}", "DEBUG",
                    "CompDirective[{$IFOPT D-}] InvisibleCompileSection[x] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFOPT d+}x{$ENDIF}", "",
                    "CompDirective[{$IFOPT d+}] InvisibleCompileSection[x] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IF Defined(X)}a{$ELSE}b{$IFEND}", "",
                    "CompDirective[{$IF Defined(X)}] InvisibleCompileSection[a] CompDirective[{$ELSE}] Identifier[b] "
                    "CompDirective[{$IFEND}]"},
        SectionCase{"{$IF Defined(X)}a{$ELSE}b{$IFEND}", "X",
                    "CompDirective[{$IF Defined(X)}] Identifier[a] CompDirective[{$ELSE}] InvisibleCompileSection[b] "
                    "CompDirective[{$IFEND}]"},
        // CompilerVersion follows from the VERnnn symbol the Delphi version defines.
        SectionCase{"{$IF CompilerVersion < 15}'old'{$ELSE}x{$IFEND}", "VER150",
                    "CompDirective[{$IF CompilerVersion < 15}] InvisibleCompileSection['old'] CompDirective[{$ELSE}] "
                    "Identifier[x] CompDirective[{$IFEND}]"},
        SectionCase{"{$IF RTLVersion >= 14}x{$ELSE}'new'{$IFEND}", "VER140",
                    "CompDirective[{$IF RTLVersion >= 14}] Identifier[x] CompDirective[{$ELSE}] "
                    "InvisibleCompileSection['new'] CompDirective[{$IFEND}]"},
        SectionCase{"{$IFDEF A}{$IFDEF B}x{$ELSE}y{$ENDIF}z{$ELSE}w{$ENDIF}", "B",
                    "CompDirective[{$IFDEF A}] InvisibleCompileSection[{$IFDEF B}x{$ELSE}y{$ENDIF}z] "
                    "CompDirective[{$ELSE}] Identifier[w] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFDEF A}{$DEFINE X}{$ENDIF}{$IFDEF X}x{$ENDIF}", "",
                    "CompDirective[{$IFDEF A}] InvisibleCompileSection[{$DEFINE X}] CompDirective[{$ENDIF}] "
                    "CompDirective[{$IFDEF X}] InvisibleCompileSection[x] CompDirective[{$ENDIF}]"},
        SectionCase{"{$DEFINE X}{$IFDEF x}k{$ENDIF}", "",
                    "CompDirective[{$DEFINE X}] CompDirective[{$IFDEF x}] Identifier[k] CompDirective[{$ENDIF}]"},
        SectionCase{"{$UNDEF A}{$IFDEF A}k{$ENDIF}", "A",
                    "CompDirective[{$UNDEF A}] CompDirective[{$IFDEF A}] InvisibleCompileSection[k] "
                    "CompDirective[{$ENDIF}]"},
        // The symbol is the first word: {$ENDIF A} and trailing remarks are common.
        SectionCase{"{$IFDEF A remark}x{$ENDIF A}", "A",
                    "CompDirective[{$IFDEF A remark}] Identifier[x] CompDirective[{$ENDIF A}]"},
        SectionCase{"{$IFDEF A}{$I Missing.inc}~{$ENDIF}", "",
                    "CompDirective[{$IFDEF A}] InvisibleCompileSection[{$I Missing.inc}~] CompDirective[{$ENDIF}]"}));

// The first branch whose condition holds is taken; every later one is skipped.
INSTANTIATE_TEST_SUITE_P(
    ElseIf, ConditionalSectionTest,
    ::testing::Values(
        SectionCase{"{$IF Defined(A)}a{$ELSEIF Defined(B)}b{$ELSE}c{$ENDIF}", "A",
                    "CompDirective[{$IF Defined(A)}] Identifier[a] CompDirective[{$ELSEIF Defined(B)}] "
                    "InvisibleCompileSection[b{$ELSE}c] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IF Defined(A)}a{$ELSEIF Defined(B)}b{$ELSE}c{$ENDIF}", "B",
                    "CompDirective[{$IF Defined(A)}] InvisibleCompileSection[a] CompDirective[{$ELSEIF Defined(B)}] "
                    "Identifier[b] CompDirective[{$ELSE}] InvisibleCompileSection[c] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IF Defined(A)}a{$ELSEIF Defined(B)}b{$ELSEIF Defined(C)}c{$IFEND}", "C",
                    "CompDirective[{$IF Defined(A)}] InvisibleCompileSection[a{$ELSEIF Defined(B)}b] "
                    "CompDirective[{$ELSEIF Defined(C)}] Identifier[c] CompDirective[{$IFEND}]"},
        SectionCase{"{$IF Defined(A)}a{$ELSEIF Defined(B)}b{$ELSE}c{$ENDIF}", "",
                    "CompDirective[{$IF Defined(A)}] InvisibleCompileSection[a{$ELSEIF Defined(B)}b] "
                    "CompDirective[{$ELSE}] Identifier[c] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFDEF A}a{$ELSEIF Defined(B)}b{$ELSE}c{$ENDIF}", "B",
                    "CompDirective[{$IFDEF A}] InvisibleCompileSection[a] CompDirective[{$ELSEIF Defined(B)}] "
                    "Identifier[b] CompDirective[{$ELSE}] InvisibleCompileSection[c] CompDirective[{$ENDIF}]"},
        SectionCase{"{$IFDEF A}{$IF X}a{$ELSEIF Y}b{$ENDIF}{$ELSE}c{$ENDIF}", "",
                    "CompDirective[{$IFDEF A}] InvisibleCompileSection[{$IF X}a{$ELSEIF Y}b{$ENDIF}] "
                    "CompDirective[{$ELSE}] Identifier[c] CompDirective[{$ENDIF}]"}));

// A condition it cannot evaluate takes its branch, with a warning at the directive.
TEST(PreprocessingLexer, AConditionItCannotEvaluateTakesItsBranchWithAWarning) {
    const Preprocessed ifResult = Preprocess("{$IF SizeOf(Pointer) = 8}a{$ELSE}b{$IFEND}");
    EXPECT_EQ(ifResult.tokens,
              "CompDirective[{$IF SizeOf(Pointer) = 8}] Identifier[a] CompDirective[{$ELSE}] "
              "InvisibleCompileSection[b] CompDirective[{$IFEND}]");
    // The position is start offset plus length: the directive starts at 0 and is 25 characters
    // long, braces included. The leading 1 sets this warning apart from the errors below, which
    // start with 2.
    EXPECT_EQ(ifResult.messages, std::vector<std::string>{"1 0+25 Cannot evaluate the condition of $IF "
                                                          "'SizeOf(Pointer) = 8': its branch is taken."});
    // A is not defined, so the lexer goes on to the $ELSEIF, whose condition it cannot evaluate.
    // That branch counts as taken, which is why the $ELSE after it is skipped. The directive
    // starts at 17, after the 16 characters of the $IF and the "a".
    const Preprocessed elseIfResult = Preprocess("{$IF Defined(A)}a{$ELSEIF Unknown}b{$ELSE}c{$IFEND}");
    EXPECT_EQ(elseIfResult.tokens,
              "CompDirective[{$IF Defined(A)}] InvisibleCompileSection[a] CompDirective[{$ELSEIF Unknown}] "
              "Identifier[b] CompDirective[{$ELSE}] InvisibleCompileSection[c] CompDirective[{$IFEND}]");
    EXPECT_EQ(elseIfResult.messages,
              std::vector<std::string>{"1 17+17 Cannot evaluate the condition of $ELSEIF 'Unknown': its branch is "
                                       "taken."});
}

// One input with its expected tokens and the single message it must give.
struct UnbalancedCase {
    const char* text;
    const char* tokens;
    const char* message;
};

void PrintTo(const UnbalancedCase& k, std::ostream* os) { *os << k.text; }

class UnbalancedDirectiveTest : public ::testing::TestWithParam<UnbalancedCase> {};

// The recorder takes in the dev warning that a skipped section without an end causes, as in
// "x{$IFDEF A}y"; it is not compared here. Comparing with a list of one entry also rules out
// follow-up messages.
TEST_P(UnbalancedDirectiveTest, GivesOneErrorAndGoesOn) {
    DevWarningRecorder logger;
    LoggerScope scope(logger);
    const Preprocessed result = Preprocess(GetParam().text);
    EXPECT_EQ(result.tokens, GetParam().tokens);
    EXPECT_EQ(result.messages, std::vector<std::string>{GetParam().message});
}

// A stray $IFEND is reported under the name $ENDIF. An open $IF is reported at its own directive,
// not at the end of the source, and if its section was being skipped, no section token comes out:
// "x{$IFDEF A}y" ends with the directive. The last case is balanced: its first "~" is skipped
// silently, and only the one at offset 19 (10 + 1 + 8) is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnbalancedDirectiveTest,
    ::testing::Values(
        UnbalancedCase{"a{$ENDIF}b", "Identifier[a] CompDirective[{$ENDIF}] Identifier[b]",
                       "2 1+8 $ENDIF without matching $IF"},
        UnbalancedCase{"a{$IFEND}", "Identifier[a] CompDirective[{$IFEND}]", "2 1+8 $ENDIF without matching $IF"},
        UnbalancedCase{"{$ELSE}b", "CompDirective[{$ELSE}] Identifier[b]", "2 0+7 $ELSE without matching $IF"},
        UnbalancedCase{"{$ELSEIF X}b", "CompDirective[{$ELSEIF X}] Identifier[b]",
                       "2 0+11 $ELSEIF without matching $IF"},
        UnbalancedCase{"x{$IFDEF A}y", "Identifier[x] CompDirective[{$IFDEF A}]", "2 1+10 $IF without matching $ENDIF"},
        UnbalancedCase{"{$IFNDEF A}y", "CompDirective[{$IFNDEF A}] Identifier[y]",
                       "2 0+11 $IF without matching $ENDIF"},
        UnbalancedCase{"{$IFDEF A}~{$ENDIF}~",
                       "CompDirective[{$IFDEF A}] InvisibleCompileSection[~] "
                       "CompDirective[{$ENDIF}] Erroneous[~]",
                       "2 19+1 Illegal character in input file: '~' ($7E)"}));

// Any doubt about an option is settled by keeping the code: R+ is not supported, so x stays
// visible. The finding goes to the logger, so the scope must be in place before Preprocess runs.
TEST(PreprocessingLexer, UnsupportedIfOptKeepsItsSectionWithADevWarning) {
    DevWarningRecorder logger;
    LoggerScope scope(logger);
    EXPECT_EQ(Preprocess("{$IFOPT R+}x{$ENDIF}").tokens,
              "CompDirective[{$IFOPT R+}] Identifier[x] CompDirective[{$ENDIF}]");
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Unsupported IFOPT symbol: 'R+'. Includes this section. "
                                                        "[TqsPreprocessingDelphiLexer."
                                                        "HandleCCSectionDirectiveFromVisibleSection]"});
}

// Only the dev warning matters here, so the result is dropped; the message for the same situation
// is checked among the unbalanced cases.
TEST(PreprocessingLexer, UnterminatedSkippedSectionEndsTheStreamWithADevWarning) {
    DevWarningRecorder logger;
    LoggerScope scope(logger);
    Preprocess("{$IFDEF A}x");
    EXPECT_EQ(logger.warnings, std::vector<std::string>{
                                   "TqsPreprocessingDelphiLexer.CollectInvisibleSection: Unexpected end-of-source"});
}

TEST(PreprocessingLexer, DefinesApplyFromTheNextSource) {
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    lexer->SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource("x")));
    TStringList defines;
    defines.Add("Win32");
    lexer->SetDefines(&defines);
    // The source "x" was set before the defines, so it does not see them. Setting "y" applies
    // them, and the lookup ignores case.
    EXPECT_FALSE(lexer->IsDefined("WIN32"));
    lexer->SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource("y")));
    EXPECT_TRUE(lexer->IsDefined("WIN32"));
    // A symbol added with Define lasts only for the current source: setting "z" starts again from
    // the list given to SetDefines.
    lexer->Define("Extra");
    lexer->SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource("z")));
    EXPECT_FALSE(lexer->IsDefined("Extra"));
}

TEST(PreprocessingLexer, ConstructsOfAnEarlierSourceDoNotMatchTheNextOnes) {
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    lexer->SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource("{$IF A}x")));
    // One call reads just the $IF and leaves it open. If that open construct survived the change
    // of source, the $ENDIF below would match it and no error would come.
    lexer->NextToken();  // the parser may stop before the end
    // The list is attached only now, so it holds nothing that the first source may have reported.
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource("{$ENDIF}")));
    while (lexer->NextToken()) {
    }
    EXPECT_EQ(MessageLines(messages.get()), std::vector<std::string>{"2 0+8 $ENDIF without matching $IF"});
}

TEST(PreprocessingLexer, FollowsVisibleIncludesWhoseDefinesAndMessagesCount) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Inc"));
    const std::string defs = dir.Write("Inc/Defs.INC", "{$DEFINE FromInc}\n{$IFDEF Never}~{$ENDIF}~");
    // The include is written with a backslash and in lower case, yet has to find Inc/Defs.INC.
    // FROMINC is then defined because a $DEFINE in an included file goes on counting in the
    // including one.
    const std::string main = dir.Write("Main.pas", "{$I inc\\defs.inc}{$IFDEF FROMINC}y{$ENDIF}");
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(main);
    std::vector<std::string> tokens;
    while (TqsDelphiToken* token = lexer->NextToken()) tokens.push_back(Describe(*token));
    EXPECT_EQ(Join(tokens),
              "CompDirective[{$I inc\\defs.inc}] CompDirective[{$DEFINE FromInc}] NL[\n] CompDirective[{$IFDEF Never}] "
              "InvisibleCompileSection[~] CompDirective[{$ENDIF}] Erroneous[~] CompDirective[{$IFDEF FROMINC}] "
              "Identifier[y] CompDirective[{$ENDIF}]");
    // The offset counts within the included file: 17 for the $DEFINE, 1 for the line break, 14 for
    // the $IFDEF, 1 for the skipped "~" and 8 for the $ENDIF make 41. The assertion stops the test
    // on a mismatch, so that GetMessage(0) below is not reached without a message.
    ASSERT_EQ(MessageLines(messages.get()),
              std::vector<std::string>{"2 41+1 Illegal character in input file: '~' ($7E)"});
    EXPECT_EQ(messages->GetMessage(0)->GetSourceInfo()->GetName(), defs);
}

// The section opens in Open.inc and closes in Main.pas, so no single source holds its text. The
// token is still delivered, but empty: both x and y are lost from the output. The $ENDIF does
// match the $IF of the include, hence no message, only a dev warning.
TEST(PreprocessingLexer, SkippedSectionEndingInTheIncludingFileBecomesAnEmptyToken) {
    DevWarningRecorder logger;
    LoggerScope scope(logger);
    ScratchDirectory dir;
    dir.Write("Open.inc", "{$IFDEF A}x");
    const std::string main = dir.Write("Main.pas", "{$I Open.inc}y{$ENDIF}z");
    const Preprocessed result = Preprocess(IntfPtr<Iqs_CharacterSource>(new Tqs_FilemappedCharacterSource(main)));
    EXPECT_EQ(result.tokens,
              "CompDirective[{$I Open.inc}] CompDirective[{$IFDEF A}] InvisibleCompileSection[] "
              "CompDirective[{$ENDIF}] Identifier[z]");
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"TqsPreprocessingDelphiLexer.CollectInvisibleSection: "
                                                        "$ELSE/$ENDIF in another source(file) than the starting "
                                                        "$IF/$ELSE."});
}

}  // namespace

TEST(PreprocessingLexer, NotesEachTestedSymbolOnceWithWhetherItWasDefinedAtTheStart) {
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    TStringList defines;
    for (const char* define : {"a", "C"}) defines.Add(define);
    lexer->SetDefines(&defines);
    // Symbols are listed by first test and in the spelling used there, so the later "a" adds
    // nothing to "A". The flag tells the state before the source began: b is "-" despite its
    // $DEFINE, and C is "+" despite its $UNDEF. Inner is absent because its $IFDEF lies in a
    // skipped section, and $IFOPT D+ counts as a test of Debug.
    lexer->SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource(
        "{$IFDEF A}{$ENDIF}{$DEFINE B}{$IFNDEF b}{$ENDIF}{$IFDEF Skipped}{$IFDEF Inner}{$ENDIF}{$ENDIF}"
        "{$IFDEF a}{$ENDIF}{$UNDEF C}{$IFDEF C}{$ENDIF}{$IFOPT D+}{$ENDIF}{$IF Defined(E)}{$ENDIF}")));
    while (lexer->NextToken()) {
    }
    std::vector<std::string> tested;
    for (const TestedSymbol& symbol : lexer->TestedSymbols())
        tested.push_back(symbol.name + (symbol.defined ? "+" : "-"));
    EXPECT_EQ(tested, (std::vector<std::string>{"A+", "b-", "Skipped-", "C+", "Debug-", "E-"}));

    // The notes belong to one source, so they have to be read before the next one is set.
    lexer->SetCharacterSource(IntfPtr<Iqs_CharacterSource>(new Tqs_StringBasedCharacterSource("x")));
    EXPECT_TRUE(lexer->TestedSymbols().empty());
}

TEST(PreprocessingLexer, NotesEachIncludeLookedForWithTheFileFoundAndItsDate) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir.File("Inc"));
    const std::string defs = dir.Write("Inc/Defs.INC", "{$I Nested}");
    const std::string nested = dir.Write("Inc/Nested.pas", "");
    // Four includes are written in the two files, but Skipped.inc is never looked for, since X is
    // not defined.
    const std::string main = dir.Write("Main.pas", "{$I inc\\defs.inc}{$IFDEF X}{$I Skipped.inc}{$ENDIF}{$I 'Gone.inc'}");
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    lexer->SetNextProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
    lexer->SetSourceFile(main);
    while (lexer->NextToken()) {
    }
    std::vector<std::string> lookups;
    // The inner lexer keeps the lookups. A lookup that found nothing is still noted, with an empty
    // path and no stamp.
    for (const IncludeLookup& include : lexer->Inner()->IncludesLookedFor())
        lookups.push_back(include.directory + "|" + include.written + "|" + include.path + "|" +
                          (include.stamp ? std::to_string(include.stamp->nanoseconds) + "/" +
                                               std::to_string(include.stamp->size)
                                         : "none"));
    // Builds the same "nanoseconds/size" text as the loop above, from the file as it is now, so
    // the files must stay unchanged after the lexer has read them.
    const auto seconds = [](const std::string& file) {
        const SourceStamp stamp = SourceFileStamp(file).value();
        return std::to_string(stamp.nanoseconds) + "/" + std::to_string(stamp.size);
    };
    // The directory is that of the including file: Nested is looked for in Inc/ because Defs.INC
    // names it, and is found as Nested.pas although written without an extension. For Gone.inc the
    // directory is that of Main.pas again, and its quotes are not part of the noted name.
    EXPECT_EQ(lookups, (std::vector<std::string>{dir.Path() + "/|inc\\defs.inc|" + defs + "|" + seconds(defs),
                                                 dir.Path() + "/Inc/|Nested|" + nested + "|" + seconds(nested),
                                                 dir.Path() + "/|Gone.inc||none"}));
}
