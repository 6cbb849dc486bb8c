/*
 * Drives the dialog helpers against the headless host, which answers questions by a preset and
 * writes what it shows to a stream. The fixture points that stream at a buffer for the length of a
 * test. Cancelling a question, like calling a feature that is not implemented, ends in EAbort
 * after the text was shown.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/ui_host.h"

using namespace vessaro;

namespace {

// Sets the headless host's answer and silences it for one test.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessHost().SetOutput(&out_);
    }
    void TearDown() override {
        // The host outlives the fixture, so it must let go of out_ before that is destroyed.
        // Restoring the affirmative answer matters too, as some tests rely on it without setting
        // it.
        HeadlessHost().SetOutput(&std::cerr);
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    }
    std::ostringstream out_;
};

TEST_F(Dialogs, AskYesNoOrAbortFollowsTheAnswer) {
    HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    EXPECT_TRUE(AskYesNoOrAbort("Go?"));
    HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
    EXPECT_FALSE(AskYesNoOrAbort("Go?"));
    HeadlessHost().SetAnswer(HeadlessAnswer::Cancel);
    EXPECT_THROW(AskYesNoOrAbort("Go?"), EAbort);
    // The cancelled question is written as well, so the output comes before the exception.
    EXPECT_EQ(out_.str(), "Question: Go? [answered Yes]\nQuestion: Go? [answered No]\nQuestion: Go? [answered Cancel]\n");
}

TEST_F(Dialogs, ConfirmOkCancel) {
    EXPECT_TRUE(ConfirmOkCancel("Sure?"));
    HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
    EXPECT_FALSE(ConfirmOkCancel("Sure?"));
}

TEST_F(Dialogs, ShowNotImplementedShowsThenStopsSilently) {
    EXPECT_THROW(ShowNotImplemented("Export"), EAbort);
    EXPECT_EQ(HeadlessHost().Shown().back(),
              "Sorry, this feature/command is not implemented yet:\r\n\r\nExport\r\n\r\n"
              "If it seems like we've totally forgotten this feature, please contact support!");
}

TEST_F(Dialogs, CopyStringsToClipboardEndsEveryLine) {
    TStringList list;
    list.Add("a");
    list.Add("b");
    EXPECT_TRUE(CopyStringsToClipboard(&list));
    // The last line gets its line end too, unlike a plain join.
    EXPECT_EQ(HeadlessHost().Clipboard(), "a\r\nb\r\n");
    EXPECT_THROW(CopyStringsToClipboard(nullptr), EAssertionFailed);
}

// Starts out minimized, so the test can see whether Restore was called.
class FakeForm : public IqsForm {
public:
    void Show() override { shown = true; }
    bool IsMinimized() const override { return minimized; }
    void Restore() override { minimized = false; }
    bool shown = false;
    bool minimized = true;
};

TEST_F(Dialogs, ShowFormRestoredRestoresAMinimizedForm) {
    FakeForm form;
    ShowFormRestored(&form);
    EXPECT_TRUE(form.shown);
    EXPECT_FALSE(form.minimized);
}

}  // namespace

#include "foundation/logging/standard_logger.h"

namespace {

TEST_F(Dialogs, HeadlessHostLogsWhatItShows) {
    TqsStandardLogger log;
    // While the scope lives, what the host shows is also entered in this log.
    LoggerScope scope(log);
    ShowInformation("Done");
    HeadlessHost().MessageBox(DialogKind::Error, "Broken", DialogButtons::Ok);
    AskYesNoOrAbort("Go?");
    const auto& entries = log.Root().SubEntries();
    // An assertion that ends the test, because the lines below index into the entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->Text(), "Done");
    // An error box is logged as a user warning.
    EXPECT_EQ(entries[1]->Kind(), LogEntryKind::UserWarning);
    EXPECT_EQ(entries[2]->Text(), "Go? [answered Yes]");
}

}  // namespace
