#pragma once
// The find-and-replace window ("Find and replace text..."), modeless: the
// find and replace boxes with the shared histories, the options, the
// direction and the buttons OK, Cancel and Replace All (which shows the
// number of replacements beside the buttons), drawn over TReplacePresenter.
// Cancel and Escape close it.

#include <QtWidgets/QDialog>

#include "editors/text/replace_presenter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vessaro {

class TfrmSyntaxMemoReplaceDialog : public QDialog {
public:
    TfrmSyntaxMemoReplaceDialog(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings,
                                QWidget* parent = nullptr);

    // Fills the window from the presenter and shows it with the focus in
    // the find box.
    void Execute(const std::string& initialText);

    TReplacePresenter& Presenter() { return presenter_; }
    QComboBox* FindBox() const { return find_; }
    QComboBox* ReplaceBox() const { return replace_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* ReplaceAllButton() const { return replaceAll_; }
    QCheckBox* PromptBox() const { return prompt_; }
    // "3 replacements" after Replace All; empty until then.
    QLabel* CountLabel() const { return count_; }

protected:
    void done(int result) override;

private:
    void ReadFields();
    void ShowHistories();
    void UpdateButtons();

    TReplacePresenter presenter_;
    QComboBox* find_;
    QComboBox* replace_;
    QCheckBox* case_;
    QCheckBox* words_;
    QCheckBox* regex_;
    QCheckBox* prompt_;
    QRadioButton* forward_;
    QRadioButton* back_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* replaceAll_;
    QLabel* count_;
};

// Opens a new replace window over the memo (the command 151).
void OpenReplaceWindow(TqsSyntaxMemo& memo);

}  // namespace vessaro
