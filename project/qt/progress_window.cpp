// The build progress window and the view maker that chooses it.

#include "project/qt/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/host/break_check.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "project/qt/gradient_bar.h"
#include "project/qt/task_images.h"
#include "project/task_for_output_interfaces.h"
#include "project/tasks/console_progress_view.h"

namespace vessaro {

namespace {

// Posted by ShowTasks: the window has shown, the list may run.
const QEvent::Type kShownEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Posted by RunEnded: the window now waits for the user.
const QEvent::Type kWaitingEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

// Shows a running task list and turns the user's wish to stop into the global BreakRequested flag.
// ShowTasks fills the rows and enters the Running phase, the setters update rows, bar and status,
// and RunEnded either closes the window or waits for the user. The phase decides what the button
// and the close box mean. Both waits use a local event loop that is ended by an event or signal
// arriving inside it.
TBuildProgressWindow::TBuildProgressWindow(QWidget* parent)
    : QDialog(parent), tasks_(new QTreeWidget), status_(new QLabel), bar_(new TGradientBar),
      button_(new QPushButton(QStringLiteral("Abort"))) {
    setWindowTitle(QStringLiteral("Building"));
    setWindowModality(Qt::ApplicationModal);
    tasks_->setColumnCount(1);
    tasks_->setHeaderLabels({QStringLiteral("Task")});
    tasks_->setRootIsDecorated(false);
    tasks_->setSelectionMode(QAbstractItemView::SingleSelection);
    tasks_->setFocusPolicy(Qt::NoFocus);

    // The status bar: the text panel, then the bar three pixels to its right
    // however the window is sized.
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setFixedWidth(220);
    auto* statusBar = new QHBoxLayout;
    statusBar->setSpacing(3);
    statusBar->addWidget(status_);
    statusBar->addWidget(bar_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tasks_, 1);
    layout->addLayout(buttons);
    layout->addLayout(statusBar);
    resize(480, 360);
    connect(button_, &QPushButton::clicked, this, [this] { Guarded([this] { ButtonClicked(); }); });
}

TBuildProgressWindow::~TBuildProgressWindow() { BreakRequested = false; }

void TBuildProgressWindow::ShowTasks(IQ4RBuildProcess_TasksForOutput& tasks) {
    tasks_->clear();
    // One entry per row, in row order: SetRowIcon keeps the two in step and RunEnded counts the
    // failures from here.
    faces_.assign(static_cast<size_t>(tasks.GetCount()), TTaskRowIcon::Pending);
    const QIcon pending = TaskRowImage(TTaskRowIcon::Pending);
    for (int i = 0; i < tasks.GetCount(); ++i) {
        auto* item = new QTreeWidgetItem(tasks_, {Q(tasks.GetItem(i)->GetDisplayName())});
        item->setIcon(0, pending);
    }
    // Set before the window shows, so a click or close during the loop below already counts as an
    // abort.
    phase_ = Phase::Running;
    show();
    QEventLoop loop;
    shown_ = &loop;
    // Posted, not sent: delivery waits for the event loop, so quit() reaches a loop that is
    // already running. A direct send would call quit() too early and exec() would not return.
    QCoreApplication::postEvent(this, new QEvent(kShownEvent));
    loop.exec();
    // The loop is a local variable; event() must not find a pointer to it after this call.
    shown_ = nullptr;
}

// A negative index, or one past the last row, clears the selection.
void TBuildProgressWindow::SelectRow(int index) {
    QTreeWidgetItem* item = index >= 0 ? tasks_->topLevelItem(index) : nullptr;
    if (!item) {
        tasks_->clearSelection();
        return;
    }
    tasks_->setCurrentItem(item);
    tasks_->scrollToItem(item);
}

// An index outside the list changes neither the picture nor the recorded face.
void TBuildProgressWindow::SetRowIcon(int index, TTaskRowIcon icon) {
    if (QTreeWidgetItem* item = tasks_->topLevelItem(index)) item->setIcon(0, TaskRowImage(icon));
    if (index >= 0 && static_cast<size_t>(index) < faces_.size()) faces_[static_cast<size_t>(index)] = icon;
}

void TBuildProgressWindow::SetProgressPosition(int position) { bar_->SetPosition(position); }

int TBuildProgressWindow::GetProgressPosition() { return bar_->Position(); }

void TBuildProgressWindow::SetProgressMax(int maximum) { bar_->SetMaximum(maximum); }

int TBuildProgressWindow::GetProgressMax() { return bar_->Maximum(); }

void TBuildProgressWindow::SetStatusText(const std::string& text) { status_->setText(Q(text)); }

std::string TBuildProgressWindow::GetStatusText() { return status_->text().toStdString(); }

// The argument is ignored: only the user's own abort closes the window at once, and a run stopped
// for another reason still waits to be read.
void TBuildProgressWindow::RunEnded(bool) {
    if (userAborted_) {
        // Leaving Running first keeps a close during done() from being taken for another abort.
        phase_ = Phase::Idle;
        done(kAbortResult);
        return;
    }
    phase_ = Phase::Waiting;
    button_->setText(QStringLiteral("Close"));
    const auto failed = std::count(faces_.begin(), faces_.end(), TTaskRowIcon::Failure);
    if (failed > 0)
        status_->setText(QStringLiteral("%1 of %2 tasks failed").arg(failed).arg(static_cast<qsizetype>(faces_.size())));
    // A hidden window can't be closed by the user, so finished might not come and the loop below
    // would wait forever.
    if (!isVisible()) return;
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    // Posted so that the callback runs inside the loop. It may click "Close" itself; were it
    // called before exec(), finished would be emitted with no loop running to quit.
    QCoreApplication::postEvent(this, new QEvent(kWaitingEvent));
    loop.exec();
}

bool TBuildProgressWindow::event(QEvent* event) {
    if (event->type() == kShownEvent) {
        if (shown_) shown_->quit();
        return true;
    }
    if (event->type() == kWaitingEvent) {
        // The callback is optional, and it is skipped if the window is no longer waiting.
        if (whenWaiting_ && phase_ == Phase::Waiting) Guarded(whenWaiting_);
        return true;
    }
    return QDialog::event(event);
}

void TBuildProgressWindow::closeEvent(QCloseEvent* event) {
    // While the list runs the close box is the Abort button.
    if (phase_ == Phase::Running) {
        // The window stays open after the request; it goes away when the executor reports back
        // through RunEnded.
        event->ignore();
        Guarded([this] { Abort(); });
        return;
    }
    event->accept();
    // done() emits finished, which ends the wait in RunEnded. reject() would not do here, as it is
    // overridden to call close(), which leads back to this handler.
    done(QDialog::Rejected);
}

void TBuildProgressWindow::ButtonClicked() {
    if (phase_ == Phase::Running)
        Abort();
    else
        done(QDialog::Accepted);
}

// Only requests the stop. The first call counts; repeated clicks return early, so the flag isn't
// raised again once it has been taken.
void TBuildProgressWindow::Abort() {
    if (userAborted_) return;
    userAborted_ = true;
    BreakRequested = true;
    button_->setText(QStringLiteral("Aborting..."));
    setResult(kAbortResult);
}

// Without a registry the console view is used as well. The window's parent may be null when no
// window of the application is active.
std::unique_ptr<IBuildProgressView> MakeBuildProgressView() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    if (!registry || !registry->GetInteractive()) return MakeConsoleProgressView();
    return std::make_unique<TBuildProgressWindow>(QApplication::activeWindow());
}

}  // namespace vessaro
