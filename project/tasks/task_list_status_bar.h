#pragma once
// The status reporter a build's tasks talk to while the task-list executor
// runs: the progress bar and status text of the executor's view.

#include "framework/components/status_reporter.h"

namespace vessaro {

class IBuildProgressView;

class TqsTopGridTaskList_StatusBar final : public TInterfacedObject, public IQ4XStatusReporter {
public:
    // The view must outlive the reporter or be detached first.
    explicit TqsTopGridTaskList_StatusBar(IBuildProgressView& view) : view_(&view) {}
    // Sets the position, then lets pending events run.
    void SetPosition(int position) override;
    int GetPosition() override;
    void SetMax(int maximum) override;
    int GetMax() override;
    // Shows the text, then lets pending events run.
    void SetStatusText(const std::string& text) override;
    std::string GetStatusText() override;
    bool WantsShortTexts() override { return false; }
    void StepPosition() override { SetPosition(GetPosition() + 1); }
    // From now on the reporter shows nothing (the view is gone).
    void Detach() { view_ = nullptr; }

private:
    IBuildProgressView* view_;
};

}  // namespace vessaro
