#pragma once
// The status reporter of the main window (the one long operations such as
// unit-doc refreshes are given): position and maximum are only kept; the
// status text goes to the window's status bar, and pending window events run
// each time, so the window repaints and answers during long work.

#include "framework/components/status_reporter.h"

namespace vessaro {

class IqsMainWindow;

class TqsQ4RMainStatusBar final : public TInterfacedObject, public virtual IQ4XStatusReporter {
public:
    // The window must outlive the reporter, or be forgotten first.
    explicit TqsQ4RMainStatusBar(IqsMainWindow* window) : window_(window) {}
    void ForgetWindow() { window_ = nullptr; }

    void SetPosition(int position) override { position_ = position; }
    int GetPosition() override { return position_; }
    void SetMax(int maximum) override { max_ = maximum; }
    int GetMax() override { return max_; }
    void SetStatusText(const std::string& text) override;
    // Empty once the window is gone.
    std::string GetStatusText() override;
    bool WantsShortTexts() override { return true; }
    void StepPosition() override { ++position_; }

private:
    IqsMainWindow* window_;
    int position_ = 0;
    int max_ = 0;
};

}  // namespace vessaro
