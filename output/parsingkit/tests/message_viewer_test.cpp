// The correct-and-retry window's logic, the simple message viewer and the
// headless runner that batch runs use.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "output/parsingkit/simple_message_viewer.h"
#include "output/parsingkit/simple_message_viewer_window.h"
#include "output/parsingkit/tests/word_language.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;
using testing_support::TWordTask;
using TWindow = SimpleMessageViewerWindow;

// Takes the place of the modal loop: it shows the window, lets the test's script act as the user,
// and closes the window if the script left it open. RunModal therefore returns without anyone at
// the screen, and ShowErrors can go on to its result.
class ScriptedRunner : public IqsSimpleMessageViewerRunner {
public:
    std::function<void(TWindow&)> script;
    // Most checks sit inside the script and would be skipped silently if the window never opened,
    // so tests compare this count as well.
    int runs = 0;
    void RunModal(TWindow& window) override {
        ++runs;
        window.Show();
        if (script) script(window);
        // Closing a modified text asks whether to save, so the host's answer at this moment
        // decides whether the window really closes.
        if (!window.IsClosed()) window.Close();
    }
};

class RecordingLogger : public TqsBaseLogger {
public:
    std::vector<std::string> warnings;
    // Entries of other kinds are dropped, so a test can compare the whole list with the warnings
    // it expects.
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
};

struct MessageViewer : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    TWordTask task;

    // The host is installed before the task does any work, and the task gets its own runner, so
    // the process-wide one stays untouched.
    void SetUp() override {
        host.SetOutput(nullptr);
        SetUIHost(&host);
        task.SetUsesWaitCursor(false);
        task.SetViewerRunner(runner);
    }
    // The installed pointer refers to a member of this fixture and must be cleared before the
    // fixture is destroyed.
    void TearDown() override { SetUIHost(nullptr); }
};

TEST_F(MessageViewer, ListsMessagesWithLinesPaddedToAHundredCharacters) {
    const std::string file = scratch.Write("words.txt", "ok\nbad\n");
    EXPECT_EQ(task.ParseFile(file), 1);
    // Added before the message at 9 but listed after it, since rows follow the start offset.
    // Offset 500 is beyond the text, so that row has no line number.
    task.AddMessageAtChars(500, 500, "far away");
    // The outer spaces are trimmed, and the 120 characters that remain are kept in full: 100 is a
    // minimum width, not a limit.
    task.AddMessageAtChars(9, 9, "  " + std::string(120, 'x') + " ");
    runner->script = [&](TWindow& window) {
        EXPECT_EQ(window.Caption(), "Syntax errors");
        EXPECT_EQ(window.EditorText(), "ok\r\nbad\r\n");
        EXPECT_FALSE(window.IsEditorModified());
        EXPECT_TRUE(window.IsSaveEnabled());
        // A failed ASSERT returns from the script only. The runner still closes the window and the
        // test goes on.
        ASSERT_EQ(window.Rows().size(), 3u);
        // "bad word" has 8 characters, so 92 spaces bring it to 100.
        EXPECT_EQ(window.Rows()[0].description, "bad word" + std::string(92, ' '));
        EXPECT_EQ(window.Rows()[0].lineNr, 2);
        EXPECT_EQ(window.Rows()[1].description, std::string(120, 'x'));
        EXPECT_EQ(window.Rows()[2].LineNrText(), "");  // the one far away has no line
        EXPECT_EQ(window.SelectedRow(), 0);
        // The editor counts from 0 and its line breaks are CR LF: "ok" and the break take 0 to 3,
        // so "bad" starts at 4.
        EXPECT_EQ(window.SelectionStart(), 4);
        EXPECT_EQ(window.SelectionLength(), 3);
        EXPECT_EQ(window.Focus(), TWindow::TFocus::Editor);
        EXPECT_EQ(window.Rows()[1].lineNr, 2);
        window.SelectRow(1);
        EXPECT_EQ(window.SelectionStart(), 8);
        EXPECT_EQ(window.SelectionLength(), 2);  // at least two characters
        // F5 in the editor moves the focus to the list, and F5 in the list moves it back.
        window.EditorKeyDown(TWindow::kKeyF5);
        EXPECT_EQ(window.Focus(), TWindow::TFocus::List);
        window.ListKeyDown(TWindow::kKeyF5);
        EXPECT_EQ(window.Focus(), TWindow::TFocus::Editor);
    };
    EXPECT_EQ(task.ShowErrors("Syntax errors"), 3);
    EXPECT_EQ(runner->runs, 1);
}

TEST_F(MessageViewer, AMessageWithoutALineIsListedAndPutsTheCaretAtTheEnd) {
    task.ParseText("ok");
    task.AddMessageAtChars(40, 40, "']' expected.");
    runner->script = [&](TWindow& window) {
        ASSERT_EQ(window.Rows().size(), 1u);
        EXPECT_EQ(window.Rows()[0].LineNrText(), "");
        EXPECT_EQ(window.SelectedRow(), 0);
        // Offset 40 is outside "ok", so the caret goes behind its two characters and nothing is
        // selected.
        EXPECT_EQ(window.SelectionStart(), 2);
        EXPECT_EQ(window.SelectionLength(), 0);
    };
    EXPECT_EQ(task.ShowErrors("x"), 1);  // still counted
    EXPECT_EQ(runner->runs, 1);
}

TEST_F(MessageViewer, TheCaptionFallsBackToTheDefault) {
    task.ParseText("bad");
    runner->script = [](TWindow& window) { EXPECT_EQ(window.Caption(), "Orvikdata's ErrorViewer v 1.0"); };
    task.ShowErrors("");
    EXPECT_EQ(runner->runs, 1);
}

// With nothing to show, the runner isn't called at all, so no window appears.
TEST_F(MessageViewer, ShowsNothingWithoutMessages) {
    task.ParseText("fine");
    EXPECT_EQ(task.ShowErrors("x"), 0);
    EXPECT_EQ(runner->runs, 0);
}

TEST_F(MessageViewer, ARetryWithoutMessagesClosesTheWindow) {
    const std::string file = scratch.Write("words.txt", "bad");
    task.ParseFile(file);
    runner->script = [&](TWindow& window) {
        // Must be set before Retry: a retry that finds no messages closes the window itself, and
        // the edited text brings up the question about saving.
        host.SetAnswer(HeadlessAnswer::Negative);
        window.EditText("good");
        window.Retry();
        EXPECT_TRUE(window.IsClosed());
        EXPECT_TRUE(window.Rows().empty());
        EXPECT_TRUE(task.IsFromFile());
    };
    // The result counts the messages left after the retry, not the one that opened the window.
    EXPECT_EQ(task.ShowErrors("x"), 0);
    EXPECT_EQ(host.Shown(), (std::vector<std::string>{"Save changes?"}));
    EXPECT_EQ(scratch.Read("words.txt"), "bad");
}

TEST_F(MessageViewer, ARetryWithMessagesListsTheNewOnes) {
    task.ParseText("bad");
    runner->script = [&](TWindow& window) {
        window.EditText("fine\nbad");
        window.Retry();
        EXPECT_FALSE(window.IsClosed());
        ASSERT_EQ(window.Rows().size(), 1u);
        EXPECT_EQ(window.Rows()[0].lineNr, 2);
        // "fine" and a single LF take 0 to 4, so "bad" starts at 5. The edited text keeps its LF
        // here.
        EXPECT_EQ(window.SelectionStart(), 5);
        window.EditText("a!b");  // the lexer's error is listed too
        window.Retry();
        ASSERT_EQ(window.Rows().size(), 1u);
        // The lexer's syntax error, which leaves ParseText as an exception, becomes a row here and
        // doesn't escape from Retry.
        EXPECT_EQ(window.Rows()[0].message.text, "bang");
    };
    EXPECT_EQ(task.ShowErrors("x"), 1);
    EXPECT_TRUE(host.Shown().empty());  // no file to save to: nothing asked
}

struct CloseCase {
    HeadlessAnswer answer;
    // Expected both as the return value of Close and as the state of the window afterwards.
    bool closes;
    std::string fileAfter;
};

// MessageViewer already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second Test base.
class MessageViewerClosing : public MessageViewer, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MessageViewerClosing, AsksToSaveAModifiedText) {
    const std::string file = scratch.Write("words.txt", "bad");
    task.ParseFile(file);
    runner->script = [&](TWindow& window) {
        window.EditText("bad edited");
        host.SetAnswer(GetParam().answer);
        EXPECT_EQ(window.Close(), GetParam().closes);
        EXPECT_EQ(window.IsClosed(), GetParam().closes);
        // After Cancel the window is still open and the runner closes it again. That second
        // question needs an answer that lets it close without writing the file.
        host.SetAnswer(HeadlessAnswer::Negative);
    };
    task.ShowErrors("x");
    // Only the first question is checked, because the Cancel case asks a second time when the
    // runner closes the window.
    EXPECT_EQ(host.Shown().front(), "Save changes?");
    EXPECT_EQ(scratch.Read("words.txt"), GetParam().fileAfter);
}

INSTANTIATE_TEST_SUITE_P(Answers, MessageViewerClosing,
                         ::testing::Values(CloseCase{HeadlessAnswer::Affirmative, true, "bad edited"},
                                           CloseCase{HeadlessAnswer::Negative, true, "bad"},
                                           CloseCase{HeadlessAnswer::Cancel, false, "bad"}));

// Saving clears the modified state, so the runner's Close has nothing to ask and the host shows no
// question.
TEST_F(MessageViewer, SaveWritesTheEditorsTextToTheFile) {
    const std::string file = scratch.Write("words.txt", "bad");
    task.ParseFile(file);
    runner->script = [&](TWindow& window) {
        window.EditText("fixed\r\n");
        window.Save();
        EXPECT_FALSE(window.IsEditorModified());
    };
    task.ShowErrors("x");
    EXPECT_EQ(scratch.Read("words.txt"), "fixed\r\n");
    EXPECT_TRUE(host.Shown().empty());
}

TEST_F(MessageViewer, TheHeadlessRunnerPrintsEveryMessageAndGivesUp) {
    const std::string file = scratch.Write("words.txt", "ok\nok bad\n");
    task.ParseFile(file);
    task.AddMessageAtChars(900, 900, "beyond");
    std::ostringstream out;
    task.SetViewerRunner(std::make_shared<HeadlessSimpleMessageViewerRunner>(&out));
    RecordingLogger logger;
    {
        // The scope ends right after ShowErrors, so the recording logger is installed for that
        // call alone and is uninstalled before it is destroyed.
        const LoggerScope scope(logger);
        EXPECT_EQ(task.ShowErrors("x"), 2);
    }
    EXPECT_EQ(out.str(), file + ": error 2:4 bad word\n" + file + ": error 0:0 beyond\n");
    EXPECT_EQ(logger.warnings,
              (std::vector<std::string>{file + ": error 2:4 bad word", file + ": error 0:0 beyond"}));
    EXPECT_EQ(WaitCursor().Count(), 0);
}

TEST_F(MessageViewer, TheProcessWideRunnerIsHeadlessUntilOneIsInstalled) {
    EXPECT_NE(dynamic_cast<HeadlessSimpleMessageViewerRunner*>(SimpleMessageViewerRunner().get()), nullptr);
    SetSimpleMessageViewerRunner(runner);
    // This task gets no runner of its own, unlike the fixture's, so it falls back to the
    // process-wide one.
    TWordTask other;
    other.SetUsesWaitCursor(false);
    other.ParseText("bad");
    other.ShowErrors("x");
    // Passing null brings back the headless runner. Without this step, later tests in the process
    // would find the scripted one.
    SetSimpleMessageViewerRunner(nullptr);
    EXPECT_EQ(runner->runs, 1);
    EXPECT_NE(dynamic_cast<HeadlessSimpleMessageViewerRunner*>(SimpleMessageViewerRunner().get()), nullptr);
}

}  // namespace
}  // namespace vessaro
