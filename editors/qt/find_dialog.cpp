// The find window's widgets over its presenter.

#include "editors/qt/find_dialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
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

// Drives TFindPresenter from a modeless dialog. Execute fills the widgets from the presenter, and
// ReadFields copies them back before a search and again when the window closes. In between, what
// the user types or ticks lives in the widgets alone, so code that needs the current options has
// to call ReadFields first. OpenFindWindow makes the window over a memo's widget and leaves its
// deletion to Qt.
TFindTextDialog::TFindTextDialog(TqsSyntaxMemo& memo, TqsFindReplaceDialogSettings& settings, QWidget* parent)
    : QDialog(parent), presenter_(memo, settings) {
    setObjectName(QStringLiteral("FindTextDialog"));
    setWindowTitle(QStringLiteral("Find text"));
    setModal(false);
    find_ = new QComboBox;
    find_->setObjectName(QStringLiteral("FindHistoryBox"));
    find_->setEditable(true);
    // The list mirrors the presenter's history, so Enter in the box must not add the typed text as
    // an item of its own.
    find_->setInsertPolicy(QComboBox::NoInsert);
    find_->setMinimumWidth(260);
    auto* label = new QLabel(QStringLiteral("&Text to find"));
    label->setBuddy(find_);
    case_ = new QCheckBox(QStringLiteral("&Case sensitive"));
    words_ = new QCheckBox(QStringLiteral("&Whole words"));
    regex_ = new QCheckBox(QStringLiteral("&Regular expressions"));
    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box : {case_, words_, regex_}) optionsLayout->addWidget(box);
    forward_ = new QRadioButton(QStringLiteral("Forwar&d"));
    back_ = new QRadioButton(QStringLiteral("&Back"));
    auto* direction = new QGroupBox(QStringLiteral("Direction"));
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(forward_);
    directionLayout->addWidget(back_);
    directionLayout->addStretch();
    findNext_ = new QPushButton(QStringLiteral("Find &Next"));
    findNext_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("Close"));

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(find_, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(direction);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(findNext_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    connect(find_, &QComboBox::editTextChanged, this,
            [this] { findNext_->setEnabled(!find_->currentText().isEmpty()); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(findNext_, &QPushButton::clicked, this, [this] {
        Guarded([&] {
            ReadFields();
            presenter_.FindNext();
            // The text is saved first, because clear() empties the edit field too. The list is
            // then refilled, as the search may have changed the history.
            const QString text = find_->currentText();
            find_->clear();
            for (const std::string& item : presenter_.FindHistory()) find_->addItem(QString::fromStdString(item));
            find_->setEditText(text);
        });
    });
}

void TFindTextDialog::Execute(const std::string& initialText) {
    presenter_.Show(initialText);
    for (const std::string& item : presenter_.FindHistory()) find_->addItem(QString::fromStdString(item));
    // Set after the items: the first item added to an empty box becomes current and puts its own
    // text into the edit field.
    find_->setEditText(QString::fromStdString(presenter_.findText));
    case_->setChecked(presenter_.caseSensitive);
    words_->setChecked(presenter_.wholeWords);
    regex_->setChecked(presenter_.regularExpressions);
    forward_->setChecked(!presenter_.backwards);
    back_->setChecked(presenter_.backwards);
    // Set explicitly, since editTextChanged stays silent when the text does not change, as with no
    // history and no text.
    findNext_->setEnabled(presenter_.CanSearch());
    show();
    raise();
    activateWindow();
    find_->setFocus();
    find_->lineEdit()->selectAll();
}

void TFindTextDialog::ReadFields() {
    presenter_.findText = find_->currentText().toStdString();
    presenter_.caseSensitive = case_->isChecked();
    presenter_.wholeWords = words_->isChecked();
    presenter_.regularExpressions = regex_->isChecked();
    presenter_.backwards = back_->isChecked();
}

// Close and Escape both arrive here through reject(). The fields are read before Close() so that
// the presenter ends with what the window last showed.
void TFindTextDialog::done(int result) {
    Guarded([&] {
        ReadFields();
        presenter_.Close();
    });
    QDialog::done(result);
}

void OpenFindWindow(TqsSyntaxMemo& memo) {
    std::string selected = memo.SelText();
    // The box holds one line, so a selection such as "ab", line break, "cd" opens the window with
    // no initial text.
    if (selected.find_first_of("\r\n") != std::string::npos) selected.clear();
    auto* window = new TFindTextDialog(memo, FindReplaceSettings(), WidgetOfMemo(memo));
    // Nobody keeps the pointer; closing the window frees it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Execute(selected);
}

}  // namespace vessaro
