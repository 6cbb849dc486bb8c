// The spelling windows over Qt widgets.

#include "editors/qt/spelling_dialogs.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "foundation/qt/qt_text.h"

namespace vessaro {

namespace {

// Builds the three modal spelling windows and hands them as callables to the XML editors'
// spelling. Each window is filled from plain values, with Q and S converting between std::string
// and QString, and its widgets are read back once the user has finished. In the check window, Ask
// fills the fields through Present and runs the dialog; a button then goes through Answered, which
// stores answer_ and closes. The options and thesaurus windows live for one call and change the
// caller's values only when accepted.
constexpr SpellCheckAction kActions[6] = {SpellCheckAction::Ignore,    SpellCheckAction::IgnoreAll,
                                          SpellCheckAction::Add,       SpellCheckAction::Change,
                                          SpellCheckAction::ChangeAll, SpellCheckAction::Cancel};
// Runs parallel to kActions: caption i belongs to action i and to buttons_[i], so the two tables
// must be reordered together. The ampersands give each button but Cancel a letter of its own,
// which is why Ignore All uses g and Change All uses l.
const char* const kCaptions[6] = {"&Ignore", "I&gnore All", "&Add", "&Change", "Change A&ll", "Cancel"};

}  // namespace

TSpellCheckDialog::TSpellCheckDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Check Spelling"));
    word_ = new QLabel(this);
    // The word comes from the edited text, and a label left to detect its format could render
    // something that looks like markup instead of showing it.
    word_->setTextFormat(Qt::PlainText);
    changeTo_ = new QLineEdit(this);
    suggestions_ = new QListWidget(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Not in dictionary:"), word_);
    fields->addRow(QStringLiteral("Change &to:"), changeTo_);
    fields->addRow(QStringLiteral("&Suggestions:"), suggestions_);
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        buttons_[i] = new QPushButton(QString::fromLatin1(kCaptions[i]), this);
        // Push buttons in a dialog are auto-default, so the one with the focus would take over
        // Enter. Switching that off leaves Enter with the default button that Present sets.
        buttons_[i]->setAutoDefault(false);
        buttons->addWidget(buttons_[i]);
        // Index 2 is Add, so the gap separates Ignore, Ignore All and Add from Change, Change All
        // and Cancel.
        if (i == 2) buttons->addSpacing(8);
        const SpellCheckAction action = kActions[i];
        // The lambda runs long after the loop has ended, so it captures this copy by value rather
        // than anything tied to i.
        connect(buttons_[i], &QPushButton::clicked, this, [this, action] { Answered(action); });
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    // The edit line follows the current suggestion, and Answered reads the replacement from the
    // edit line alone. Typing over a picked suggestion therefore works too.
    connect(suggestions_, &QListWidget::currentTextChanged, changeTo_, &QLineEdit::setText);
    // The first press of the double click has already made the item current and copied its text to
    // the edit line, so this answers Change with that suggestion.
    connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this] { Answered(SpellCheckAction::Change); });
    resize(440, 260);
}

// Finds the button by its action's position in kActions and gives nullptr for an action that has
// no button. Present uses the result for Change unchecked, so Change must stay in the table.
QPushButton* TSpellCheckDialog::Button(SpellCheckAction action) const {
    for (int i = 0; i < 6; ++i)
        if (kActions[i] == action) return buttons_[i];
    return nullptr;
}

// Can be called again for each new question, as it replaces what the previous one left in the
// fields and in answer_.
void TSpellCheckDialog::Present(const SpellCheckQuestion& question) {
    answer_ = {};
    word_->setText(Q(question.word) + QStringLiteral("   (line %1, column %2)").arg(question.line).arg(question.column));
    suggestions_->clear();
    for (const std::string& s : question.suggestions) suggestions_->addItem(Q(s));
    // Selecting row 0 fills the edit line through the currentTextChanged connection. Without
    // suggestions no such signal brings a text, so the word itself is put there for the user to
    // correct.
    if (suggestions_->count() > 0)
        suggestions_->setCurrentRow(0);
    else
        changeTo_->setText(Q(question.word));
    Button(SpellCheckAction::Change)->setDefault(true);
    changeTo_->setFocus();
}

// Common end of the six buttons and of a double-clicked suggestion: it records the answer first
// and then closes the dialog, which lets exec return in Ask.
void TSpellCheckDialog::Answered(SpellCheckAction action) {
    // Just Change and Change All carry a replacement; the other actions store an empty string,
    // whatever the edit line holds.
    answer_ = {action, action == SpellCheckAction::Change || action == SpellCheckAction::ChangeAll ? S(changeTo_->text())
                                                                                                     : std::string()};
    // Returning before accept or reject keeps the dialog open, so the user can type a replacement
    // or choose another button.
    if ((action == SpellCheckAction::Change || action == SpellCheckAction::ChangeAll) && answer_.replacement.empty())
        return;  // nothing to change to
    // Cancel leaves by reject so that it ends exec the same way as Escape or the window's close
    // button.
    if (action == SpellCheckAction::Cancel)
        reject();
    else
        accept();
}

SpellCheckAnswer TSpellCheckDialog::Ask(const SpellCheckQuestion& question) {
    Present(question);
    // Escape and the close button do not pass through Answered, so answer_ holds no Cancel then.
    // The Cancel answer is made here for every way of rejecting.
    if (exec() != QDialog::Accepted) return {SpellCheckAction::Cancel, ""};
    return answer_;
}

// The whole edit is copied to edit_, the base from which Edit builds its result. The caller's
// object is not touched while the window is open.
TSpellOptionsDialog::TSpellOptionsDialog(const SpellOptionsEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit) {
    setWindowTitle(QStringLiteral("Spelling Options"));
    language_ = new QComboBox(this);
    for (const std::string& language : edit.languages) language_->addItem(Q(language));
    // The configured language may have no dictionary in the list. It is added because
    // setCurrentText on a combo box that is not editable selects existing entries only; otherwise
    // another language would stay selected and be returned by Edit.
    if (language_->findText(Q(edit.options.language)) < 0) language_->addItem(Q(edit.options.language));
    language_->setCurrentText(Q(edit.options.language));
    wordList_ = new QLineEdit(Q(edit.options.personalWordList), this);
    wordList_->setPlaceholderText(QStringLiteral("<user>.adu"));
    words_ = new QListWidget(this);
    for (const std::string& word : edit.personalWords) words_->addItem(Q(word));
    delete_ = new QPushButton(QStringLiteral("&Delete Word"), this);
    delete_->setAutoDefault(false);
    // takeItem hands the item over to the caller, hence the delete. With no row selected
    // currentRow is -1, takeItem gives nullptr and the delete does nothing. The word leaves just
    // the list widget; the change reaches the caller through Edit.
    connect(delete_, &QPushButton::clicked, this, [this] { delete words_->takeItem(words_->currentRow()); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Language:"), language_);
    form->addRow(QStringLiteral("&Personal word list:"), wordList_);
    form->addRow(QStringLiteral("&Words:"), words_);
    form->addRow(QString(), delete_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(box);
}

// Starts from the copy taken at construction, so a value without a widget here comes back
// unchanged, and then overwrites what the window can edit.
SpellOptionsEdit TSpellOptionsDialog::Edit() const {
    SpellOptionsEdit edit = edit_;
    edit.options.language = S(language_->currentText());
    edit.options.personalWordList = S(wordList_->text().trimmed());
    // The list widget is the one place where deletions are recorded, so the words are rebuilt from
    // it in its order.
    edit.personalWords.clear();
    for (int i = 0; i < words_->count(); ++i) edit.personalWords.push_back(S(words_->item(i)->text()));
    return edit;
}

// Keeps its own copy of the meanings because ShowMeaning looks up synonyms by row whenever the
// selection changes. Row i of meanings_ must stay entry i of meaningList_.
TThesaurusDialog::TThesaurusDialog(const std::string& word, const std::vector<ThesaurusMeaning>& meanings,
                                   QWidget* parent)
    : QDialog(parent), meaningList_(meanings) {
    setWindowTitle(QStringLiteral("Thesaurus"));
    auto* lookedUp = new QLabel(Q(word), this);
    lookedUp->setTextFormat(Qt::PlainText);
    meanings_ = new QListWidget(this);
    for (const ThesaurusMeaning& meaning : meanings) meanings_->addItem(Q(meaning.definition));
    // This row has no entry in meaningList_; the range check in ShowMeaning keeps a click on it
    // from reading past the empty vector.
    if (meanings.empty()) meanings_->addItem(QStringLiteral("(no meanings found)"));
    synonyms_ = new QListWidget(this);
    // Starts with the looked-up word, which remains as the text to edit when there is no synonym
    // to select.
    replaceWith_ = new QLineEdit(Q(word), this);
    replace_ = new QPushButton(QStringLiteral("&Replace"), this);
    replace_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(meanings_, &QListWidget::currentRowChanged, this, [this](int row) { ShowMeaning(row); });
    connect(synonyms_, &QListWidget::currentTextChanged, replaceWith_, &QLineEdit::setText);
    connect(synonyms_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(replace_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    // A grid layout does not tie labels to fields as QFormLayout's addRow does, so the buddy is
    // set by hand; without it the mnemonics would not move the focus.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(new QLabel(QStringLiteral("Looked up:"), this), 0, 0);
    grid->addWidget(lookedUp, 0, 1);
    grid->addWidget(label("&Meanings:", meanings_), 1, 0);
    grid->addWidget(label("&Synonyms:", synonyms_), 1, 1);
    grid->addWidget(meanings_, 2, 0);
    grid->addWidget(synonyms_, 2, 1);
    grid->addWidget(label("Replace &with:", replaceWith_), 3, 0);
    grid->addWidget(replaceWith_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(replace_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    // Must come after the connections above: selecting row 0 runs ShowMeaning, which fills the
    // synonyms and puts the first of them in the edit line.
    if (!meanings.empty()) meanings_->setCurrentRow(0);
    resize(460, 300);
}

// Replaces the synonym list by that of the given row and selects the first one, which in turn
// updates the edit line.
void TThesaurusDialog::ShowMeaning(int row) {
    synonyms_->clear();
    // The row is -1 when no meaning is current, and 0 with an empty meaningList_ when the
    // placeholder row is chosen. Both leave the synonym list empty.
    if (row < 0 || row >= static_cast<int>(meaningList_.size())) return;
    for (const std::string& synonym : meaningList_[static_cast<std::size_t>(row)].synonyms) synonyms_->addItem(Q(synonym));
    if (synonyms_->count() > 0) synonyms_->setCurrentRow(0);
}

// Reads the edit line rather than the synonym list, so a text typed by hand counts as much as a
// picked synonym.
std::string TThesaurusDialog::Replacement() const { return S(replaceWith_->text().trimmed()); }

// The callables capture nothing, so they stay valid after this function returns. Each looks up the
// active window when it is called, which makes the dialog a child of the window the user is in at
// that moment.
void InstallSpellingWindows() {
    XMLEditorSpellingWindows windows;
    windows.checkDialog = [] { return std::make_unique<TSpellCheckDialog>(QApplication::activeWindow()); };
    // Returns false on Cancel and leaves edit as it was; the new values are assigned in one step
    // after OK.
    windows.optionsDialog = [](SpellOptionsEdit& edit) {
        TSpellOptionsDialog dialog(edit, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return false;
        edit = dialog.Edit();
        return true;
    };
    // Follows the same rule as the options window: replacement is written only when the result is
    // true.
    windows.thesaurusDialog = [](const std::string& word, const std::vector<ThesaurusMeaning>& meanings,
                                 std::string& replacement) {
        TThesaurusDialog dialog(word, meanings, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return false;
        replacement = dialog.Replacement();
        return true;
    };
    InstallXMLEditorSpellingWindows(std::move(windows));
}

}  // namespace vessaro
