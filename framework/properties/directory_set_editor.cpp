// The directory-set dialog's logic and its install point.

#include "framework/properties/directory_set_editor.h"

#include <utility>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/string_list_routines.h"

namespace vessaro {

// folderDialog is borrowed and must outlive the editor. The fallback hostDialog_ is a member
// declared before folderDialog_, so it already exists when its address is taken.
DirectorySetEditor::DirectorySetEditor(std::string caption, const std::string& directories,
                                       FolderBrowseDialog* folderDialog)
    : caption_(std::move(caption)), folderDialog_(folderDialog ? folderDialog : &hostDialog_) {
    TStringList list;
    SplitString(directories, ';', true, &list);
    // For example "A;;B" gives the items A and B. The disk is not touched here; CheckDirectories
    // sets the marks later.
    for (int i = 0; i < list.Count(); ++i)
        if (!list[i].empty()) items_.push_back({list[i], false});
}

DirectorySetItem& DirectorySetEditor::Item(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        throw Exception("The directory list has no item " + std::to_string(index) + " (it has " +
                        std::to_string(items_.size()) + ")");
    return items_[static_cast<size_t>(index)];
}

void DirectorySetEditor::Select(int index) {
    // Called only for its range check, which throws before selected_ changes, so a bad index keeps
    // the old selection.
    if (index != -1) Item(index);
    selected_ = index;
}

bool DirectorySetEditor::New() {
    folderDialog_->SetCaption(caption_);
    folderDialog_->SetMessage("");
    // With nothing selected, the dialog keeps whatever folder it already held.
    if (selected_ >= 0) folderDialog_->SetFolder(Item(selected_).caption);
    if (!folderDialog_->Execute()) return false;
    const std::string folder = folderDialog_->GetFolder();
    // The selection stays where it was; the new item is not selected.
    items_.push_back({folder, !IsDirectory(folder)});
    return true;
}

void DirectorySetEditor::SetItemCaption(int index, const std::string& caption) {
    DirectorySetItem& item = Item(index);
    item.caption = caption;
    item.missing = !IsDirectory(caption);
}

void DirectorySetEditor::Delete() {
    if (!CanDelete()) return;
    items_.erase(items_.begin() + selected_);
    // With the selection cleared, a second Delete does nothing until Select is called again.
    selected_ = -1;
}

void DirectorySetEditor::MoveUp() {
    if (!CanMoveUp()) return;
    // With item 2 selected, items 2 and 1 trade places and the selection becomes 1; CanMoveUp has
    // ruled out index -1.
    std::swap(items_[static_cast<size_t>(selected_)], items_[static_cast<size_t>(selected_ - 1)]);
    --selected_;
}

void DirectorySetEditor::MoveDown() {
    if (!CanMoveDown()) return;
    std::swap(items_[static_cast<size_t>(selected_)], items_[static_cast<size_t>(selected_ + 1)]);
    ++selected_;
}

void DirectorySetEditor::CheckDirectories() {
    for (DirectorySetItem& item : items_) item.missing = !IsDirectory(item.caption);
}

void DirectorySetEditor::AddDropped(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) items_.push_back({path, false});
}

bool DirectorySetEditor::Result(std::string& directories) const {
    directories.clear();
    if (cancelled_) return false;
    // The separator precedes each caption but the first: A and B give "A;B". An empty list gives
    // an empty string with true, so only the return value tells it from a cancel.
    for (size_t i = 0; i < items_.size(); ++i) directories += (i ? ";" : "") + items_[i].caption;
    return true;
}

namespace {

class HeadlessDirectorySetDialogRunner final : public DirectorySetDialogRunner {
public:
    void RunModal(DirectorySetEditor& editor) override { editor.CheckDirectories(); }
};

std::shared_ptr<DirectorySetDialogRunner>& Runner() {
    // A function-local static is built on first use, so a runner is there however early a caller
    // asks for it.
    static std::shared_ptr<DirectorySetDialogRunner> runner = std::make_shared<HeadlessDirectorySetDialogRunner>();
    return runner;
}

}  // namespace

void InstallDirectorySetDialog(std::shared_ptr<DirectorySetDialogRunner> runner) {
    Runner() = runner ? std::move(runner) : std::make_shared<HeadlessDirectorySetDialogRunner>();
}

bool EditDirectorySet(const std::string& caption, const std::string& directories, std::string& result) {
    DirectorySetEditor editor(caption, directories);
    // The copied pointer keeps this runner alive even if another is installed while its modal
    // dialog is open.
    const std::shared_ptr<DirectorySetDialogRunner> runner = Runner();
    runner->RunModal(editor);
    return editor.Result(result);
}

}  // namespace vessaro
