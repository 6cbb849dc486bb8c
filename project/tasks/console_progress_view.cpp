// The command line's build progress view and its Ctrl+C handling.

#include "project/tasks/console_progress_view.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "foundation/host/break_check.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {

// Shows a running build as one terminal line redrawn in place and turns Ctrl+C into a break
// request. ShowTasks installs the view as user-interface host together with a SIGINT handler; the
// handler only counts, and ProcessMessages later passes the count on as BreakRequested. RunEnded
// or the destructor puts the earlier host and handler back.
volatile std::sig_atomic_t interrupts = 0;
struct sigaction previousAction;

// Only async-signal-safe work here: count, and end the program at the second.
extern "C" void OnInterrupt(int) {
    // The first Ctrl+C leaves the count at 1, so the second one comes in here. SIGINT is blocked
    // while its own handler runs, so the raised signal ends the program as the handler returns.
    if (interrupts >= 1) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        return;
    }
    interrupts = interrupts + 1;
}

}  // namespace

TConsoleBuildProgressView::TConsoleBuildProgressView(std::ostream& out, bool terminal, int width)
    : out_(out), terminal_(terminal), width_(width), previous_(&UIHost()) {}

TConsoleBuildProgressView::~TConsoleBuildProgressView() {
    Uninstall();
    BreakRequested = false;
}

void TConsoleBuildProgressView::ShowTasks(IQ4RBuildProcess_TasksForOutput& tasks) {
    tasks_ = IntfPtr<IQ4RBuildProcess_TasksForOutput>(&tasks);
    // A further call during a run only swaps the list. Installing twice would save this view as
    // its own previous host, and a dialog would then call itself without end.
    if (installed_) return;
    previous_ = &UIHost();
    SetUIHost(this);
    // Set to zero before the handler is in place, so a Ctrl+C counted in an earlier run does not
    // abort this one.
    interrupts = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousAction);
    installed_ = true;
}

void TConsoleBuildProgressView::Uninstall() {
    if (!installed_) return;
    // Makes a second call do nothing, as when the destructor follows RunEnded.
    installed_ = false;
    sigaction(SIGINT, &previousAction, nullptr);
    SetUIHost(previous_ == &HeadlessHost() ? nullptr : previous_);
}

void TConsoleBuildProgressView::SelectRow(int index) {
    row_ = index;
    Redraw();
}

void TConsoleBuildProgressView::SetStatusText(const std::string& text) {
    statusText_ = text;
    Redraw();
}

void TConsoleBuildProgressView::RunEnded(bool) {
    ClearLine();
    Uninstall();
    tasks_ = nullptr;
}

DialogResult TConsoleBuildProgressView::MessageBox(DialogKind kind, const std::string& text,
                                                      DialogButtons buttons) {
    // Clearing also empties drawn_, so the Redraw after the dialog writes the line again even when
    // its text has not changed.
    ClearLine();
    const DialogResult result = previous_->MessageBox(kind, text, buttons);
    Redraw();
    return result;
}

void TConsoleBuildProgressView::ProcessMessages() {
    previous_->ProcessMessages();
    // The count stays at 1 after the first Ctrl+C; breakPassed_ keeps later calls from requesting
    // the break again.
    if (interrupts > 0 && !breakPassed_) {
        breakPassed_ = true;
        BreakRequested = true;
        statusText_ = "Aborting...";
    }
    Redraw();
}

std::string TConsoleBuildProgressView::Line() {
    if (!tasks_ || row_ < 0 || row_ >= tasks_->GetCount()) return {};
    IQ4RBuildProcess_TaskForOutput& task = *tasks_->GetItem(row_);
    // Rows count from 0 but are shown from 1: row 2 of 10 tasks at 40 percent starts with "[3/10]"
    // and ends with "40%".
    std::string line = "[" + std::to_string(row_ + 1) + "/" + std::to_string(tasks_->GetCount()) + "] " +
                       task.GetDisplayName() + " " + std::to_string(task.GetPercentDone()) + "%";
    if (!statusText_.empty()) line += "  " + statusText_;
    // The last column stays free, so the terminal never wraps the line.
    if (width_ > 1 && static_cast<int>(line.size()) >= width_) line.resize(static_cast<size_t>(width_ - 1));
    return line;
}

void TConsoleBuildProgressView::Redraw() {
    if (!terminal_) return;
    const std::string line = Line();
    if (line == drawn_) return;
    // Returns to the first column and erases to the end of the line, so a shorter line leaves no
    // remains of a longer one.
    out_ << "\r\033[K" << line << std::flush;
    drawn_ = line;
}

void TConsoleBuildProgressView::ClearLine() {
    if (!terminal_ || drawn_.empty()) return;
    out_ << "\r\033[K" << std::flush;
    drawn_.clear();
}

std::unique_ptr<IBuildProgressView> MakeConsoleProgressView() {
    const bool terminal = isatty(STDERR_FILENO) == 1;
    int width = 0;
    winsize size{};
    if (terminal && ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0) width = size.ws_col;
    return std::make_unique<TConsoleBuildProgressView>(std::cerr, terminal, width);
}

}  // namespace vessaro
