/*
 * Forwards progress and status texts to a progress bar and a status bar, each skipped while its
 * pointer is null. BeginProgress and EndProgress bracket a long operation: the first saves the
 * shown text and shows the task text, the second restores it and resets the position.
 */
#include "foundation/host/status_reporter.h"

#include "foundation/host/ui_host.h"

namespace vessaro {

void TL1ProgressBarStatusReporter::SetProgress(int value) {
    if (progressBar_) progressBar_->SetPosition(value);
}

int TL1ProgressBarStatusReporter::GetProgress() { return progressBar_ ? progressBar_->GetPosition() : 0; }

void TL1ProgressBarStatusReporter::SetMaximum(int value) {
    // The maximum is the last position, not the count: 10 steps give 9, covering positions 0 to 9.
    if (progressBar_) progressBar_->SetMaximum(value - 1);
}

void TL1ProgressBarStatusReporter::SetStatusText(const std::string& text) {
    if (!statusBar_) return;
    if (statusBar_->ShowsSinglePanel())
        statusBar_->SetSimpleText(text);
    else
        statusBar_->SetPanelText(panelIndex_, text);
    // Let the text show during long work.
    UIHost().ProcessMessages();
}

std::string TL1ProgressBarStatusReporter::GetStatusText() {
    if (!statusBar_) return {};
    return statusBar_->ShowsSinglePanel() ? statusBar_->GetSimpleText() : statusBar_->GetPanelText(panelIndex_);
}

void TL1ProgressBarStatusReporter::SetTaskText(const std::string& text) {
    taskText_ = text;
    SetStatusText(text);
}

void TL1ProgressBarStatusReporter::BeginProgress(int maximum) {
    SetMaximum(maximum);
    // Must be read before the task text replaces it below.
    savedStatusText_ = GetStatusText();
    SetStatusText(taskText_);
}

void TL1ProgressBarStatusReporter::EndProgress() {
    SetStatusText(savedStatusText_);
    SetProgress(0);
}

TL1ProgressBarStatusReporter& ProgressBarStatusReporter() {
    static TL1ProgressBarStatusReporter reporter;
    return reporter;
}

}  // namespace vessaro
