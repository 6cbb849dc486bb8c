// The find-and-replace window's logic over a memo without a window, with a
// scripted host answering the prompts: the edge cases as one table, the
// shared history, the enabled state and the find window.

#include "editors/text/replace_presenter.h"

#include <gtest/gtest.h>

#include "editors/text/memo_search.h"
#include "editors/text/standard_controller.h"
#include "editors/text/text_search.h"
#include "foundation/host/scripted_host.h"
#include "foundation/host/wait_cursor.h"

namespace vessaro {
namespace {

// Plays the find and replace presenters against a real memo, with a scripted host standing in for
// the user. A table case queues its expected messages, builds a window over fresh settings, sets
// the fields after Show, which would otherwise overwrite them, presses the buttons in order and
// closes. The later tests look at what travels through the settings: histories, flags and the last
// search, which F3 reaches through the memo's controller.
enum class Press { Ok, ReplaceAll };

struct Prompt {
    std::string text;
    DialogResult answer;
};

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string find;
    std::string replace;
    // Passed through the settings, so Show has to turn the bits into the option fields; the prompt
    // is set on the window's field directly.
    int flags;
    bool prompt;
    std::vector<Press> presses;
    std::vector<Prompt> shown;  // in order, with the answers
    std::string expected;
    // True where one Undo must bring back the text and leave nothing more to undo. False skips
    // that check, as for two presses of OK or a run that changes nothing.
    bool oneUndoRestores;
};

// Takes the expected wording from the presenter itself, so the table checks when a question comes
// and about what, not how it is phrased.
std::string Question(const std::string& find, const std::string& replacement) {
    return TReplacePresenter::PromptText(find, replacement);
}

// Several cases guard against endless runs. "x*" matches the empty string at 0, 1 and 2 of "ab",
// which gives "-a-b-". Replacing "a" by "aa" in "aa" must go on behind the inserted text: two
// replacements, "aaaa". For "^", CR LF is one line end and a lone CR is another. Cancel at the
// third question keeps the first two replacements, "b1 b2 a3 a4", and they still form one undo
// step.
const ReplaceCase kCases[] = {
    {"OK twice replaces two occurrences", "cat cat cat", "cat", "dog", 0, false, {Press::Ok, Press::Ok}, {},
     "dog dog cat", false},
    {"OK with the prompt: No leaves it, the next OK moves on", "cat cat", "cat", "dog", 0, true,
     {Press::Ok, Press::Ok},
     {{Question("cat", "dog"), DialogResult::No}, {Question("cat", "dog"), DialogResult::Yes}}, "cat dog", false},
    {"Replace All with the prompt, cancelled at the third", "a1 a2 a3 a4", "a", "b", 0, true, {Press::ReplaceAll},
     {{Question("a", "b"), DialogResult::Yes},
      {Question("a", "b"), DialogResult::Yes},
      {Question("a", "b"), DialogResult::Cancel}},
     "b1 b2 a3 a4", true},
    {"Replace All with the prompt, No skips one", "a1 a2 a3", "a", "b", 0, true, {Press::ReplaceAll},
     {{Question("a", "b"), DialogResult::No},
      {Question("a", "b"), DialogResult::Yes},
      {Question("a", "b"), DialogResult::Yes}},
     "a1 b2 b3", true},
    {"Replace All without a match changes nothing and shows nothing", "abc", "x", "y", 0, false,
     {Press::ReplaceAll}, {}, "abc", false},
    {"OK without a match says so", "abc", "x", "y", 0, false, {Press::Ok},
     {{"\"x\" not found", DialogResult::Ok}}, "abc", false},
    {"^ with an empty replacement ends", "one\r\ntwo\nthree", "^", "", kSearchRegex, false, {Press::ReplaceAll}, {},
     "one\r\ntwo\nthree", false},
    {"^ puts a text before every line", "one\r\ntwo\rthree", "^", "// ", kSearchRegex, false, {Press::ReplaceAll},
     {}, "// one\r\n// two\r// three", true},
    {"x* between every byte ends", "ab", "x*", "-", kSearchRegex, false, {Press::ReplaceAll}, {}, "-a-b-", true},
    {"groups in a regular expression's replacement", "a=1; b=2", "(\\w)=(\\d)", "\\2:\\1", kSearchRegex, false,
     {Press::ReplaceAll}, {}, "1:a; 2:b", true},
    {"whole words only", "end endless end", "end", "END", kSearchWholeWords, false, {Press::ReplaceAll}, {},
     "END endless END", true},
    {"a replacement holding the find text ends", "aa", "a", "aa", 0, false, {Press::ReplaceAll}, {}, "aaaa", true},
    {"a bad expression is shown, nothing changes", "abc", "(", "x", kSearchRegex, false, {Press::ReplaceAll},
     {{"Invalid regular expression \"(\" at offset 1: missing closing parenthesis", DialogResult::Ok}}, "abc",
     false},
};

TEST(ReplacePresenter, EdgeCases) {
    for (const ReplaceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScriptedUserInterfaceHost host;
        ScopedUIHost scope(host);
        // Queued before the first press, because the answers must be ready when the presenter
        // asks.
        for (const Prompt& prompt : c.shown) host.ExpectMessage(prompt.text, prompt.answer);
        TqsFindReplaceDialogSettings settings;
        settings.flags = c.flags;
        TqsSyntaxMemo memo;
        memo.LoadFromBytes(c.text);
        TReplacePresenter window(memo, settings);
        window.Show("");
        window.findText = c.find;
        window.replaceText = c.replace;
        window.promptOnReplace = c.prompt;
        // ReplaceAll returns an int and Ok nothing; the cast to void gives both branches of the
        // conditional the same type.
        for (Press press : c.presses) press == Press::Ok ? window.Ok() : (void)window.ReplaceAll();
        window.Close();
        EXPECT_EQ(memo.GetText(), c.expected);
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        // Holds after a cancelled run and a bad expression too: whatever raised the wait cursor
        // has to lower it on those paths as well.
        EXPECT_EQ(WaitCursor().Count(), 0);
        if (c.oneUndoRestores) {
            memo.Undo();
            EXPECT_EQ(memo.GetText(), c.text);
            // Nothing left to undo shows that the whole run was one step and that loading the text
            // had left none.
            EXPECT_FALSE(memo.CanUndo());
        }
    }
}

TEST(ReplacePresenter, AFindTextStandsFirstInTheNextWindowsHistory) {
    TqsFindReplaceDialogSettings settings;
    TqsSyntaxMemo first;
    first.LoadFromBytes("alpha beta");
    {
        TReplacePresenter window(first, settings);
        window.Show("");
        // The later text ends up in front, so "beta" stands before "alpha"; "x" is used twice but
        // is listed once.
        for (const char* find : {"alpha", "beta"}) {
            window.findText = find;
            window.replaceText = "x";
            window.Ok();
        }
        window.Close();
    }
    TqsSyntaxMemo other;
    TReplacePresenter next(other, settings);
    next.Show("");
    ASSERT_EQ(next.FindHistory().size(), 2u);
    EXPECT_EQ(next.FindHistory().front(), "beta");
    EXPECT_EQ(next.ReplaceHistory(), std::vector<std::string>{"x"});
    // "gamma" is not in the history yet, so Show puts it in front and also makes it the find text.
    next.Show("gamma");
    EXPECT_EQ(next.findText, "gamma");
    EXPECT_EQ(next.FindHistory().front(), "gamma");
}

TEST(ReplacePresenter, AnEmptyFindTextDisablesOkAndReplaceAll) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    TqsFindReplaceDialogSettings settings;
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("abc");
    TReplacePresenter window(memo, settings);
    window.Show("");
    EXPECT_FALSE(window.CanSearch());
    window.replaceText = "x";
    // Called although CanSearch is false: the operations themselves must ignore an empty find
    // text, with no message, no change and no history entry.
    window.Ok();
    EXPECT_EQ(window.ReplaceAll(), 0);
    EXPECT_EQ(memo.GetText(), "abc");
    EXPECT_TRUE(settings.findHistory.empty());
    window.findText = "b";
    EXPECT_TRUE(window.CanSearch());
    EXPECT_TRUE(host.Problems().empty());
}

TEST(ReplacePresenter, TheWindowShowsAndKeepsTheFlagsAndTheSelection) {
    TqsFindReplaceDialogSettings settings;
    settings.flags = kSearchCaseSensitive | kSearchBackwards;
    TqsSyntaxMemo memo;
    TReplacePresenter window(memo, settings);
    // The constructor already turns the hiding off, before Show is called.
    EXPECT_FALSE(memo.HideSelection());
    window.Show("");
    EXPECT_TRUE(window.caseSensitive);
    EXPECT_TRUE(window.backwards);
    EXPECT_FALSE(window.wholeWords || window.regularExpressions);
    window.backwards = false;
    window.regularExpressions = true;
    window.findText = "q";
    // The memo is empty, so nothing is found, yet the run still records its flags and its text in
    // the settings.
    window.ReplaceAll();
    // Built from the fields as they are now: backwards is gone, regular expressions came in, and
    // the run adds its own bit.
    EXPECT_EQ(settings.flags, kSearchCaseSensitive | kSearchRegex | kSearchReplaceAllRun);
    EXPECT_EQ(settings.lastSearchText, "q");
    window.Close();
    // Close writes the options alone, which drops the bit of the Replace All run.
    EXPECT_EQ(settings.flags, kSearchCaseSensitive | kSearchRegex);
    EXPECT_TRUE(memo.HideSelection());
}

TEST(FindPresenter, FindNextWalksTheMatchesAndF3RepeatsTheLastSearch) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    // F3 reaches the search through the controller, which passes just the memo, so this test must
    // use the shared settings object. It is emptied here and again at the end to keep the tests
    // independent.
    TqsFindReplaceDialogSettings& settings = FindReplaceSettings();
    settings = {};
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("Foo foo FOO");
    memo.SetController(MakeInterface<TqsStandardSyntaxMemoController>());
    TFindPresenter window(memo, settings);
    window.Show("");
    window.findText = "foo";
    window.caseSensitive = true;
    ASSERT_TRUE(window.FindNext());
    // With case respected, "Foo" at 0 does not match and "foo" at 4 is the first hit.
    EXPECT_EQ(memo.SelStart(), 4);
    host.ExpectMessage("\"foo\" not found");
    EXPECT_FALSE(window.FindNext());
    EXPECT_EQ(memo.SelStart(), 4);
    // Changes the field and closes without another search; the recorded last search must stay case
    // sensitive.
    window.caseSensitive = false;
    window.Close();
    // F3 repeats the last search (case sensitive) through the key table
    // and the controller.
    memo.SetSelection(0, 0);
    EXPECT_TRUE(memo.KeyPressed("F3"));
    EXPECT_EQ(memo.SelStart(), 4);
    // A search ignoring case would go on to "FOO" at 8. "Not found" shows that F3 uses the
    // recorded flags, not those of the closed window.
    host.ExpectMessage("\"foo\" not found");
    EXPECT_TRUE(memo.KeyPressed("F3"));
    EXPECT_EQ(memo.SelStart(), 4);
    EXPECT_EQ(settings.findHistory, std::vector<std::string>{"foo"});
    // Backwards from the end.
    window.backwards = true;
    // Case is ignored by now, so from offset 11 the search meets "FOO" at 8 and then "foo" at 4.
    memo.SetSelection(memo.TextLength(), 0);
    ASSERT_TRUE(window.FindNext());
    EXPECT_EQ(memo.SelStart(), 8);
    ASSERT_TRUE(window.FindNext());
    EXPECT_EQ(memo.SelStart(), 4);
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
    settings = {};
}

TEST(FindPresenter, FindNextWithoutALastSearchDoesNothing) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    FindReplaceSettings() = {};
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("abc");
    memo.SetSelection(1, 0);
    // Without a recorded search text it returns false quietly, unlike a search that fails, which
    // shows "not found". The caret stays at 1.
    EXPECT_FALSE(MemoFindNext(memo));
    EXPECT_EQ(memo.SelStart(), 1);
    EXPECT_TRUE(host.Problems().empty());
}

}  // namespace
}  // namespace vessaro
