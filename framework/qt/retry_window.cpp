// The correct-and-retry window and its modal runner.

#include "framework/qt/retry_window.h"

#include <QApplication>
#include <QPainter>
#include <QCloseEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "foundation/base/errors.h"
#include "foundation/qt/cursor_scopes.h"
#include "foundation/qt/small_pictures.h"
#include "foundation/qt/guard.h"
#include "framework/qt/message_grid_widget.h"
#include "framework/qt/message_images.h"
#include "framework/qt/text_control.h"

namespace vessaro {

namespace {

// Presents a RetryWindow as a modal dialog and feeds the user's actions back to it. The runner
// creates the text control that serves as the editor, and RunModal later wraps the window and the
// message grid in a TRetryDialog. The dialog keeps no state of its own about saving or closing:
// after each action it asks the window again what is enabled and whether it is closed.
QIcon SaveImage() {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    DrawFloppyDisk(p);
    p.end();
    return QIcon(pixmap);
}

QIcon RetryImage() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 130, 60), 2));
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: the arc
    // starts at 30 degrees and spans 280 to end at 310, and the arrowhead sits near its start.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 280 * 16);
    p.setBrush(QColor(30, 130, 60));
    p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(15, 4), QPointF(10, 7)}));
    p.end();
    return QIcon(pixmap);
}

}  // namespace

TRetryDialog::TRetryDialog(RetryWindow& window, TqsExpressMessageGrid& grid, QWidget* parent)
    : QDialog(parent), window_(window), editor_(dynamic_cast<TTextControl*>(&window.Editor())) {
    // Checked before any widget is built. The destructor, which uses editor_ unchecked, does not
    // run when the constructor throws.
    if (!editor_) throw Exception("The retry window needs the text control as its editor");
    setWindowTitle(QString::fromLatin1(RetryWindow::kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* toolbar = new QToolBar(QStringLiteral("ErrorViewer"), this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    save_ = toolbar->addAction(SaveImage(), QStringLiteral("Save"));
    retry_ = toolbar->addAction(RetryImage(), QStringLiteral("Retry"));
    retry_->setShortcut(Qt::Key_F5);
    retry_->setShortcutContext(Qt::WindowShortcut);
    // With the action on the dialog too, F5 does not hang on the toolbar being visible.
    addAction(retry_);
    layout->addWidget(toolbar);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    editor_->setParent(splitter);
    splitter->addWidget(editor_);
    gridWidget_ = new TMessageGridWidget(grid, splitter);
    splitter->addWidget(gridWidget_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    resize(720, 480);

    connect(save_, &QAction::triggered, this, [this] {
        Guarded([this] { window_.Save(); });
        UpdateActions();
    });
    connect(retry_, &QAction::triggered, this, [this] { Retry(); });
    connect(editor_, &QsciScintilla::modificationChanged, this, [this] { UpdateActions(); });
    UpdateActions();
}

TRetryDialog::~TRetryDialog() {
    // The editor belongs to the retry window.
    editor_->hide();
    // A QWidget deletes its children, so the editor must leave the splitter before the base class
    // destructor runs.
    editor_->setParent(nullptr);
}

void TRetryDialog::UpdateActions() {
    Guarded([this] {
        save_->setEnabled(window_.IsSaveEnabled());
        retry_->setEnabled(window_.IsRetryEnabled());
    });
}

void TRetryDialog::Retry() {
    Guarded([this] {
        // Asks the window itself, since the action's enabled flag is only as fresh as the last
        // UpdateActions.
        if (!window_.IsRetryEnabled()) return;
        {
            // The inner block ends the wait cursor before the dialog closes or redraws.
            const OverrideWaitCursor busy;
            window_.Retry();
        }
        if (window_.IsClosed()) {
            accept();
            return;
        }
        gridWidget_->Redraw();
        UpdateActions();
    });
}

void TRetryDialog::closeEvent(QCloseEvent* event) {
    // A window that is already closed, as after a successful retry, is not closed again. Otherwise
    // its Close decides: if it stays open, the event is ignored and the dialog stays up.
    bool closed = window_.IsClosed();
    if (!closed) Guarded([&] {
        window_.Close();
        closed = window_.IsClosed();
    });
    if (closed)
        event->accept();
    else
        event->ignore();
}

std::unique_ptr<MessageEditor> TQtRetryWindowRunner::CreateEditor() { return std::make_unique<TTextControl>(); }

void TQtRetryWindowRunner::RunModal(RetryWindow& window) {
    auto* grid = dynamic_cast<TqsExpressMessageGrid*>(RetryWindowGrid().get());
    if (!grid) throw Exception("The retry window has no message grid");
    // The viewer's wait cursor is for getting here, not for the user's editing.
    const WaitCursorLifted lifted;
    // A local object, so the editor is handed back before RunModal returns to the window's owner.
    TRetryDialog dialog(window, *grid, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace vessaro
