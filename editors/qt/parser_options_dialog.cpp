// The colouring options dialog.

#include "editors/qt/parser_options_dialog.h"

#include <QtGui/QColor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>


namespace vessaro {

namespace {

// Edits a parser's font and class styles on a copy, looks_, which reaches the parser only in
// accept(), so Cancel changes nothing there. The fields show one class at a time: a row change
// first stores them into the class shown before, then loads the new one. accept() stores them once
// more, because the last class shown has had no row change.
QString ColourText(std::uint32_t rgb) { return QColor(static_cast<QRgb>(rgb)).name(); }

}  // namespace

TParserOptionsDialog::TParserOptionsDialog(TqsScriptParser& parser, QWidget* parent)
    : QDialog(parent), parser_(parser), looks_(parser.Script().styles) {
    setWindowTitle(QString::fromStdString("Editor options: " + parser.Name()));
    auto* layout = new QVBoxLayout(this);
    auto* fontRow = new QHBoxLayout;
    family_ = new QFontComboBox(this);
    family_->setFontFilters(QFontComboBox::MonospacedFonts);
    if (!parser.FontFamily().empty()) family_->setCurrentFont(QFont(QString::fromStdString(parser.FontFamily())));
    size_ = new QSpinBox(this);
    size_->setRange(6, 48);
    // A parser without a font size shows 10, and OK then stores that 10.
    size_->setValue(parser.FontSize() > 0 ? parser.FontSize() : 10);
    fontRow->addWidget(new QLabel("Font:", this));
    fontRow->addWidget(family_, 1);
    fontRow->addWidget(size_);
    layout->addLayout(fontRow);

    auto* middle = new QHBoxLayout;
    classes_ = new QListWidget(this);
    for (const ScriptStyle& look : looks_) classes_->addItem(QString::fromStdString(look.name));
    middle->addWidget(classes_, 1);
    auto* form = new QFormLayout;
    colour_ = new QLineEdit(this);
    colour_->setPlaceholderText("#rrggbb");
    bold_ = new QCheckBox("Bold", this);
    italic_ = new QCheckBox("Italic", this);
    form->addRow("Colour:", colour_);
    form->addRow(bold_);
    form->addRow(italic_);
    middle->addLayout(form, 1);
    layout->addLayout(middle);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(classes_, &QListWidget::currentRowChanged, this, [this](int row) { ShowClass(row); });
    // Selected after the connect, so that this first row change fills the fields. shown_ is still
    // -1 then, and KeepClass stores nothing.
    if (!looks_.empty()) classes_->setCurrentRow(0);
}

void TParserOptionsDialog::KeepClass() {
    if (shown_ < 0 || shown_ >= static_cast<int>(looks_.size())) return;
    ScriptStyle& look = looks_[static_cast<size_t>(shown_)];
    QColor colour(colour_->text().trimmed());
    // Text that is no colour keeps the class's old one. The mask drops the alpha byte: "#ff8000"
    // reads as 0xFFFF8000 and is kept as 0xFF8000.
    if (colour.isValid()) look.colour = colour.rgb() & 0xFFFFFF;
    look.bold = bold_->isChecked();
    look.italic = italic_->isChecked();
}

void TParserOptionsDialog::ShowClass(int row) {
    KeepClass();
    // Moved only after KeepClass, which uses shown_ to find the class the fields belong to.
    shown_ = row;
    if (row < 0 || row >= static_cast<int>(looks_.size())) return;
    const ScriptStyle& look = looks_[static_cast<size_t>(row)];
    colour_->setText(ColourText(look.colour));
    bold_->setChecked(look.bold);
    italic_->setChecked(look.italic);
}

void TParserOptionsDialog::accept() {
    KeepClass();
    parser_.Script().styles = looks_;
    parser_.SetFont(family_->currentFont().family().toStdString(), size_->value());
    QDialog::accept();
}

bool ShowParserOptions(TqsScriptParser& parser) {
    TParserOptionsDialog dialog(parser);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vessaro
