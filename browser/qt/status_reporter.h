#pragma once
// The browser's status bar as the status reporter of an opening: the text
// and a busy progress bar while the database is read.

#include <QPointer>

#include "foundation/host/status_reporter.h"

class QProgressBar;
class QStatusBar;

namespace vessaro {

class TBrowserStatusReporter final : public TL1StatusReporter {
public:
    TBrowserStatusReporter(QStatusBar* bar, QProgressBar* progress);
    // A text shows with the busy bar and is painted at once; an empty text
    // hides both.
    void SetStatusText(const std::string& text) override;
    std::string GetStatusText() override { return text_; }

private:
    QPointer<QStatusBar> bar_;
    QPointer<QProgressBar> progress_;
    std::string text_;
};

}  // namespace vessaro
