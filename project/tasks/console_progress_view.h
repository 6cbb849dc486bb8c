#pragma once
// The progress view of a build run from the command line. On a terminal it
// keeps one line redrawn in place, "[k/n] <task> <percent>%  <status text>";
// it never waits for anyone. While it shows a run it is the user-interface
// host (dialogs go to the host before it) and Ctrl+C is its Abort button:
// the first asks the build to break at its next step, a second one ends the
// program.

#include <iosfwd>
#include <string>

#include "foundation/base/object.h"
#include "foundation/host/ui_host.h"
#include "project/tasks/build_progress_view.h"

namespace vessaro {

class TConsoleBuildProgressView final : public IBuildProgressView, public UserInterfaceHost {
public:
    // terminal: whether out is a terminal (nothing is drawn otherwise);
    // width: the terminal's columns, 0 when unknown (lines are not cut).
    TConsoleBuildProgressView(std::ostream& out, bool terminal, int width);
    // Puts back the previous host and Ctrl+C handling, and clears a break
    // request left over.
    ~TConsoleBuildProgressView() override;
    TConsoleBuildProgressView(const TConsoleBuildProgressView&) = delete;
    TConsoleBuildProgressView& operator=(const TConsoleBuildProgressView&) = delete;

    void ShowTasks(IQ4RBuildProcess_TasksForOutput& tasks) override;
    void SelectRow(int index) override;
    void SetRowIcon(int, TTaskRowIcon) override {}
    void SetProgressPosition(int position) override { position_ = position; }
    int GetProgressPosition() override { return position_; }
    void SetProgressMax(int maximum) override { max_ = maximum; }
    int GetProgressMax() override { return max_; }
    void SetStatusText(const std::string& text) override;
    std::string GetStatusText() override { return statusText_; }
    void RunEnded(bool completed) override;

    DialogResult MessageBox(DialogKind kind, const std::string& text, DialogButtons buttons) override;
    void SetBusyCursor(bool busy) override { previous_->SetBusyCursor(busy); }
    void SetClipboardText(const std::string& text) override { previous_->SetClipboardText(text); }
    // Turns a Ctrl+C into a break request and redraws the line.
    void ProcessMessages() override;
    bool RemovePendingMessage(std::uintptr_t window, unsigned message) override {
        return previous_->RemovePendingMessage(window, message);
    }

    // The line as it is drawn now.
    std::string Line();

private:
    void Redraw();
    void ClearLine();
    void Uninstall();

    std::ostream& out_;
    bool terminal_;
    int width_;
    UserInterfaceHost* previous_;
    bool installed_ = false;
    // The Ctrl+C was turned into a break request.
    bool breakPassed_ = false;
    IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks_;
    int row_ = -1;
    int position_ = 0;
    int max_ = 100;
    std::string statusText_;
    std::string drawn_;
};

// A view on standard error, drawn when it is a terminal.
std::unique_ptr<IBuildProgressView> MakeConsoleProgressView();

}  // namespace vessaro
