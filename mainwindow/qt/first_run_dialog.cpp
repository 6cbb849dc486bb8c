// The first-run settings dialog.

#include "mainwindow/qt/first_run_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/host/ui_host.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/readable_colour.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/startup/first_run_settings.h"

namespace vessaro {

namespace {

// Lets the user enter the company and the help compiler's path, working on a FirstRunSettings
// object the caller supplies. The fields start from that object and are edited freely; nothing is
// written back until the dialog closes. Both buttons end in done(), which either copies the fields
// and accepts the settings or cancels them. ShowFirstRunDialog wraps this in one modal call over
// the global settings.
constexpr const char* kWelcome =
    "<h3>Welcome to Vessaro!</h3>"
    "<p>Since this is (likely!) your first run, we would like you to specify some settings. (You may later change "
    "any setting by <i>going to the Global Configuration outlookbar node</i>.)</p>";

}  // namespace

// Keeps a reference to settings, so that object must outlive the dialog.
TFirstRunDialog::TFirstRunDialog(FirstRunSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QString::fromLatin1(kFirstRunCaption));
    setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* welcome = new QLabel(QString::fromLatin1(kWelcome), this);
    welcome->setTextFormat(Qt::RichText);
    welcome->setWordWrap(true);
    layout->addWidget(welcome);

    layout->addWidget(new QLabel(QStringLiteral("Company"), this));
    company_ = new QLineEdit(QString::fromStdString(settings_.company), this);
    company_->setToolTip(QStringLiteral("The name of your company"));
    layout->addWidget(company_);

    layout->addWidget(new QLabel(QStringLiteral("Help compiler location (HCRTF.EXE)"), this));
    auto* compilerRow = new QHBoxLayout;
    helpCompiler_ = new QLineEdit(QString::fromStdString(settings_.helpCompiler), this);
    helpCompiler_->setToolTip(QStringLiteral("Where your help compiler is located"));
    browse_ = new QPushButton(QStringLiteral("..."), this);
    browse_->setToolTip(QStringLiteral("Choose the help compiler"));
    browse_->setFixedWidth(32);
    compilerRow->addWidget(helpCompiler_);
    compilerRow->addWidget(browse_);
    layout->addLayout(compilerRow);
    layout->addWidget(new QLabel(QStringLiteral("(Probably in your Delphi \\Help\\Tools directory)"), this));

    warning_ = new QLabel(QString::fromLatin1(kFirstRunCompilerMissing), this);
    // Dark red, a light red on a dark palette.
    QPalette warningColours = warning_->palette();
    warningColours.setColor(QPalette::WindowText,
                            ReadableOn(QColor(0xb0, 0, 0), warningColours.color(QPalette::Window)));
    warning_->setPalette(warningColours);
    QFont bold = warning_->font();
    bold.setBold(true);
    warning_->setFont(bold);
    // The first state comes from the settings, because textChanged is connected further down,
    // after the field got its text, and so does not fire for it.
    warning_->setVisible(settings_.WarnsAtStart());
    layout->addWidget(warning_);
    layout->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    // accept() and reject() both call done(), as do Escape and the window's close button by way of
    // reject(), so the storing and cancelling code stands there and not in these handlers.
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(browse_, &QPushButton::clicked, this, [this] { Guarded([this] { Browse(); }); });
    // The warning follows the field as it is edited.
    connect(helpCompiler_, &QLineEdit::textChanged, this, [this](const QString& text) {
        warning_->setVisible(FirstRunSettings::CompilerMissing(text.toStdString()));
    });
    // The welcome text wraps: the height follows from the width.
    constexpr int kWidth = 460;
    const QMargins margins = layout->contentsMargins();
    // The label gets the width left between the margins: with 11 on each side, 460 - 22 = 438. Its
    // height is fixed before sizeHint() is read, so that the dialog's height counts the wrapped
    // lines.
    welcome->setMinimumHeight(welcome->heightForWidth(kWidth - margins.left() - margins.right()));
    resize(kWidth, sizeHint().height());
}

void TFirstRunDialog::Browse() {
    FileDialogRequest request;
    request.title = "Help compiler location (HCRTF.EXE)";
    request.filter = "Help Compiler (hcrtf.exe) |hcrtf.exe";
    request.filterIndex = 1;
    request.fileName = helpCompiler_->text().toStdString();
    std::string fileName = request.fileName;
    // The field changes only when a file was chosen. setText then emits textChanged, which updates
    // the warning as typing does.
    if (UIHost().OpenFileDialog(request, fileName)) helpCompiler_->setText(QString::fromStdString(fileName));
}

// A result other than Accepted counts as a cancel. Accept() takes no arguments, so the fields must
// be copied into settings_ before it, and all of this comes before QDialog::done ends exec().
void TFirstRunDialog::done(int result) {
    Guarded([&] {
        if (result == QDialog::Accepted) {
            settings_.company = company_->text().toStdString();
            settings_.helpCompiler = helpCompiler_->text().toStdString();
            settings_.Accept();
        } else {
            settings_.Cancel();
        }
    });
    QDialog::done(result);
}

bool ShowFirstRunDialog(QWidget* parent) {
    // Declared before the dialog, so it is destroyed after the dialog that refers to it.
    FirstRunSettings settings(VessaroSettings());
    TFirstRunDialog dialog(settings, parent);
    return dialog.exec() == QDialog::Accepted && !settings.Cancelled();
}

}  // namespace vessaro
