// The reading and matching operations of the lexer base, the line numbers
// of messages, and the errors of unfinished classes.

#include <gtest/gtest.h>

#include <functional>

#include "foundation/base/errors.h"
#include "output/parsingkit/message_holder.h"
#include "output/parsingkit/parsing_parts.h"
#include "output/parsingkit/tests/word_language.h"

namespace vessaro {
namespace {

using testing_support::TWordTask;

// Runs one operation from position 1 of its text, then ends the main loop.
class TScriptLexer : public TqsLexer {
public:
    // Empty when a test sets no script. The lexer then moves past the text at its first character,
    // and result stays empty.
    std::function<std::string(TqsLexer&)> script;
    std::string result;
    // By the time this is called the base lexer has moved past the character, so the step back
    // returns to position 1 before the script runs. The position is read after the script and
    // joined to its result, so one string comparison checks both. An empty text never gets here,
    // so every case needs at least one character.
    void HandleChar(char) override {
        if (script) {
            StepBack(1);
            result = script(*this);
            result += " @" + std::to_string(Position());
            // Clearing the script makes it run once, whatever position it leaves the lexer at.
            script = nullptr;
        }
        // The position is at least 1, so a step of the whole size always passes the last character
        // and the main loop ends.
        Advance(Size());
    }
};

class TScriptTask : public TqsParsingTask {
public:
    // Just the lexer is supplied, with no parser, which is why the tests on this task call Prepare
    // and LexText and not ParseText.
    std::unique_ptr<TqsAbstractLexer> CreateLexer() override { return std::make_unique<TScriptLexer>(); }
};

struct OperationCase {
    // Becomes part of the GoogleTest name, so it must be unique in its table and hold letters,
    // digits or underscores only.
    const char* name;
    std::string text;
    std::function<std::string(TqsLexer&)> operation;
    std::string expected;  // result, " @" and the position after it
    // Every message as its start offset, a space, the text and a semicolon, in sorted order. Empty
    // means that the operation must stay silent.
    std::string messages;
};

std::string Bool(bool value) { return value ? "true" : "false"; }

class LexerOperation : public ::testing::TestWithParam<OperationCase> {};

// Prepare has to come before Lexer(), because the script must be in place when LexText starts the
// main loop. LexText runs the script once, and the result and the messages are compared
// afterwards.
TEST_P(LexerOperation, ReadsFromThePosition) {
    const OperationCase& c = GetParam();
    TScriptTask task;
    task.SetUsesWaitCursor(false);
    task.Prepare();
    auto* lexer = dynamic_cast<TScriptLexer*>(task.Lexer());
    lexer->script = c.operation;
    task.LexText(c.text);
    EXPECT_EQ(lexer->result, c.expected);
    std::string messages;
    // Asking for all kinds makes an unexpected hint or warning fail the case as well as an error.
    for (const auto& m : task.MessageHolder()->GetSortedMessages(kAllParsingMessageKinds))
        messages += std::to_string(m.startOffset) + " " + m.text + ";";
    EXPECT_EQ(messages, c.messages);
}

// Positions count from 1, and size plus 1 is the furthest one: Advance(5) in "abc" stops at 4 and
// returns false. SkipPast finds "%]" at 2 in "x%]y" and ends at 4, but stays at 1 when the text is
// already there, whereas SkipPastCI passes it: 1 plus the nine characters of "<template" gives 10.
// ReadQuoted starts after the opening quote, turns the pair at 2 and 3 into one quote and ends
// behind the closing quote at 5, so at 6. A failed ExpectCI or ExpectChar adds a message at 1 and
// leaves the position there.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexerOperation,
    ::testing::Values(
        OperationCase{"MatchAtCIIgnoresCase", "aB", [](TqsLexer& l) { return Bool(l.MatchAtCI("Ab")); }, "true @1", ""},
        OperationCase{"MatchAtIsExact", "aB", [](TqsLexer& l) { return Bool(l.MatchAt("Ab")); }, "false @1", ""},
        OperationCase{"AdvancePastTheEndStopsJustBeyond", "abc", [](TqsLexer& l) { return Bool(l.Advance(5)); },
                      "false @4", ""},
        OperationCase{"SkipPastPassesTheText", "x%]y", [](TqsLexer& l) { return Bool(l.SkipPast("%]")); },
                      "true @4", ""},
        OperationCase{"SkipPastLeavesTheTextAtThePosition", "%]y",
                      [](TqsLexer& l) { return Bool(l.SkipPast("%]")); }, "true @1", ""},
        OperationCase{"SkipPastWithoutTheTextGoesToTheEnd", "xy", [](TqsLexer& l) { return Bool(l.SkipPast("%]")); },
                      "false @3", ""},
        OperationCase{"SkipPastCIFinds", "a<TEMPLATE b",
                      [](TqsLexer& l) { return Bool(l.SkipPastCI("<Template")); }, "true @11", ""},
        OperationCase{"SkipPastCIAtThePositionPasses", "<template",
                      [](TqsLexer& l) { return Bool(l.SkipPastCI("<Template")); }, "true @10", ""},
        OperationCase{"SkipPastCIWithoutTheTextGoesToTheEnd", "abc",
                      [](TqsLexer& l) { return Bool(l.SkipPastCI("<Template")); }, "false @4", ""},
        OperationCase{"ReadQuotedTakesDoubledQuotesAsOne", "a\"\"b\"c",
                      [](TqsLexer& l) { return l.ReadQuoted('"'); }, "a\"b @6", ""},
        OperationCase{"ReadQuotedEndsAtTheEnd", "ab", [](TqsLexer& l) { return l.ReadQuoted('"'); }, "ab @3", ""},
        OperationCase{"ReadQuotedOnLineStopsAtTheLineBreak", "ab\r\ncd\"",
                      [](TqsLexer& l) {
                          // Set by the call when the line ends before the closing quote. The text
                          // read so far, "ab", is still returned, but the position goes back to 1,
                          // so a caller can read the same characters in another way.
                          bool pastLine = false;
                          const std::string text = l.ReadQuotedOnLine('"', pastLine);
                          return text + " " + Bool(pastLine);
                      },
                      "ab true @1", ""},
        OperationCase{"ReadWhileInSet", "abc1", [](TqsLexer& l) { return l.ReadWhileInSet(TCharSet::Range('a', 'z')); },
                      "abc @4", ""},
        OperationCase{"ReadUntilInSet", "ab[c", [](TqsLexer& l) { return l.ReadUntilInSet(TCharSet::Of("<[")); },
                      "ab @3", ""},
        OperationCase{"ExpectCIPasses", "nAmE=", [](TqsLexer& l) { return Bool(l.ExpectCI("Name")); }, "true @5", ""},
        OperationCase{"ExpectCIReportsWhereItBegan", "Nam", [](TqsLexer& l) { return Bool(l.ExpectCI("Name")); },
                      "false @1", "1 'Name' expected.;"},
        OperationCase{"ExpectCharReports", "x", [](TqsLexer& l) { return Bool(l.ExpectChar('=')); }, "false @1",
                      "1 '=' expected.;"}),
    [](const auto& info) { return std::string(info.param.name); });

// HandleChar has already gone back to position 1, so one more step would reach 0. The exception
// must come out through HandleChar and LexText to the caller.
TEST(LexerOperations, SteppingBackBeforeTheTextIsAPreconditionViolation) {
    TScriptTask task;
    task.SetUsesWaitCursor(false);
    task.Prepare();
    auto* lexer = dynamic_cast<TScriptLexer*>(task.Lexer());
    lexer->script = [](TqsLexer& l) {
        l.StepBack(1);
        return std::string();
    };
    try {
        task.LexText("a");
        FAIL() << "no error";
    } catch (const Exception& e) {
        // Searching for the two parts, rather than comparing the whole message, leaves the rest of
        // its wording free.
        EXPECT_NE(e.Message().find("Precondition violated in: TqsLexer.StepBack"), std::string::npos);
        EXPECT_NE(e.Message().find("Stepback to Position <=0"), std::string::npos);
    }
}

// No script is set, so the lexer just runs to the end. The text returned has 22 characters for a
// source of two: "ab" and 20 null characters. Code that needs the length of the real source can't
// take it from this string.
TEST(LexerOperations, TheSourceTextOfALexedFileIsThePaddedBuffer) {
    TScriptTask task;
    task.SetUsesWaitCursor(false);
    task.Prepare();
    task.LexText("ab");
    EXPECT_EQ(task.GetSourceText(), std::string("ab") + std::string(20, '\0'));
}

// ------------------------------------------------------------------ lines

struct LineCase {
    const char* name;
    std::string text;
    // Offsets count from 1 and are listed in ascending order, the order in which expected names
    // their lines.
    std::vector<int> offsets;
    std::string expected;
};

class MessageLines : public ::testing::TestWithParam<LineCase> {};

// Each offset becomes a message of one character, and AddLineInfo works out line and column from
// the text alone, without a lexer or a task.
TEST_P(MessageLines, CountEveryKindOfLineBreak) {
    const LineCase& c = GetParam();
    std::vector<TqsParsingMessage> messages;
    for (int offset : c.offsets) messages.push_back({offset, offset, kParsingMessageError, "m"});
    std::string lines;
    for (const auto& m : AddLineInfo(messages, c.text))
        lines += std::to_string(m.line) + ":" + std::to_string(m.column) + " ";
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLines,
    ::testing::Values(LineCase{"LoneLF", "ab\ncd", {1, 4, 5}, "1:1 2:1 2:2 "},
                      LineCase{"CRLF", "ab\r\ncd\r\nef", {3, 4, 5, 9}, "1:3 1:4 2:1 3:1 "},
                      LineCase{"LoneCR", "ab\rcd\r\rx", {4, 8}, "2:1 4:1 "},
                      LineCase{"OutsideTheText", "ab", {0, 1, 3}, "0:0 1:1 0:0 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageLines, BatchFormatNamesFileLineAndColumn) {
    TqsParsingMessageWithLineInfo m;
    m.text = "'=' expected.";
    m.line = 3;
    m.column = 14;
    EXPECT_EQ(FormatParsingMessage("a.tpl", m), "a.tpl: error 3:14 '=' expected.");
    // Line and column 0 mark a message without a place in the text. They are still printed, so the
    // format keeps the same shape.
    m.line = m.column = 0;
    EXPECT_EQ(FormatParsingMessage("a.tpl", m), "a.tpl: error 0:0 '=' expected.");
}

// ------------------------------------------------------------------ unfinished classes

class TBareLexer : public TqsAbstractLexer {};

struct UnfinishedCase {
    const char* name;
    std::function<void()> call;
    // The class that declares the method, not the class of the object: the call on a TBareLexer is
    // reported under TqsAbstractLexer.
    std::string className;
    std::string method;
};

class UnfinishedClass : public ::testing::TestWithParam<UnfinishedCase> {};

// The whole message is compared, line breaks included, so any change to its wording must be made
// here too.
TEST_P(UnfinishedClass, NamesTheClassAndTheMethod) {
    try {
        GetParam().call();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The following class is not completely implemented: " + GetParam().className +
                                   "\r\n\r\nThe following method must be overriden to make the class function as "
                                   "expected:\r\n" +
                                   GetParam().method + "\r\n\r\nThis is a bug!\r\n\r\nContact support!");
    }
}

// The first case doesn't call the missing method itself: ParseText needs a lexer and so runs into
// the base CreateLexer. The others call the base method directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnfinishedClass,
    ::testing::Values(
        UnfinishedCase{"TaskLexer", [] { TqsParsingTask().ParseText("x"); }, "TqsParsingTask", "CreateLexer"},
        UnfinishedCase{"LexerShortCut", [] { TBareLexer().UpdateLexemesShortCut(); }, "TqsAbstractLexer",
                       "UpdateLexemesShortCut"},
        UnfinishedCase{"HolderAdd", [] { TqsAbstractMessageHolder().Add(0, 1, 1, "x"); }, "TqsAbstractMessageHolder",
                       "Add"},
        UnfinishedCase{"HolderCount", [] { TqsAbstractMessageHolder().GetMessageCount(0); },
                       "TqsAbstractMessageHolder", "GetMessageCount"},
        UnfinishedCase{"HolderSorted", [] { TqsAbstractMessageHolder().GetSortedMessages(1); },
                       "TqsAbstractMessageHolder", "GetSortedMessages"},
        UnfinishedCase{"ViewerShow", [] { TqsAbstractMessageViewer().ShowMessages(1, ""); },
                       "TqsAbstractMessageViewer", "ShowMessages"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vessaro
