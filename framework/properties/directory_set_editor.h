#pragma once
// The directory-set dialog's logic: a ";"-separated list of directories as
// a list of items, each marked when it names no existing directory; New
// (through a folder dialog), Edit, Delete, Up and Down; accepted unless the
// user cancelled. A runner shows it: the Qt dialog, which
// InstallFrameworkWindows installs, or the headless one, which accepts the
// list as it is.

#include <memory>
#include <string>
#include <vector>

#include "framework/properties/host_dialogs.h"
#include "framework/properties/property_rows.h"

namespace vessaro {

struct DirectorySetItem {
    std::string caption;
    // Shown with the "no such directory" picture.
    bool missing = false;
};

class DirectorySetEditor {
public:
    // The pieces of directories between ";", trimmed, empty ones skipped, in
    // that order, none marked yet. Without a folder dialog New asks through
    // the host.
    DirectorySetEditor(std::string caption, const std::string& directories,
                       FolderBrowseDialog* folderDialog = nullptr);

    // The dialog's caption and its list's one column.
    const std::string& Caption() const { return caption_; }
    const std::vector<DirectorySetItem>& Items() const { return items_; }
    int Selected() const { return selected_; }
    // -1 for none; any other index must be an item (an Exception otherwise).
    void Select(int index);

    bool CanEdit() const { return selected_ >= 0; }
    bool CanDelete() const { return selected_ >= 0; }
    bool CanMoveUp() const { return selected_ > 0; }
    bool CanMoveDown() const { return selected_ >= 0 && selected_ < static_cast<int>(items_.size()) - 1; }

    // Asks for a folder, starting at the selected item; appends the chosen
    // one when the user accepts. True when one was appended.
    bool New();
    // The caption edited in place; the item is checked again.
    void SetItemCaption(int index, const std::string& caption);
    void Delete();
    // Swap the selected item with its neighbour; the selection follows it.
    void MoveUp();
    void MoveDown();
    // Marks every item that names no existing directory.
    void CheckDirectories();
    // Files dropped on the dialog, appended unmarked.
    void AddDropped(const std::vector<std::string>& paths);

    // The Cancel button; any other way of closing accepts.
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    // The captions joined by ";" and true, or empty and false when cancelled.
    bool Result(std::string& directories) const;

private:
    DirectorySetItem& Item(int index);

    std::string caption_;
    std::vector<DirectorySetItem> items_;
    int selected_ = -1;
    bool cancelled_ = false;
    THostFolderBrowseDialog hostDialog_;
    FolderBrowseDialog* folderDialog_;
};

// Shows the dialog modally; on showing, it checks the directories.
class DirectorySetDialogRunner {
public:
    virtual ~DirectorySetDialogRunner() = default;
    virtual void RunModal(DirectorySetEditor& editor) = 0;
};

// nullptr puts the headless runner back.
void InstallDirectorySetDialog(std::shared_ptr<DirectorySetDialogRunner> runner);

// Lets the user edit a ";"-separated list of directories; true with the
// edited list in result, or false with an empty result when cancelled.
bool EditDirectorySet(const std::string& caption, const std::string& directories, std::string& result);

}  // namespace vessaro
