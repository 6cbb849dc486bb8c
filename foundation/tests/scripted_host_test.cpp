// The scripted test host and the headless host's answers to dialogs.

#include <sstream>

#include "foundation/host/scripted_host.h"
#include "foundation/host/ui_host.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(ScriptedHost, AnswersTheExpectedTextsInOrder) {
    ScriptedUserInterfaceHost host;
    host.ExpectMessage("Save changes?", DialogResult::No);
    // An input box is matched by its prompt, here "Name", and not by its title "Rename"; the file
    // dialog below is matched by its title. The third argument is the value an accepted dialog
    // hands back.
    host.ExpectDialog("Name", true, "Shapes");
    host.ExpectDialog("Open unit", false);
    EXPECT_EQ(host.MessageBox(DialogKind::Confirmation, "Save changes?", DialogButtons::YesNoCancel),
              DialogResult::No);
    std::string name = "old";
    EXPECT_TRUE(host.InputBox("Rename", "Name", name));
    EXPECT_EQ(name, "Shapes");
    // A refused dialog must leave the caller's value alone, so the old file name has to survive
    // the call.
    std::string file = "a.pas";
    EXPECT_FALSE(host.OpenFileDialog({"Open unit", "Units|*.pas", 1, ""}, file));
    EXPECT_EQ(file, "a.pas");
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(ScriptedHost, AnUnexpectedTextIsAProblem) {
    ScriptedUserInterfaceHost host;
    // This one expectation stays in place through two mismatches: a message with another text,
    // then an input box with the right text but of the wrong sort.
    host.ExpectMessage("Save changes?", DialogResult::Yes);
    // Another text, and the wrong sort of window for the expected one.
    EXPECT_EQ(host.MessageBox(DialogKind::Error, "Disk full", DialogButtons::YesNo), DialogResult::Cancel);
    std::string value;
    EXPECT_FALSE(host.InputBox("", "Save changes?", value));
    // The expectation is still waiting, so this call matches it, uses it up and adds no problem.
    // That leaves three problems from four calls.
    host.MessageBox(DialogKind::Confirmation, "Save changes?", DialogButtons::YesNo);
    // With nothing left to expect, the answer still fits the buttons: Ok for a lone Ok button,
    // where the unexpected YesNo message above got Cancel.
    EXPECT_EQ(host.MessageBox(DialogKind::Error, "Late", DialogButtons::Ok), DialogResult::Ok);
    const auto problems = host.Problems();
    // An assertion that ends the test, because the lines below index the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_THAT(problems[0], HasSubstr("\"Disk full\" (expected message \"Save changes?\")"));
    EXPECT_THAT(problems[1], HasSubstr("unexpected dialog \"Save changes?\""));
    EXPECT_THAT(problems[2], HasSubstr("\"Late\" (nothing more expected)"));
}

TEST(ScriptedHost, AnAnswerLeftOverIsAProblem) {
    ScriptedUserInterfaceHost host;
    host.ExpectMessage("Done");
    host.ExpectDialog("Choose a folder", true, "/tmp");
    host.MessageBox(DialogKind::Information, "Done", DialogButtons::Ok);
    // "Done" was shown and is used up, so only the dialog is reported. Leftovers appear when
    // Problems is called, without any further window.
    EXPECT_THAT(host.Problems(), ElementsAre("expected but not shown: dialog \"Choose a folder\""));
}

TEST(HeadlessHost, AnswersDialogsByItsPolicy) {
    // shown is the value the dialog opens with. Acceptance has two columns because an affirmative
    // answer accepts an empty input box but not an empty file dialog.
    struct Case {
        HeadlessAnswer answer;
        std::string shown;
        bool inputAccepted;
        bool fileAccepted;
    };
    const Case cases[] = {
        {HeadlessAnswer::Affirmative, "x.pas", true, true},
        {HeadlessAnswer::Affirmative, "", true, false},  // nothing to accept in a file dialog
        {HeadlessAnswer::Negative, "x.pas", false, false},
        {HeadlessAnswer::Cancel, "x.pas", false, false},
    };
    HeadlessUserInterfaceHost host;
    std::ostringstream out;
    host.SetOutput(&out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " " + std::to_string(static_cast<int>(c.answer)));
        host.SetAnswer(c.answer);
        std::string value = c.shown;
        EXPECT_EQ(host.InputBox("Rename", "Name", value), c.inputAccepted);
        // The headless host never edits the value, accepted or not, so the same variable can go on
        // to the three dialogs below.
        EXPECT_EQ(value, c.shown);
        EXPECT_EQ(host.OpenFileDialog({"Open", "", 1, ""}, value), c.fileAccepted);
        EXPECT_EQ(host.SaveFileDialog({"Save as", "", 1, ""}, value), c.fileAccepted);
        EXPECT_EQ(host.FolderDialog("Folder", "Pick one", value), c.fileAccepted);
    }
    // Four cases with four dialogs each make 16; the list keeps growing when the answer policy
    // changes.
    EXPECT_EQ(host.Shown().size(), 16u);
    EXPECT_THAT(out.str(), HasSubstr("Question: Name [answered \"x.pas\"]"));
    EXPECT_THAT(out.str(), HasSubstr("Question: Save as [answered Cancel]"));
}

}  // namespace
}  // namespace vessaro
