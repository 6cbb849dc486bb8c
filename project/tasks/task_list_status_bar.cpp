// The executor's status reporter over its view.

#include "project/tasks/task_list_status_bar.h"

#include "foundation/host/ui_host.h"
#include "project/tasks/build_progress_view.h"

namespace vessaro {

// Once Detach has cleared view_, this and the other setters do nothing.
void TqsTopGridTaskList_StatusBar::SetPosition(int position) {
    if (!view_) return;
    view_->SetProgressPosition(position);
    // Comes after the view has the new position. Nothing here uses view_ afterwards, so an event
    // handler that detaches the reporter leaves no stale use behind.
    UIHost().ProcessMessages();
}

// Gives 0 when detached; StepPosition then asks for position 1, which SetPosition drops.
int TqsTopGridTaskList_StatusBar::GetPosition() { return view_ ? view_->GetProgressPosition() : 0; }

void TqsTopGridTaskList_StatusBar::SetMax(int maximum) {
    if (view_) view_->SetProgressMax(maximum);
}

int TqsTopGridTaskList_StatusBar::GetMax() { return view_ ? view_->GetProgressMax() : 0; }

void TqsTopGridTaskList_StatusBar::SetStatusText(const std::string& text) {
    if (!view_) return;
    view_->SetStatusText(text);
    UIHost().ProcessMessages();
}

std::string TqsTopGridTaskList_StatusBar::GetStatusText() { return view_ ? view_->GetStatusText() : std::string(); }

}  // namespace vessaro
