// The parsing kit: lexing and parsing runs, the message holder, lexeme lists
// and iterators, the lexer's reading operations and line numbers.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "foundation/base/errors.h"
#include "output/parsingkit/lexeme_list.h"
#include "output/parsingkit/message_holder.h"
#include "output/parsingkit/parsing_errors.h"
#include "output/parsingkit/simple_message_viewer.h"
#include "output/parsingkit/tests/word_language.h"

namespace vessaro {
namespace {

using testing_support::TWordLexer;
using testing_support::TWordParser;
using testing_support::TWordTask;

// No lexer creates this type, so a search for it has to run through to the end of the list.
class TNeverMadeLexeme : public TqsLexeme {};

// Writes each lexeme as its start offset and text, joined by commas, so that a whole list can be
// compared as one string. Insignificant lexemes are included.
std::string DumpLexemes(const TqsAbstractLexemes& lexemes) {
    std::string dump;
    for (int i = 0; i < lexemes.Count(); ++i) {
        if (!dump.empty()) dump += ',';
        dump += std::to_string(lexemes.Get(i)->StartOffset()) + " " + lexemes.Get(i)->GetText();
    }
    return dump;
}

// Writes messages as "start-end text", joined by commas. They are sorted by start offset, so the
// dump doesn't show the order in which the lexer and the parser added them.
std::string DumpMessages(const TqsParsingTask& task) {
    std::string dump;
    for (const TqsParsingMessage& m : task.MessageHolder()->GetSortedMessages(kAllParsingMessageKinds)) {
        if (!dump.empty()) dump += ',';
        dump += std::to_string(m.startOffset) + "-" + std::to_string(m.endOffset) + " " + m.text;
    }
    return dump;
}

// ------------------------------------------------------------------ runs

struct RunCase {
    const char* name;
    std::string text;
    std::string lexemes;
    std::string messages;
    // True when the lexer's syntax error leaves ParseText as an exception. A syntax error of the
    // parser doesn't: it ends the parse and is counted in the result.
    bool lexerRaises;
};

class ParsingKitRun : public ::testing::TestWithParam<RunCase> {};

// The lexemes and messages are checked on both paths, because whatever was gathered before a lexer
// error must remain readable after the exception. Such a run also counts as the first one.
TEST_P(ParsingKitRun, LexesParsesAndKeepsTheMessages) {
    const RunCase& c = GetParam();
    TWordTask task;
    task.SetUsesWaitCursor(false);
    if (c.lexerRaises) {
        EXPECT_THROW(task.ParseText(c.text), EL1Parsing_SyntaxError);
    } else {
        const int count = task.ParseText(c.text);
        EXPECT_EQ(count, task.MessageHolder()->TotalCount());
    }
    EXPECT_FALSE(task.IsFirstRun());
    EXPECT_EQ(DumpLexemes(*task.Lexemes()), c.lexemes);
    EXPECT_EQ(DumpMessages(task), c.messages);
}

// Lexing is finished before parsing starts, so "bad warn" yields both lexemes although the parser
// stops at the first and never warns about the second. In "a!b" the lexer stops at offset 2: only
// "a" is stored, with the message "2-2 bang", and "b" is never read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsingKitRun,
    ::testing::Values(RunCase{"Words", "ab  cd", "1 ab,5 cd", "", false},
                      RunCase{"ASyntaxErrorOnlyEndsTheParse", "bad warn", "1 bad,5 warn", "1-3 bad word", false},
                      RunCase{"WarningsGoOn", "warn bad", "1 warn,6 bad", "1-4 warned,6-8 bad word", false},
                      RunCase{"LexerMessagesGoOn", "a?b", "1 a,3 b", "2-2 question", false},
                      RunCase{"ALexerErrorLeavesTheParse", "a!b", "1 a", "2-2 bang", true},
                      RunCase{"InsignificantLexemesAreKept", "a # b", "1 a,3 #,5 b", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParsingKit, AnEmptyTextHasNoLexemesAndTheEndMarkerAtIndexZero) {
    TWordTask task;
    task.SetUsesWaitCursor(false);
    EXPECT_EQ(task.ParseText(""), 0);
    // HandleChar isn't called even once for an empty text.
    EXPECT_EQ(dynamic_cast<TWordLexer*>(task.Lexer())->handled, 0);
    EXPECT_EQ(task.Lexemes()->Count(), 0);
    auto* parser = dynamic_cast<TWordParser*>(task.Parser());
    // Current gives the shared marker object instead of null when there is no lexeme, so a parser
    // can call GetText on it without a check.
    EXPECT_EQ(parser->Current(), EndOfLexemesMarker());
    EXPECT_EQ(parser->Current()->GetText(),
              "#!¤)9g This is obviously no real lexeme. Contact support if you see this text!");
}

TEST(ParsingKit, ALaterRunReusesThePartsAndResetEmptiesThem) {
    TWordTask task;
    task.SetUsesWaitCursor(false);
    task.ParseText("bad");
    // Kept to show that Reset empties the parts but leaves them in place: the next run must use
    // this same lexer object.
    TqsAbstractLexer* lexer = task.Lexer();
    task.Reset();
    EXPECT_EQ(task.MessageHolder()->TotalCount(), 0);
    EXPECT_EQ(task.Lexemes()->Count(), 0);
    EXPECT_EQ(task.ParseText("ok fine"), 0);
    EXPECT_EQ(task.Lexer(), lexer);
    EXPECT_EQ(DumpLexemes(*task.Lexemes()), "1 ok,4 fine");
}

// ------------------------------------------------------------------ holder

TEST(MessageHolder, StoresNinetyNineErrorsThenTheLimitTextThenCountsOnly) {
    TqsMessageHolder holder;
    // Errors 1 to 99 are stored as they are. The 100th is stored with the limit text in place of
    // its own, at its own offset 100, and 101 to 105 only raise the count.
    for (int i = 1; i <= 105; ++i) holder.Add(kParsingMessageError, i, i, "error " + std::to_string(i));
    // A warning added after the limit is counted under its own kind but not stored, which gives
    // 106 in total against 100 stored messages.
    holder.Add(kParsingMessageWarning, 200, 200, "warning");
    EXPECT_EQ(holder.GetMessageCount(kParsingMessageError), 105);
    EXPECT_EQ(holder.GetMessageCount(kParsingMessageWarning), 1);
    EXPECT_EQ(holder.TotalCount(), 106);
    const auto stored = holder.GetSortedMessages(kAllParsingMessageKinds);
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(stored[98].text, "error 99");
    EXPECT_EQ(stored[99].text, "Maxmimum number of errors reached!");
    EXPECT_EQ(stored[99].startOffset, 100);
    holder.Reset();
    EXPECT_EQ(holder.TotalCount(), 0);
    EXPECT_TRUE(holder.GetSortedMessages(kAllParsingMessageKinds).empty());
}

TEST(MessageHolder, SortsByStartOffsetAndFiltersByKind) {
    TqsMessageHolder holder;
    holder.Add(kParsingMessageError, 9, 9, "late");
    holder.Add(kParsingMessageHint, 1, 1, "hint");
    holder.Add(kParsingMessageError, 3, 3, "early");
    std::string order;
    // The hint at 1 is filtered out, and the error at 3 comes before the one at 9 although it was
    // added later.
    for (const auto& m : holder.GetSortedMessages(ParsingMessageKind(kParsingMessageError))) order += m.text + ";";
    EXPECT_EQ(order, "early;late;");
}

// ------------------------------------------------------------------ lexeme messages

struct LexemeSpanCase {
    int first;
    // Index of the last lexeme, itself part of the span.
    int last;
    std::string expected;
};

class LexemeSpans : public ::testing::TestWithParam<LexemeSpanCase> {};

TEST_P(LexemeSpans, RunFromTheFirstLexemeToTheOneAfterTheLast) {
    TWordTask task;
    task.SetUsesWaitCursor(false);
    task.ParseText("ab cd ef");
    task.MessageHolder()->Reset();
    task.AddMessageForLexemes(GetParam().first, GetParam().last, "x");
    EXPECT_EQ(DumpMessages(task), GetParam().expected);
}

// In "ab cd ef" the lexemes start at 1, 4 and 7. A span ends just before the next lexeme, so {0,
// 0} gives 1-3, with the space. After the last lexeme there is no next one, and the end is 9, one
// beyond the eight characters. An index outside the list, as in {1, 5}, doesn't raise: the message
// is kept at the first lexeme's start with an internal error text before it.
INSTANTIATE_TEST_SUITE_P(Cases, LexemeSpans,
                         ::testing::Values(LexemeSpanCase{0, 0, "1-3 x"}, LexemeSpanCase{0, 1, "1-6 x"},
                                           LexemeSpanCase{1, 2, "4-9 x"},
                                           LexemeSpanCase{1, 5,
                                                          "4-4 Internal error found when adding the following "
                                                          "syntax error: x"}));

TEST(LexemeMessages, ErrorsAtLexemesRaiseAfterAddingTheirMessage) {
    TWordTask task;
    task.SetUsesWaitCursor(false);
    task.ParseText("ab cd");
    // The message is stored before the exception is thrown, so it is still in the holder once the
    // exception has been caught. Lexeme 1 starts at 4, and the 2 makes the span 4-5.
    EXPECT_THROW(task.AddErrorAtLexeme(1, 2, "e1"), EL1Parsing_SyntaxError);
    EXPECT_THROW(task.AddErrorForLexemes(0, 0, "e2"), EL1Parsing_SyntaxError);
    task.AddWarningAtLexeme(0, 1, "w");
    // "e2" and "w" both start at 1 and come in the order they were added.
    EXPECT_EQ(DumpMessages(task), "1-3 e2,1-1 w,4-5 e1");
}

// ------------------------------------------------------------------ iterator

TEST(LexemeIterator, MovesOverSignificantLexemesOnly) {
    // The list is "a" at index 0, the insignificant "#" at 1 and "b" at 2.
    TWordTask task;
    task.SetUsesWaitCursor(false);
    task.ParseText("a # b");
    auto& it = *dynamic_cast<TWordParser*>(task.Parser());
    // The parse has left the parser at the end of the list, so each walk first sets its own start.
    it.SetIndex(0);
    it.Next(1);
    EXPECT_EQ(it.Index(), 2);
    it.Back(1);
    EXPECT_EQ(it.Index(), 0);
    // Going back from the first lexeme gives -1, where Current returns the end marker, just as it
    // does behind the last lexeme.
    it.Back(1);
    EXPECT_EQ(it.Index(), -1);
    EXPECT_EQ(it.Current(), EndOfLexemesMarker());
    it.SetIndex(0);
    // The lexeme at 0 is already of this type, yet the search moves on from it. It passes the "#",
    // which also derives from TqsSimpleLexeme but isn't significant, and stops at 2.
    EXPECT_TRUE(it.SkipTo<TqsSimpleLexeme>());
    EXPECT_EQ(it.Index(), 2);
    EXPECT_FALSE(it.SkipTo<TNeverMadeLexeme>());
    EXPECT_TRUE(it.AtEnd());
    EXPECT_EQ(it.Current(), EndOfLexemesMarker());
    // At the end already, a further move stays at 3, the number of lexemes.
    it.Next(5);
    EXPECT_EQ(it.Index(), 3);
}

}  // namespace
}  // namespace vessaro
