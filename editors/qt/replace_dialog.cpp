// The find-and-replace window's widgets over its presenter.

#include "editors/qt/replace_dialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "editors/qt/memo_widgets.h"
#include "foundation/qt/guard.h"

namespace vessaro {

namespace {

// Builds the find-and-replace window and carries values between its widgets and the presenter,
// which does the searching and replacing and holds the histories. Execute copies the presenter's
// values into the widgets, and ReadFields copies them back before OK, Replace All and closing, so
// the presenter sees no edit until then. Both history boxes are refilled after each run, with the
// typed text kept. The two action buttons follow the find box and are enabled only while it holds
// text.
QComboBox* HistoryBox(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    return box;
}

QCheckBox* Option(const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* Button(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog, push buttons are auto-default unless told otherwise, and a focused one would
    // take Enter from OK.
    button->setAutoDefault(false);
    return button;
}

void FillHistory(QComboBox* box, const std::vector<std::string>& history) {
    // Clearing an editable combo box also empties its edit field, and adding items can put the
    // first one there, so the typed text is saved and set again at the end. On the find box this
    // fires editTextChanged along the way.
    const QString text = box->currentText();
    box->clear();
    for (const std::string& item : history) box->addItem(QString::fromStdString(item));
    box->setEditText(text);
}

}  // namespace

TfrmSyntaxMemoReplaceDialog::TfrmSyntaxMemoReplaceDialog(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings,
                                                         QWidget* parent)
    : QDialog(parent), presenter_(memo, settings) {
    setObjectName(QStringLiteral("frmSyntaxMemoReplaceDialog"));
    setWindowTitle(QStringLiteral("Find and replace text..."));
    setModal(false);
    find_ = HistoryBox("FindHistoryBox");
    replace_ = HistoryBox("ReplHistoryBox");
    auto* findLabel = new QLabel(QStringLiteral("&Text to find"));
    // The buddy makes the label's mnemonic, Alt+T, move the focus to the find box.
    findLabel->setBuddy(find_);
    auto* replaceLabel = new QLabel(QStringLiteral("Replace with"));
    replaceLabel->setBuddy(replace_);

    case_ = Option("UseCaseBox", "&Case sensitive");
    words_ = Option("WholeWordBox", "&Whole words");
    regex_ = Option("RegExBox", "&Regular expressions");
    prompt_ = Option("PromptOnReplBox", "&Prompt on Replace");
    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {case_, words_, regex_, prompt_}) optionsLayout->addWidget(box);

    // Radio buttons with the same parent exclude each other, so the two need no button group, and
    // ReadFields asks only the Back button.
    forward_ = new QRadioButton(QStringLiteral("Forwar&d"));
    forward_->setObjectName(QStringLiteral("FwdDirection"));
    back_ = new QRadioButton(QStringLiteral("&Back"));
    back_->setObjectName(QStringLiteral("BackDirection"));
    auto* direction = new QGroupBox(QStringLiteral("Direction"));
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(forward_);
    directionLayout->addWidget(back_);
    directionLayout->addStretch();

    ok_ = Button("OKButton", "OK");
    ok_->setDefault(true);
    cancel_ = Button("CancelButton", "Cancel");
    replaceAll_ = Button("ReplaceAllButton", "Replace &All");
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("ReplaceCountLabel"));

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(find_, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(replace_, 1, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(direction);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(count_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(replaceAll_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // A count belongs to the text it was made for, so a change of the find text clears it.
    connect(find_, &QComboBox::editTextChanged, this, [this] {
        count_->clear();
        UpdateButtons();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        Guarded([&] {
            // The presenter works from its own fields, so they must be read before it runs.
            ReadFields();
            presenter_.Ok();
            ShowHistories();
        });
    });
    connect(replaceAll_, &QPushButton::clicked, this, [this] {
        Guarded([&] {
            ReadFields();
            // The prompt option cannot be changed while Replace All runs. The local struct enables
            // it again when the block is left, also when ReplaceAll throws.
            prompt_->setEnabled(false);
            struct Enable {
                QCheckBox* box;
                ~Enable() { box->setEnabled(true); }
            } enable{prompt_};
            const int count = presenter_.ReplaceAll();
            ShowHistories();  // refilling the find box clears the count: it goes after
            // Only a count of exactly 1 takes the singular; none found reads "0 replacements".
            count_->setText(count == 1 ? QStringLiteral("1 replacement") : QStringLiteral("%1 replacements").arg(count));
        });
    });
}

void TfrmSyntaxMemoReplaceDialog::Execute(const std::string& initialText) {
    // Show must come first, as the lines below read the presenter's fields and histories.
    presenter_.Show(initialText);
    ShowHistories();
    // Set after the histories, because FillHistory puts back whatever text the box held before.
    find_->setEditText(QString::fromStdString(presenter_.findText));
    case_->setChecked(presenter_.caseSensitive);
    words_->setChecked(presenter_.wholeWords);
    regex_->setChecked(presenter_.regularExpressions);
    prompt_->setChecked(presenter_.promptOnReplace);
    // Both buttons are set because neither is checked in a new window. The call that passes true
    // decides, and the other button is then unchecked.
    forward_->setChecked(!presenter_.backwards);
    back_->setChecked(presenter_.backwards);
    UpdateButtons();
    show();
    raise();
    activateWindow();
    find_->setFocus();
}

void TfrmSyntaxMemoReplaceDialog::ReadFields() {
    presenter_.findText = find_->currentText().toStdString();
    presenter_.replaceText = replace_->currentText().toStdString();
    presenter_.caseSensitive = case_->isChecked();
    presenter_.wholeWords = words_->isChecked();
    presenter_.regularExpressions = regex_->isChecked();
    presenter_.promptOnReplace = prompt_->isChecked();
    presenter_.backwards = back_->isChecked();
}

void TfrmSyntaxMemoReplaceDialog::ShowHistories() {
    FillHistory(find_, presenter_.FindHistory());
    FillHistory(replace_, presenter_.ReplaceHistory());
}

void TfrmSyntaxMemoReplaceDialog::UpdateButtons() {
    // Blanks count as text here; only an empty box disables OK and Replace All.
    const bool can = !find_->currentText().isEmpty();
    ok_->setEnabled(can);
    replaceAll_->setEnabled(can);
}

// QDialog sends accept, reject and the closing of a visible window through here, so Cancel, Escape
// and the title bar's button all hand the last field values to the presenter before it closes.
void TfrmSyntaxMemoReplaceDialog::done(int result) {
    Guarded([&] {
        ReadFields();
        presenter_.Close();
    });
    QDialog::done(result);
}

void OpenReplaceWindow(TqsSyntaxMemo& memo) {
    QWidget* memoWidget = WidgetOfMemo(memo);
    auto* window = new TfrmSyntaxMemoReplaceDialog(memo, FindReplaceSettings(), memoWidget);
    // The memo's widget is the parent and would keep each closed window until its own end; with
    // this attribute a window is deleted as soon as it closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Execute({});
}

}  // namespace vessaro
