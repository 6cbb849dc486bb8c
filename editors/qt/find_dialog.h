#pragma once
// The find window ("Find text"), modeless: the find box with the shared
// find history, the four options and the buttons Find Next and Close, drawn
// over TFindPresenter. What it finds, F3 finds again.

#include <QtWidgets/QDialog>

#include "editors/text/replace_presenter.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace vessaro {

class TFindTextDialog : public QDialog {
public:
    TFindTextDialog(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings, QWidget* parent = nullptr);

    void Execute(const std::string& initialText);

    TFindPresenter& Presenter() { return presenter_; }
    QComboBox* FindBox() const { return find_; }
    QPushButton* FindNextButton() const { return findNext_; }

protected:
    void done(int result) override;

private:
    void ReadFields();

    TFindPresenter presenter_;
    QComboBox* find_;
    QCheckBox* case_;
    QCheckBox* words_;
    QCheckBox* regex_;
    QRadioButton* forward_;
    QRadioButton* back_;
    QPushButton* findNext_;
    QPushButton* close_;
};

// Opens a find window over the memo (the command 150), with the memo's
// selection as the text when it holds no line break.
void OpenFindWindow(TqsSyntaxMemo& memo);

}  // namespace vessaro
