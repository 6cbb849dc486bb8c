// The browser's status bar during an opening.

#include "browser/qt/status_reporter.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QStatusBar>

namespace vessaro {

TBrowserStatusReporter::TBrowserStatusReporter(QStatusBar* bar, QProgressBar* progress)
    : bar_(bar), progress_(progress) {}

void TBrowserStatusReporter::SetStatusText(const std::string& text) {
    text_ = text;
    if (bar_) {
        if (text.empty())
            bar_->clearMessage();
        else
            bar_->showMessage(QString::fromStdString(text));
    }
    if (progress_) {
        progress_->setRange(0, 0);
        progress_->setVisible(!text.empty());
    }
    // The reading blocks the loop: the text is painted before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vessaro
