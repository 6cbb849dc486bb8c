// The directory-set dialog's logic: splitting and joining the list, the
// actions and when they are enabled, the missing-directory marks, cancel.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/properties/directory_set_editor.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Answers as a user would, without showing anything. A test sets picked and accept beforehand and
// afterwards reads what the editor passed in.
class TFolderDialog : public FolderBrowseDialog {
public:
    void SetCaption(const std::string& caption) override { this->caption = caption; }
    void SetMessage(const std::string&) override {}
    // The start folder is kept separately because Execute overwrites folder with the picked one.
    void SetFolder(const std::string& folder) override { startedAt = this->folder = folder; }
    std::string GetFolder() override { return folder; }
    bool Execute() override {
        // A refused dialog leaves the folder as it was set.
        if (accept) folder = picked;
        return accept;
    }
    std::string caption, folder, startedAt, picked;
    bool accept = true;
};

std::vector<std::string> Captions(const DirectorySetEditor& editor) {
    std::vector<std::string> captions;
    for (const DirectorySetItem& item : editor.Items()) captions.push_back(item.caption);
    return captions;
}

// Expects that the editor was not cancelled, so a test using this helper also fails when Result
// returns false.
std::string Result(const DirectorySetEditor& editor) {
    std::string result;
    EXPECT_TRUE(editor.Result(result));
    return result;
}

TEST(DirectorySetEditor, TheListIsSplitAtSemicolonsTrimmedWithoutEmptyPieces) {
    // In the first case the pieces are "C:\a", a lone space and "C:\b". The space trims to nothing
    // and is dropped, and joining gives "C:\a;C:\b" with no spaces and no semicolon at the end.
    const struct {
        const char* text;
        std::vector<std::string> items;
        const char* result;
    } cases[] = {
        {"C:\\a; ;C:\\b", {"C:\\a", "C:\\b"}, "C:\\a;C:\\b"},
        {"", {}, ""},
        {";;", {}, ""},
        {" /x ;/y;", {"/x", "/y"}, "/x;/y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DirectorySetEditor editor("Sources", c.text);
        EXPECT_EQ(Captions(editor), c.items);
        EXPECT_EQ(Result(editor), c.result);
    }
}

TEST(DirectorySetEditor, ActionsAreEnabledByTheSelection) {
    // The edit column also stands for Delete. With three items, the first cannot move up and the
    // last cannot move down; -1 means that nothing is selected.
    const struct {
        int selected;
        bool edit, up, down;
    } cases[] = {
        {-1, false, false, false},
        {0, true, false, true},
        {1, true, true, true},
        {2, true, true, false},
    };
    DirectorySetEditor editor("Sources", "/a;/b;/c");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        editor.Select(c.selected);
        EXPECT_EQ(editor.CanEdit(), c.edit);
        EXPECT_EQ(editor.CanDelete(), c.edit);
        EXPECT_EQ(editor.CanMoveUp(), c.up);
        EXPECT_EQ(editor.CanMoveDown(), c.down);
    }
    // Three items have indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(editor.Select(3), Exception);
}

TEST(DirectorySetEditor, UpAndDownMoveTheSelectedItemAndTheSelectionFollows) {
    DirectorySetEditor editor("Sources", "/a;/b;/c");
    // Starts on /c at index 2. Moving up swaps it with /b and the selection goes to 1; the next
    // move brings it to the front at 0.
    editor.Select(2);
    editor.MoveUp();
    EXPECT_EQ(Captions(editor), (std::vector<std::string>{"/a", "/c", "/b"}));
    EXPECT_EQ(editor.Selected(), 1);
    editor.MoveUp();
    editor.MoveUp();  // first already: nothing
    EXPECT_EQ(Captions(editor), (std::vector<std::string>{"/c", "/a", "/b"}));
    EXPECT_EQ(editor.Selected(), 0);
    editor.MoveDown();
    EXPECT_EQ(Captions(editor), (std::vector<std::string>{"/a", "/c", "/b"}));
    EXPECT_EQ(editor.Selected(), 1);
    // Removes /c at index 1. The selection is cleared afterwards rather than passing to a
    // neighbour.
    editor.Delete();
    EXPECT_EQ(Result(editor), "/a;/b");
    EXPECT_EQ(editor.Selected(), -1);
}

TEST(DirectorySetEditor, NewAppendsTheChosenFolderStartingAtTheSelectedOne) {
    TFolderDialog dialog;
    dialog.picked = "/picked";
    DirectorySetEditor editor("Sources", "/a;/b", &dialog);
    editor.Select(1);
    EXPECT_TRUE(editor.New());
    EXPECT_EQ(dialog.startedAt, "/b");
    EXPECT_EQ(dialog.caption, "Sources");
    EXPECT_EQ(Result(editor), "/a;/b;/picked");
    // The new item is checked as it is added: it is marked without a call to CheckDirectories, as
    // no directory /picked is expected to exist.
    EXPECT_TRUE(editor.Items().back().missing);

    // When the dialog is refused, New returns false and the list keeps its three items.
    dialog.accept = false;
    EXPECT_FALSE(editor.New());
    EXPECT_EQ(editor.Items().size(), 3u);
}

TEST(DirectorySetEditor, ItemsNamingNoExistingDirectoryAreMarked) {
    ScratchDirectory scratch;
    const std::string there = scratch.Path();
    // This path exists but is a file, so it must be marked just like a path that does not exist.
    const std::string file = scratch.Write("file.txt", "not a directory");
    DirectorySetEditor editor("Sources", there + ";" + there + "/gone;" + file);
    editor.CheckDirectories();
    EXPECT_FALSE(editor.Items()[0].missing);
    EXPECT_TRUE(editor.Items()[1].missing);
    EXPECT_TRUE(editor.Items()[2].missing);

    // Changing a caption checks that item again, so its mark disappears without another
    // CheckDirectories.
    editor.SetItemCaption(1, there);
    EXPECT_FALSE(editor.Items()[1].missing);
    // Dropped paths are added without a mark, even one like this that names no real directory.
    editor.AddDropped({"/dropped/one"});
    EXPECT_FALSE(editor.Items().back().missing);
}

TEST(DirectorySetEditor, CancelGivesFalseAndAnEmptyResult) {
    DirectorySetEditor editor("Sources", "/a");
    editor.Cancel();
    // Starts with text in it to show that Result empties the string when the editor was cancelled.
    std::string result = "left over";
    EXPECT_FALSE(editor.Result(result));
    EXPECT_EQ(result, "");
}

// Cancels whatever it is shown.
struct CancellingRunner : DirectorySetDialogRunner {
    void RunModal(DirectorySetEditor& editor) override {
        // The caption is copied because the editor belongs to the running call, while the test
        // reads the caption afterwards.
        caption = editor.Caption();
        editor.Cancel();
    }
    std::string caption;
};

TEST(DirectorySetEditor, EditDirectorySetGoesThroughTheInstalledRunner) {
    std::string result;
    // With no runner installed, the text comes back accepted, trimmed and without its empty piece.
    EXPECT_TRUE(EditDirectorySet("Sources", " /a; ;/b", result));
    EXPECT_EQ(result, "/a;/b");

    auto runner = std::make_shared<CancellingRunner>();
    InstallDirectorySetDialog(runner);
    EXPECT_FALSE(EditDirectorySet("Sources", "/a", result));
    // The runner is global, so it is removed before the checks. The result still held "/a;/b" from
    // the first call, so finding it empty shows that cancelling clears it.
    InstallDirectorySetDialog(nullptr);
    EXPECT_EQ(result, "");
    EXPECT_EQ(runner->caption, "Sources");
}

}  // namespace
