#pragma once
// Status reporters: the sink through which long operations report progress
// and status texts. TL1StatusReporter does nothing; the progress-bar reporter
// drives a progress bar and one panel of a status bar.

#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IqsStatusReporter : public TObject {
public:
    virtual void SetProgress(int value) = 0;
    virtual void Step() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual int GetProgress() = 0;
    virtual void SetTaskText(const std::string& text) = 0;
    virtual std::string GetTaskText() = 0;
    virtual std::string GetStatusText() = 0;
    virtual void BeginProgress(int maximum) = 0;
    virtual void EndProgress() = 0;
};

class TL1StatusReporter : public IqsStatusReporter {
public:
    void SetProgress(int) override {}
    void Step() override {}
    void SetStatusText(const std::string&) override {}
    int GetProgress() override { return 0; }
    void SetTaskText(const std::string&) override {}
    std::string GetTaskText() override { return {}; }
    std::string GetStatusText() override { return {}; }
    void BeginProgress(int) override {}
    void EndProgress() override {}
};

// What the progress-bar reporter needs of a progress-bar control.
class ProgressBarControl {
public:
    virtual ~ProgressBarControl() = default;
    virtual void SetPosition(int position) = 0;
    virtual int GetPosition() const = 0;
    virtual void SetMaximum(int maximum) = 0;
};

// What it needs of a status-bar control: a single-panel text, or panels.
class StatusPanelsControl {
public:
    virtual ~StatusPanelsControl() = default;
    virtual bool ShowsSinglePanel() const = 0;
    virtual void SetSimpleText(const std::string& text) = 0;
    virtual std::string GetSimpleText() const = 0;
    virtual void SetPanelText(int index, const std::string& text) = 0;
    virtual std::string GetPanelText(int index) const = 0;
};

class TL1ProgressBarStatusReporter : public TL1StatusReporter {
public:
    void SetProgress(int value) override;
    int GetProgress() override;
    virtual void SetMaximum(int value);
    void SetStatusText(const std::string& text) override;
    std::string GetStatusText() override;
    void SetTaskText(const std::string& text) override;
    std::string GetTaskText() override { return taskText_; }
    void BeginProgress(int maximum) override;
    void EndProgress() override;

    // The controls are not owned; either may be null.
    void SetProgressBar(ProgressBarControl* bar) { progressBar_ = bar; }
    void SetStatusBar(StatusPanelsControl* bar) { statusBar_ = bar; }
    void SetPanelIndex(int index) { panelIndex_ = index; }

private:
    int panelIndex_ = 0;
    ProgressBarControl* progressBar_ = nullptr;
    StatusPanelsControl* statusBar_ = nullptr;
    std::string savedStatusText_;
    std::string taskText_;
};

TL1ProgressBarStatusReporter& ProgressBarStatusReporter();

}  // namespace vessaro
