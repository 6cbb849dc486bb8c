#pragma once
// The spelling windows: the check dialog (the word not in the dictionary,
// its suggestions, Change, Change All, Ignore, Ignore All, Add, Cancel), the
// options dialog (language among the dictionaries found, the personal word
// list with its words) and the thesaurus dialog (meanings, synonyms,
// Replace). InstallSpellingWindows gives them to the XML editors' spelling.

#include <QtWidgets/QDialog>

#include "editors/xml/spelling_windows.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QPushButton;

namespace vessaro {

class TSpellCheckDialog : public QDialog, public ISpellCheckDialog {
public:
    explicit TSpellCheckDialog(QWidget* parent = nullptr);

    // Shows the question and waits for the user's answer (Cancel when the
    // dialog is closed).
    SpellCheckAnswer Ask(const SpellCheckQuestion& question) override;
    // Fills the fields with the question, without waiting.
    void Present(const SpellCheckQuestion& question);
    const SpellCheckAnswer& Answer() const { return answer_; }

    QLineEdit* ChangeTo() const { return changeTo_; }
    QListWidget* Suggestions() const { return suggestions_; }
    QPushButton* Button(SpellCheckAction action) const;

private:
    void Answered(SpellCheckAction action);

    QLabel* word_;
    QLineEdit* changeTo_;
    QListWidget* suggestions_;
    QPushButton* buttons_[6];
    SpellCheckAnswer answer_;
};

class TSpellOptionsDialog : public QDialog {
public:
    explicit TSpellOptionsDialog(const SpellOptionsEdit& edit, QWidget* parent = nullptr);
    // The values as the user left them.
    SpellOptionsEdit Edit() const;

    QComboBox* Language() const { return language_; }
    QLineEdit* WordListName() const { return wordList_; }
    QListWidget* Words() const { return words_; }
    QPushButton* DeleteWord() const { return delete_; }

private:
    SpellOptionsEdit edit_;
    QComboBox* language_;
    QLineEdit* wordList_;
    QListWidget* words_;
    QPushButton* delete_;
};

class TThesaurusDialog : public QDialog {
public:
    TThesaurusDialog(const std::string& word, const std::vector<ThesaurusMeaning>& meanings, QWidget* parent = nullptr);
    std::string Replacement() const;

    QListWidget* Meanings() const { return meanings_; }
    QListWidget* Synonyms() const { return synonyms_; }
    QLineEdit* ReplaceWith() const { return replaceWith_; }
    QPushButton* ReplaceButton() const { return replace_; }

private:
    void ShowMeaning(int row);

    std::vector<ThesaurusMeaning> meaningList_;
    QListWidget* meanings_;
    QListWidget* synonyms_;
    QLineEdit* replaceWith_;
    QPushButton* replace_;
};

// The dialogs as the spelling seams; called from InstallEditorsWindows.
void InstallSpellingWindows();

}  // namespace vessaro
