#pragma once
// The main window's status bar: three panels (the first, elastic, shows the
// status text and the hints; the second is centred) and a progress bar that
// shows while long work counts its steps. It is the control the program's
// progress-bar status reporter drives.

#include <QStatusBar>

#include "foundation/host/status_reporter.h"

class QLabel;
class QProgressBar;

namespace vessaro {

class TMainStatusBar final : public QStatusBar, public ProgressBarControl, public StatusPanelsControl {
public:
    explicit TMainStatusBar(QWidget* parent = nullptr);

    void SetPosition(int position) override;
    int GetPosition() const override;
    // A maximum above 0 shows the bar; the position 0 (the end) hides it.
    void SetMaximum(int maximum) override;

    bool ShowsSinglePanel() const override { return false; }
    void SetSimpleText(const std::string& text) override { SetPanelText(0, text); }
    std::string GetSimpleText() const override { return GetPanelText(0); }
    // Indexes 0 to 2; others are ignored.
    void SetPanelText(int index, const std::string& text) override;
    std::string GetPanelText(int index) const override;

    QProgressBar* ProgressBar() const { return progress_; }
    QLabel* Panel(int index) const { return panels_[index]; }

private:
    QLabel* panels_[3];
    QProgressBar* progress_;
};

}  // namespace vessaro
