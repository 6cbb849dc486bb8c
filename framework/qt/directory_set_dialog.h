#pragma once
// The directory-set dialog: a toolbar (New, Edit, Delete, Up, Down), the
// list of directories (a directory that does not exist is marked), OK and
// Cancel; folders dropped from the desktop are appended. The logic is
// DirectorySetEditor's; the runner that InstallFrameworkWindows installs
// shows it modally.

#include <QAction>
#include <QDialog>

#include "framework/properties/directory_set_editor.h"

class QPushButton;
class QToolBar;
class QTreeWidget;

namespace vessaro {

class TDirectorySetDialog final : public QDialog {
public:
    TDirectorySetDialog(DirectorySetEditor& editor, QWidget* parent = nullptr);

    QAction* NewAction() const { return new_; }
    QAction* EditAction() const { return edit_; }
    QAction* DeleteAction() const { return delete_; }
    QAction* UpAction() const { return up_; }
    QAction* DownAction() const { return down_; }
    QTreeWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The toolbar button of an action.
    QWidget* ButtonOf(QAction* action) const;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Fill();
    void UpdateActions();
    // Runs an action of the editor, then shows the list again.
    template <class Action>
    void Run(Action&& action);

    DirectorySetEditor& editor_;
    QAction* new_;
    QAction* edit_;
    QAction* delete_;
    QAction* up_;
    QAction* down_;
    QToolBar* toolbar_;
    QTreeWidget* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class TQtDirectorySetDialogRunner final : public DirectorySetDialogRunner {
public:
    void RunModal(DirectorySetEditor& editor) override;
};

}  // namespace vessaro
