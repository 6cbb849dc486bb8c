#pragma once
// The dialog "Non-existing Files": the missing units in a one-column list,
// the explanation below it, and the buttons "Copy above list to
// clipboard", "Remove these files from the Vessaro project" and Abort. The
// logic is TNonExistingFilesDialogModel's; closing the dialog any way but
// by removing leaves the files in the project, so the check stops the
// build silently.

#include <QDialog>

#include "project/checks/non_existing_files.h"

class QPushButton;
class QTreeWidget;

namespace vessaro {

class TNonExistingFilesDialog final : public QDialog {
public:
    explicit TNonExistingFilesDialog(TNonExistingFilesDialogModel& model, QWidget* parent = nullptr);

    QTreeWidget* FileList() const { return list_; }
    QPushButton* CopyButton() const { return copy_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* AbortButton() const { return abort_; }

private:
    TNonExistingFilesDialogModel& model_;
    QTreeWidget* list_;
    QPushButton* copy_;
    QPushButton* remove_;
    QPushButton* abort_;
};

// Shows the dialog modally; installed with SetNonExistingFilesView.
class TQtNonExistingFilesView final : public IqsNonExistingFilesView {
public:
    void ShowModal(TNonExistingFilesDialogModel& model) override;
};

}  // namespace vessaro
