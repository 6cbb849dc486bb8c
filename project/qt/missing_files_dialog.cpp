// The missing-files dialog and its modal view.

#include "project/qt/missing_files_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"

namespace vessaro {

// Builds the missing-files dialog from its model and wires the buttons back to it. The file list
// is read once, here, so later changes in the model don't reach the rows. Copy leaves the dialog
// open, while Remove and Abort end it. ShowModal runs the dialog for the length of one call.
TNonExistingFilesDialog::TNonExistingFilesDialog(TNonExistingFilesDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model), list_(new QTreeWidget),
      copy_(new QPushButton(QString::fromLatin1(TNonExistingFilesDialogModel::kCopyButton))),
      remove_(new QPushButton(QString::fromLatin1(TNonExistingFilesDialogModel::kRemoveButton))),
      abort_(new QPushButton(QStringLiteral("Abort"))) {
    setWindowTitle(QString::fromLatin1(TNonExistingFilesDialogModel::kCaption));
    list_->setColumnCount(1);
    list_->setHeaderLabels({QString::fromLatin1(TNonExistingFilesDialogModel::kColumnCaption)});
    list_->setRootIsDecorated(false);
    // The list passed as parent owns each item, so nothing here deletes them.
    for (const std::string& file : model_.Files()) new QTreeWidgetItem(list_, {Q(file)});

    // The explanation: read-only, without a border, in its three lines.
    QStringList lines;
    for (const char* line : TNonExistingFilesDialogModel::kExplanation) lines << QString::fromLatin1(line);
    auto* explanation = new QLabel(lines.join(QLatin1Char('\n')));
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    // The stretch keeps Copy at the left, apart from the two buttons that close the dialog.
    buttons->addStretch(1);
    buttons->addWidget(remove_);
    buttons->addWidget(abort_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(copy_, &QPushButton::clicked, this, [this] { Guarded([this] { model_.CopyListToClipboard(); }); });
    connect(remove_, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // Removal comes before accept(): if it throws, accept() is skipped and the dialog
            // isn't closed as if the files were gone.
            model_.RemoveFiles();
            accept();
        });
    });
    // Abort, the close box and Escape leave the files where they are.
    connect(abort_, &QPushButton::clicked, this, [this] { reject(); });
}

// Blocks until the dialog closes. The result of exec() is dropped, so a caller can learn of the
// outcome only through the model.
void TQtNonExistingFilesView::ShowModal(TNonExistingFilesDialogModel& model) {
    TNonExistingFilesDialog dialog(model, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace vessaro
