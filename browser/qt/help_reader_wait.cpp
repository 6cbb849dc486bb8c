// The busy dialog of the help file reader.

#include "browser/qt/help_reader_wait.h"

#include <QApplication>
#include <QDateTime>
#include <QProgressDialog>

namespace vessaro {

TBrowserHelpReaderWait::~TBrowserHelpReaderWait() { delete dialog_.data(); }

bool TBrowserHelpReaderWait::KeepWaiting(const std::string& what) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!waiting_) {
        waiting_ = true;
        startedAt_ = now;
    }
    if (!dialog_ && now - startedAt_ >= showDelay_) {
        dialog_ = new QProgressDialog(owner_);
        dialog_->setObjectName(QStringLiteral("dlgHelpFileReader"));
        dialog_->setWindowTitle(QApplication::applicationName());
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setRange(0, 0);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setCancelButtonText(QStringLiteral("Cancel"));
        dialog_->setLabelText(QString::fromStdString(what));
        // Escape, however it reaches the dialog, stops the reader too.
        QObject::connect(dialog_.data(), &QDialog::rejected, dialog_.data(), &QProgressDialog::cancel);
        dialog_->show();
    }
    // The window is drawn and answers meanwhile; no second jump starts: the
    // user's input waits until the dialog shows, which then keeps it from
    // the window.
    QApplication::processEvents(dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 10);
    return !(dialog_ && dialog_->wasCanceled());
}

void TBrowserHelpReaderWait::Done() {
    waiting_ = false;
    if (dialog_) {
        dialog_->hide();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
}

}  // namespace vessaro
