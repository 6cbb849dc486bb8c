// The main window's commands over a fake window: the idle update's enabled
// states, what the commands run, and the closing step's question.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/host/scripted_host.h"
#include "mainwindow/actions/main_actions.h"

using namespace vessaro;

namespace {

// Stands in for the main window: the test sets the two flags to choose a state and reads in calls,
// in order, what the commands asked for.
class TFakeWindow final : public MainActionsWindow {
public:
    bool HasProject() override { return project; }
    // The modified flag counts only together with a project, so a leftover flag alone never
    // reports a change.
    bool IsProjectModified() override { return project && modified; }
    // Leaves no entry in calls, so clearing the flag stays distinguishable from saving, which does
    // leave one.
    void ClearProjectModified() override { modified = false; }
    void SaveProject() override {
        calls.push_back("save");
        // Saving clears the flag, so the next update sees an unchanged project.
        modified = false;
    }
    void SaveProjectAs() override { calls.push_back("save as"); }
    bool LoadFile(const std::string& fileName) override {
        calls.push_back("load " + fileName);
        return true;
    }
    void Build(std::uint8_t depth) override { calls.push_back("build " + std::to_string(depth)); }
    bool ShowPropertiesPage() override {
        calls.push_back("properties");
        return true;
    }
    void ShowInfoPage() override { calls.push_back("info"); }
    void ShowOpenDocumentsPage() override { calls.push_back("documents"); }
    void EnterContextHelp() override { calls.push_back("help"); }
    void Terminate() override { calls.push_back("terminate"); }

    bool project = false;
    bool modified = false;
    std::vector<std::string> calls;
};

// The commands that need an open project, used both for switching them on beforehand and for
// checking them after an update.
const char* const kProjectActions[] = {"acDeepBuild",   "acNormalBuild",       "acShallowBuild", "acView_Properties",
                                       "acOpenQ4RBrowser", "acOpenInHTMLBrowser", "acOpenWinHelp"};

class MainActionsTest : public testing::Test {
protected:
    void SetUp() override { actions.SetWindow(&window); }

    // Declared before the actions, which hold a plain pointer to it, so it is destroyed after
    // them.
    TFakeWindow window;
    TdmMainActions actions;
};

TEST_F(MainActionsTest, OneIdleUpdateWithoutAProjectDisablesTheProjectCommands) {
    // They are switched on by hand first; otherwise a command that starts disabled would pass
    // without the update having done anything.
    for (const char* name : kProjectActions) actions.Get(name).SetEnabled(true);
    actions.UpdateAll();
    for (const char* name : kProjectActions) EXPECT_FALSE(actions.Get(name).GetEnabled()) << name;
    EXPECT_TRUE(actions.Get("acFileOpen").GetEnabled());
    EXPECT_TRUE(actions.Get("acClose").GetEnabled());

    window.project = true;
    actions.UpdateAll();
    for (const char* name : kProjectActions) EXPECT_TRUE(actions.Get(name).GetEnabled()) << name;
}

TEST_F(MainActionsTest, SaveProjectFollowsTheModifiedFlag) {
    window.project = true;
    actions.UpdateAll();
    EXPECT_FALSE(actions.Get("acSaveProject").GetEnabled());
    window.modified = true;
    actions.UpdateAll();
    EXPECT_TRUE(actions.Get("acSaveProject").GetEnabled());
    EXPECT_TRUE(actions.Get("acSaveAll").GetEnabled());
    // Takes the changes as not made: the flag goes without a save, and the following update
    // disables saving again.
    actions.Get("acUnmodifyProject").Execute();
    actions.UpdateAll();
    EXPECT_FALSE(actions.Get("acSaveProject").GetEnabled());
}

TEST_F(MainActionsTest, SaveWithoutAChangedDocumentSavesAModifiedProject) {
    const struct {
        bool modified;
        std::vector<std::string> calls;
    } cases[] = {{false, {}}, {true, {"save"}}};
    // No document is open here, so the save command is left with the project. In the unmodified
    // case it is executed although disabled, and must then call nothing.
    for (const auto& c : cases) {
        window.project = true;
        window.modified = c.modified;
        window.calls.clear();
        actions.UpdateAll();
        EXPECT_EQ(actions.Get("acSave").GetEnabled(), c.modified);
        actions.Get("acSave").Execute();
        EXPECT_EQ(window.calls, c.calls);
    }
}

TEST_F(MainActionsTest, WithoutAWindowTheProjectCommandsKeepTheirState) {
    actions.SetWindow(nullptr);
    actions.UpdateAll();
    // The update had no window to ask, so these two keep the values they started with: the build
    // is off and the help command is on.
    EXPECT_FALSE(actions.Get("acDeepBuild").GetEnabled());  // as made
    EXPECT_TRUE(actions.Get("acOpenWinHelp").GetEnabled());
    // Running a command that needs the window raises an error when there is none.
    EXPECT_THROW(actions.Get("acSaveProject").Execute(), Exception);
}

TEST_F(MainActionsTest, TheBuildsRunTheirDepthAndOnlyTheDeepOneIsVisible) {
    actions.Get("acDeepBuild").Execute();
    actions.Get("acNormalBuild").Execute();
    actions.Get("acShallowBuild").Execute();
    // The number is the depth handed to the window: 0 is the deep build, 1 the normal and 2 the
    // shallow one.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"build 0", "build 1", "build 2"}));
    EXPECT_TRUE(actions.Get("acDeepBuild").GetVisible());
    EXPECT_FALSE(actions.Get("acNormalBuild").GetVisible());
    EXPECT_EQ(actions.Get("acDeepBuild").Shortcut(), "F9");
}

TEST_F(MainActionsTest, OpenProjectLoadsTheFileTheDialogGives) {
    ScriptedUserInterfaceHost host;
    const ScopedUIHost scope(host);
    // The answers are used in order: the first command gets a file and loads it, the second is
    // cancelled and loads nothing. That leaves one load for two commands.
    host.ExpectDialog("", true, "/home/a/Lib.Q4RProject");
    host.ExpectDialog("", false);
    actions.Get("acProjectOpen").Execute();
    actions.Get("acFileOpen").Execute();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"load /home/a/Lib.Q4RProject"}));
    EXPECT_TRUE(host.Problems().empty());
}

TEST_F(MainActionsTest, TheNotImplementedCommandsSayWhichAndStopSilently) {
    ScriptedUserInterfaceHost host;
    const ScopedUIHost scope(host);
    host.ExpectMessage(
        "Sorry, this feature/command is not implemented yet:\r\n\r\nTfrmMain.btnOpenWinHelpFileClick\r\n\r\n"
        "If it seems like we've totally forgotten this feature, please contact support!");
    // The abort comes after the message has been shown, so the caller stops without a second
    // message.
    EXPECT_THROW(actions.Get("acOpenWinHelp").Execute(), EAbort);
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// The closing step asks only for a modified project; Cancel stops Exit
// before anything is released.
struct CloseCase {
    bool project;
    bool modified;
    bool asked;
    // Matters only where asked is true; the rows without a question carry Ok as a filler.
    DialogResult answer;
    std::vector<std::string> calls;
};

TEST_F(MainActionsTest, ExitAsksToSaveOnlyAModifiedProject) {
    const CloseCase cases[] = {
        {false, false, false, DialogResult::Ok, {"terminate"}},
        {true, false, false, DialogResult::Ok, {"terminate"}},
        {true, true, true, DialogResult::Yes, {"save", "terminate"}},
        {true, true, true, DialogResult::No, {"terminate"}},
        {true, true, true, DialogResult::Cancel, {}},
    };
    for (const CloseCase& c : cases) {
        // A new host for each case keeps an unused answer from being taken by the next one. The
        // scope is declared after the host and so ends before it.
        ScriptedUserInterfaceHost host;
        const ScopedUIHost scope(host);
        window.project = c.project;
        window.modified = c.modified;
        window.calls.clear();
        if (c.asked) host.ExpectMessage("Save changes to project?", c.answer);
        // The abort has to come before the terminate call, which is why the expected calls of this
        // row are empty.
        if (c.answer == DialogResult::Cancel)
            EXPECT_THROW(actions.Get("acClose").Execute(), EAbort);
        else
            actions.Get("acClose").Execute();
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_TRUE(host.Problems().empty());
    }
}

TEST_F(MainActionsTest, AfterExitTheWindowsClosingAsksNoMore) {
    ScriptedUserInterfaceHost host;
    const ScopedUIHost scope(host);
    window.project = true;
    window.modified = true;
    host.ExpectMessage("Save changes to project?", DialogResult::No);
    actions.Get("acClose").Execute();
    // Only one answer was scripted and the first closing has used it. A second question would
    // therefore turn up among the host's problems.
    actions.CloseStep();
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

}  // namespace
