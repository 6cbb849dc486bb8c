// The parsing kit's correct-and-retry window and its modal runner.

#include "output/qt/simple_message_viewer_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/qt/cursor_scopes.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/small_pictures.h"
#include "framework/qt/text_control.h"
#include "output/parsingkit/simple_message_viewer_window.h"

namespace vessaro {

namespace {

using TWindow = SimpleMessageViewerWindow;

QIcon SavePicture() {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    DrawFloppyDisk(p);
    // The painter must let go of the pixmap before it is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

}  // namespace

// Builds the widgets around a window model that the caller owns and that must outlive the dialog.
// The model decides on text, rows, selection and focus, while the dialog shows them and passes the
// user's actions back. The signals are connected last, so filling the editor and the list here
// doesn't reach the model as user input.
TSimpleMessageViewerDialog::TSimpleMessageViewerDialog(TWindow& window, QWidget* parent)
    : QDialog(parent), window_(window) {
    setWindowTitle(QString::fromStdString(window.Caption()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget(this);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    save_ = new QToolButton(panel);
    save_->setIcon(SavePicture());
    save_->setToolTip(QString::fromLatin1(TWindow::kSaveHint));
    save_->setAutoRaise(true);
    panelLayout->addWidget(save_);
    retry_ = new QPushButton(QString::fromLatin1(TWindow::kRetryCaption), panel);
    panelLayout->addWidget(retry_);
    panelLayout->addStretch(1);
    layout->addWidget(panel);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    editor_ = new TTextControl(splitter);
    list_ = new QTreeWidget(splitter);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHeaderLabels({QString::fromLatin1(TWindow::kDescriptionColumn),
                            QString::fromLatin1(TWindow::kLineNrColumn)});
    // With the last section stretched, the line number column would take the spare width that
    // belongs to the description.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    splitter->addWidget(editor_);
    splitter->addWidget(list_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* status = new QStatusBar(this);
    status->showMessage(QString::fromLatin1(TWindow::kStatusText));
    status->setSizeGripEnabled(false);
    layout->addWidget(status);
    resize(720, 480);

    editor_->SetText(window.EditorText());
    editor_->SetModified(false);
    save_->setEnabled(window.IsSaveEnabled());
    FillList();

    // The filter sees F5 before the editor or the list can handle it.
    editor_->installEventFilter(this);
    list_->installEventFilter(this);
    // The model receives the full text after every change, so Save and Retry can work from the
    // model without reading the editor.
    connect(editor_, &QsciScintilla::textChanged, this,
            [this] { Guarded([this] { window_.EditText(editor_->GetText()); }); });
    // Qt sends this signal for changes made by code too. The filling_ flag separates those from a
    // row the user picks.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        if (filling_) return;
        Guarded([this] {
            window_.SelectRow(list_->indexOfTopLevelItem(list_->currentItem()));
            ShowSelection();
        });
    });
    connect(save_, &QToolButton::clicked, this, [this] {
        Guarded([this] {
            window_.Save();
            // Reached only when Save returns normally. If it throws, the editor stays marked as
            // modified.
            editor_->SetModified(false);
        });
    });
    connect(retry_, &QPushButton::clicked, this, [this] { Retry(); });
}

// Clearing and filling the list can change its current item, so filling_ keeps those changes from
// selecting rows in the model. Items are added in the order of Rows(), because SelectRow and
// ShowSelection use an item's index as the row number.
void TSimpleMessageViewerDialog::FillList() {
    filling_ = true;
    list_->clear();
    for (const TWindow::TRow& row : window_.Rows())
        new QTreeWidgetItem(list_, {QString::fromStdString(row.description),
                                    QString::fromStdString(row.LineNrText())});
    filling_ = false;
}

void TSimpleMessageViewerDialog::ShowSelection() {
    const int row = window_.SelectedRow();
    // A negative row means that nothing is selected, so list and editor stay as they are.
    if (row < 0) return;
    if (list_->indexOfTopLevelItem(list_->currentItem()) != row) {
        // Without the flag, setting the current item would call SelectRow and come back into this
        // method.
        filling_ = true;
        list_->setCurrentItem(list_->topLevelItem(row));
        filling_ = false;
    }
    editor_->SetSelection(window_.SelectionStart(), window_.SelectionLength());
}

void TSimpleMessageViewerDialog::ShowFocus() {
    if (window_.Focus() == TWindow::TFocus::List) list_->setFocus();
    if (window_.Focus() == TWindow::TFocus::Editor) editor_->setFocus();
}

void TSimpleMessageViewerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt can send further show events for the same dialog, but the model's Show belongs to the
    // first one only. The flag is set before the call, so a failure in Show isn't repeated either.
    if (shown_) return;
    shown_ = true;
    Guarded([this] {
        window_.Show();
        ShowSelection();
        ShowFocus();
    });
}

// The model decides where F5 moves the focus, and ShowFocus then applies it to the widgets.
// Returning true keeps the key from the widget, so the editor can't act on it as well.
bool TSimpleMessageViewerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        Guarded([&] {
            if (watched == list_) window_.ListKeyDown(TWindow::kKeyF5);
            if (watched == editor_) window_.EditorKeyDown(TWindow::kKeyF5);
            ShowFocus();
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The model parses the edited text and closes itself when no messages are left, which ends the
// dialog with accept. Otherwise the rows are new, and the list must be refilled before
// ShowSelection looks up the selected row in it.
void TSimpleMessageViewerDialog::Retry() {
    Guarded([this] {
        {
            // The inner block ends the wait cursor before the dialog closes or shows the new rows.
            const OverrideWaitCursor busy;
            window_.Retry();
        }
        if (window_.IsClosed()) {
            accept();
            return;
        }
        FillList();
        ShowSelection();
    });
}

// The model may refuse to close, for example when the user cancels the question about saving, and
// then the event is ignored and the dialog stays. A model that Retry has already closed isn't
// asked again. If Close throws, closed keeps its false value.
void TSimpleMessageViewerDialog::closeEvent(QCloseEvent* event) {
    bool closed = window_.IsClosed();
    if (!closed) Guarded([&] { closed = window_.Close(); });
    if (closed)
        event->accept();
    else
        event->ignore();
}

void TQtSimpleMessageViewerRunner::RunModal(TWindow& window) {
    // The load's wait cursor is for getting here, not for the user's editing.
    const WaitCursorLifted lifted;
    // Declared after the cursor object and so destroyed before it: the wait cursor comes back only
    // when the dialog is gone.
    TSimpleMessageViewerDialog dialog(window, QApplication::activeWindow());
    // Blocks until the dialog ends, as the caller reads the outcome from the model afterwards.
    dialog.exec();
}

}  // namespace vessaro
