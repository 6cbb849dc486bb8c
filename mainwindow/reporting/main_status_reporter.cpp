// The main window's status reporter.

#include "mainwindow/reporting/main_status_reporter.h"

#include "foundation/host/ui_host.h"
#include "framework/application/main_window_host.h"

namespace vessaro {

void TqsQ4RMainStatusBar::SetStatusText(const std::string& text) {
    // Without a window this returns before any events run, whereas GetStatusText runs them either
    // way.
    if (!window_) return;
    window_->SetStatusText(text);
    UIHost().ProcessMessages();
}

std::string TqsQ4RMainStatusBar::GetStatusText() {
    // Copied before the events run, so a handler that changes the status or forgets the window
    // cannot alter the answer.
    const std::string text = window_ ? window_->GetStatusText() : std::string();
    UIHost().ProcessMessages();
    return text;
}

}  // namespace vessaro
