/*
 * Drives the error viewer through a fake controller and a scripted runner, so a retry window can
 * be exercised without user input. ShowMessages calls the runner's RunModal, which hands the
 * window to the current test's script; the script edits, saves, retries or closes, and the test
 * checks the result afterwards. The headless host, wait cursor and retry grid are reached through
 * global functions, so their state outlasts a single fixture and has to be restored or compared
 * with an earlier reading.
 */
#include "framework/messages/error_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/messages/message_grid.h"
#include "framework/tests/message_fixtures.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

// Carries no data because the tests compare only the pointer, to see that the object handed out by
// a retry is the one returned as the result.
struct Document : TInterfacedObject {};

// Answers retries from a script and records saves.
struct FakeController : TInterfacedObject, IqsSaveAndRetryController {
    struct Answer {
        IntfPtr<IInterface> document;
        IntfPtr<IqsProcessingMessages> messages;
    };
    // Used as a queue: each Retry takes the front entry and erases it. A test must queue one
    // answer per expected retry, since front() on an empty vector is undefined.
    std::vector<Answer> answers;
    std::vector<std::string> saved;
    std::vector<std::string> retried;
    bool canSave = true, canRetry = true, prompt = true;

    void SaveText(const std::string& text) override { saved.push_back(text); }
    void Retry(IntfPtr<IqsSourceInfo> info, const std::string& text, IntfPtr<IInterface>& document, int& reserved,
               IntfPtr<IqsProcessingMessages>& messages) override {
        // The window is expected to pass no source info and a zero reserved value, and this is
        // checked on each retry rather than in the separate tests.
        EXPECT_EQ(info, nullptr);
        EXPECT_EQ(reserved, 0);
        retried.push_back(text);
        document = answers.front().document;
        messages = answers.front().messages;
        answers.erase(answers.begin());
    }
    bool CanSave() override { return canSave; }
    bool CanRetry() override { return canRetry; }
    std::string GetFileName() override { return "doc.xml"; }
    bool PromptSaveOnClose() override { return prompt; }
};

// Runs a test's script as the modal loop.
struct ScriptedRunner : RetryWindowRunner {
    // Has to be set before ShowMessages, because RunModal calls it unconditionally and an empty
    // std::function throws when called.
    std::function<void(RetryWindow&)> script;
    // Non-owning pointer to the editor last created. Ownership goes to the caller of CreateEditor,
    // so use the pointer only while that window exists, which in practice means inside the script.
    PlainTextEditor* editor = nullptr;
    std::unique_ptr<MessageEditor> CreateEditor() override {
        auto e = std::make_unique<PlainTextEditor>();
        editor = e.get();
        return e;
    }
    void RunModal(RetryWindow& window) override { script(window); }
};

// Builds one message per kind, all sharing a single source. The kind is promoted to int by
// std::to_string, so kind 2 gives the text "retry 2" and not a control character.
IntfPtr<IqsProcessingMessages> TextMessages(std::vector<std::uint8_t> kinds) {
    const auto source = IntfPtr<IqsSourceInfo>(new TqsSourceInfo("text in error viewer", false, "", true));
    std::vector<MessageSpec> specs;
    for (auto k : kinds) specs.push_back({k, "retry " + std::to_string(k), source});
    return MakeMessages(specs);
}

struct ErrorViewer : ::testing::Test {
    // Declared before the viewer because the viewer's initializer takes it. Both share the same
    // runner, so a script assigned later is the one the viewer runs.
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    IntfPtr<TqsSyntaxMemoMessageViewer> viewer{new TqsSyntaxMemoMessageViewer(runner)};
    IntfPtr<FakeController> controller{new FakeController};
    testing_support::ScratchDirectory scratch;
    std::filesystem::path file;
    IntfPtr<IqsProcessingMessages> fileMessages;

    void SetUp() override {
        HeadlessHost().SetOutput(nullptr);
        viewer->SetController(controller);
        // The mismatched end tag starts at offset 7: the first line with its newline takes 0 to 3,
        // "<b>" takes 4 to 6, and "</c>" covers the four characters from 7 to 10.
        file = scratch.Write("retry.xml", "<a>\n<b></c>\n");
        const auto source = FileSource(file.string());
        fileMessages = MakeMessages({{1, "warn", source, 0, 0, 3}, {2, "bad end", source, 1, 3, 4}});
        fileMessages->GetMessage(1)->SetOffset(7);  // line and column come from the file
    }
    // The answer belongs to the host, not to the fixture, so a Negative or Cancel set by one test
    // would otherwise carry over into the next.
    void TearDown() override {
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    }
    // Looks the form up on each call instead of caching it. The cast result is dereferenced
    // directly, so the retry grid must exist and be a TqsExpressMessageGrid.
    MessageGridForm& GridForm() {
        return *dynamic_cast<TqsExpressMessageGrid*>(RetryWindowGrid().get())->FindForm();
    }
};

TEST_F(ErrorViewer, ShowsTheFileWithTheFirstErrorSelected) {
    runner->script = [&](RetryWindow& window) {
        EXPECT_EQ(runner->editor->GetText(), "<a>\n<b></c>\n");
        // The warning comes first in the list, yet the selection is on the second message, the
        // error, at offset 7 with length 4. The marker list likewise holds only that range.
        EXPECT_EQ(runner->editor->SelStart(), 7);
        EXPECT_EQ(runner->editor->SelLength(), 4);
        EXPECT_EQ(runner->editor->Markers(), (std::vector<PlainTextEditor::RangeMarker>{{7, 4, 0}}));
        EXPECT_EQ(window.CurrentSourceName(), file.string());
        EXPECT_EQ(GridForm().Parent(), window.MessageGridPanel());
        EXPECT_TRUE(GridForm().Visible());
        // The wait cursor is held once while the window runs, and the count of 0 after
        // ShowMessages shows that it is given back.
        EXPECT_EQ(WaitCursor().Count(), 1);
        window.Close();
    };
    EXPECT_FALSE(viewer->ShowMessages(fileMessages));
    EXPECT_EQ(viewer->GetResultDocument(), nullptr);
    EXPECT_FALSE(GridForm().Visible());
    EXPECT_EQ(RetryWindowGrid()->GetHighlighterHelper(), nullptr);
    EXPECT_EQ(WaitCursor().Count(), 0);
    EXPECT_TRUE(controller->saved.empty());
}

TEST_F(ErrorViewer, ARetryWithoutErrorsClosesAndHandsBackTheDocument) {
    IntfPtr<IInterface> document(new Document);
    // Kinds 1 and 0 do not count as errors, so this answer lets the retry succeed although its
    // message list is not empty.
    controller->answers = {{document, TextMessages({1, 0})}};
    runner->script = [&](RetryWindow& window) {
        runner->editor->SetText("<a>\n<b></b>\n");
        // Saving clears the editor's modified flag, so the window has no unsaved text when the
        // retry closes it.
        window.Save();
        // A failed ASSERT inside the lambda returns from the lambda only; ShowMessages and the
        // checks after it still run.
        ASSERT_TRUE(window.IsRetryEnabled());
        window.Retry();
        EXPECT_TRUE(window.IsClosed());
    };
    viewer->ShowMessages(fileMessages);
    EXPECT_EQ(viewer->GetResultDocument(), document);
    EXPECT_EQ(controller->retried, (std::vector<std::string>{"<a>\n<b></b>\n"}));

    // a later showing without a successful retry has no result
    runner->script = [](RetryWindow& window) { window.Close(); };
    viewer->ShowMessages(fileMessages);
    EXPECT_EQ(viewer->GetResultDocument(), nullptr);
}

TEST_F(ErrorViewer, ARetryWithErrorsListsTheNewMessagesAndKeepsTheText) {
    // One message of kind 2 is enough to make the retry fail. The grid then shows just that row,
    // and the kind 1 message that came with it is left out of the rows.
    controller->answers = {{nullptr, TextMessages({2, 1})}};
    runner->script = [&](RetryWindow& window) {
        runner->editor->SetText("<a>\n<b>\n");
        window.Retry();
        EXPECT_FALSE(window.IsClosed());
        EXPECT_EQ(GridForm().Rows(), (std::vector<MessageGridRow>{{0, "retry 2", "text in error viewer"}}));
        EXPECT_EQ(runner->editor->GetText(), "<a>\n<b>\n");
        EXPECT_EQ(window.CurrentSourceName(), "text in error viewer");
        // The text is still modified, so closing asks about saving; the negative answer lets the
        // window close without a save.
        HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
        window.Close();
    };
    viewer->ShowMessages(fileMessages);
    EXPECT_EQ(viewer->GetResultDocument(), nullptr);
}

TEST_F(ErrorViewer, ASecondMessageOfTheSameFileDoesNotReload) {
    const auto upper = FileSource(file.parent_path().string() + "/" + std::filesystem::path(file).filename().string());
    runner->script = [&](RetryWindow& window) {
        runner->editor->SetText("edited");
        // Marks the replaced text as unmodified, so that neither the later reload nor the close
        // meets unsaved changes.
        runner->editor->SetModified(false);
        GridForm().ChooseKind(kMessageWarning);
        GridForm().DoubleClick();
        EXPECT_EQ(runner->editor->GetText(), "edited");
        // The reload depends on the current source name. While it matches the message's file the
        // double click leaves "edited" alone; with another name the same double click loads the
        // file again.
        window.SetCurrentSourceName("OTHER");
        GridForm().DoubleClick();
        EXPECT_EQ(runner->editor->GetText(), "<a>\n<b></c>\n");
        window.Close();
    };
    viewer->ShowMessages(fileMessages);
}

TEST_F(ErrorViewer, SaveNeedsAModifiedEditorAndACapableController) {
    runner->script = [&](RetryWindow& window) {
        EXPECT_FALSE(window.IsSaveEnabled());
        runner->editor->SetText("x");
        EXPECT_TRUE(window.IsSaveEnabled());
        controller->canSave = false;
        EXPECT_FALSE(window.IsSaveEnabled());
        controller->canRetry = false;
        EXPECT_FALSE(window.IsRetryEnabled());
        // Save still goes through with canSave false, so that flag governs the enabled state and
        // not the call itself.
        window.Save();
        EXPECT_EQ(controller->saved, (std::vector<std::string>{"x"}));
        EXPECT_FALSE(runner->editor->GetModified());
        window.Close();
    };
    viewer->ShowMessages(fileMessages);
}

// One answer to the save question with its expected outcome: the texts the controller receives and
// whether the window ends up closed.
struct CloseCase {
    HeadlessAnswer answer;
    std::vector<std::string> saved;
    bool closed;
};

class ErrorViewerClosing : public ErrorViewer, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ErrorViewerClosing, AsksToSaveChanges) {
    const CloseCase& c = GetParam();
    HeadlessHost().SetAnswer(c.answer);
    runner->script = [&](RetryWindow& window) {
        runner->editor->SetText("changed");
        // The host's record of shown messages may already hold entries from earlier tests, so the
        // check compares against this count instead of expecting exactly one.
        const auto shown = HeadlessHost().Shown().size();
        try {
            window.Close();
            EXPECT_TRUE(c.closed);
        } catch (const EAbort& e) {
            EXPECT_FALSE(c.closed);
            EXPECT_EQ(e.Message(), "Cancel close");
        }
        EXPECT_EQ(window.IsClosed(), c.closed);
        ASSERT_EQ(HeadlessHost().Shown().size(), shown + 1);
        EXPECT_NE(HeadlessHost().Shown().back().find("Save changes to: doc.xml?"), std::string::npos);
    };
    viewer->ShowMessages(fileMessages);
    EXPECT_EQ(controller->saved, c.saved);
}

// Names each case after the numeric value of its answer, which must stay unique because GoogleTest
// rejects duplicate parameter names.
INSTANTIATE_TEST_SUITE_P(Answers, ErrorViewerClosing,
                         ::testing::Values(CloseCase{HeadlessAnswer::Affirmative, {"changed"}, true},
                                           CloseCase{HeadlessAnswer::Negative, {}, true},
                                           CloseCase{HeadlessAnswer::Cancel, {}, false}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.answer)); });

TEST_F(ErrorViewer, ClosingWithoutPromptOrControllerAsksNothing) {
    for (bool withController : {true, false}) {
        controller->prompt = false;
        viewer->SetController(withController ? IntfPtr<IqsSaveAndRetryController>(controller) : nullptr);
        runner->script = [&](RetryWindow& window) {
            runner->editor->SetText("changed");
            const auto shown = HeadlessHost().Shown().size();
            window.Retry();  // nothing without a controller
            if (!withController) {
                EXPECT_FALSE(window.IsRetryEnabled());
            }
            window.Close();
            EXPECT_EQ(HeadlessHost().Shown().size(), shown);
        };
        // Only the pass with a controller reaches FakeController::Retry, which needs a queued
        // answer. Without a controller nothing would consume one.
        if (withController) controller->answers = {{nullptr, nullptr}};
        viewer->ShowMessages(fileMessages);
    }
    EXPECT_TRUE(controller->saved.empty());
}

TEST_F(ErrorViewer, NilMessagesAssertAndReleaseEverything) {
    // The script fails if it is ever run, which proves that the assertion is raised before the
    // modal loop starts.
    runner->script = [](RetryWindow&) { FAIL(); };
    EXPECT_THROW(viewer->ShowMessages(nullptr), EAssertionFailed);
    EXPECT_EQ(WaitCursor().Count(), 0);
}

TEST_F(ErrorViewer, AFileThatCannotBeLoadedRaisesOutOfTheShowing) {
    runner->script = [](RetryWindow&) { FAIL(); };
    // The first error's file is loaded before the modal loop, so the failure leaves ShowMessages
    // as an exception. The highlighter helper and wait cursor must be released on that path too.
    const auto missing = MakeMessages({{2, "e", FileSource("/nonexistent/vessaro.xml")}});
    EXPECT_THROW(viewer->ShowMessages(missing), EFileError);
    EXPECT_EQ(RetryWindowGrid()->GetHighlighterHelper(), nullptr);
    EXPECT_EQ(WaitCursor().Count(), 0);
}

// Works on the global viewer instead of the fixture's, so it installs and releases it itself. The
// runner in place after installation returns without retrying, while RetryUnchanged sends the text
// back and succeeds here because the answer has no messages.
TEST(HeadlessErrorViewer, GivesUpOrRetriesWithoutBlocking) {
    HeadlessHost().SetOutput(nullptr);
    InstallErrorViewer();
    IntfPtr<FakeController> controller(new FakeController);
    TheErrorViewer()->SetController(controller);
    const auto messages = TextMessages({2});
    TheErrorViewer()->ShowMessages(messages);
    EXPECT_TRUE(controller->retried.empty());

    IntfPtr<IInterface> document(new Document);
    controller->answers = {{document, TextMessages({})}};
    // Borrowed from the global viewer and not to be used once ReleaseErrorViewer has run.
    auto viewer = dynamic_cast<TqsSyntaxMemoMessageViewer*>(TheErrorViewer().get());
    viewer->SetRunner(std::make_shared<HeadlessRetryWindowRunner>(RetryPolicy::RetryUnchanged));
    TheErrorViewer()->ShowMessages(messages);
    EXPECT_EQ(TheErrorViewer()->GetResultDocument(), document);
    ReleaseErrorViewer();
    EXPECT_EQ(TheErrorViewer(), nullptr);
    EXPECT_EQ(RetryWindowGrid(), nullptr);
}

}  // namespace
