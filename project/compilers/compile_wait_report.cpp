// The status the build shows while a compiler runs.

#include "project/compilers/compile_wait_report.h"

#include <cstdio>

#include "foundation/files/file_names.h"
#include "foundation/host/break_check.h"
#include "framework/components/status_reporter.h"

namespace vessaro {

TCompilerWaitReport::TCompilerWaitReport(IQ4XStatusReporter* reporter, const std::string& program)
    : reporter_(reporter), name_(ExtractFileName(program)), started_(std::chrono::steady_clock::now()) {
    if (!reporter_) return;
    savedMax_ = reporter_->GetMax();
    savedPosition_ = reporter_->GetPosition();
    savedText_ = reporter_->GetStatusText();
    // No end is known: the bar only shows that the compiler runs. Both show
    // before window events run (the reporter lets them run as it draws).
    reporter_->SetMax(0);
    Show(std::chrono::seconds(0));
}

TCompilerWaitReport::~TCompilerWaitReport() {
    if (!reporter_) return;
    try {
        reporter_->SetMax(savedMax_);
        reporter_->SetPosition(savedPosition_);
        reporter_->SetStatusText(savedText_);
    } catch (...) {
        // Only the view's state is at stake.
    }
}

void TCompilerWaitReport::Waiting() {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
    if (elapsed.count() != shownSeconds_) Show(elapsed);
    ProcessMessagesAndCheckBreak();
}

void TCompilerWaitReport::Show(std::chrono::seconds elapsed) {
    shownSeconds_ = elapsed.count();
    if (reporter_) reporter_->SetStatusText(Text(name_, elapsed));
}

std::string TCompilerWaitReport::Text(const std::string& name, std::chrono::seconds elapsed) {
    const long long seconds = elapsed.count();
    char clock[32];
    std::snprintf(clock, sizeof clock, "%lld:%02lld", seconds / 60, seconds % 60);
    return "Running " + name + "... " + clock;
}

}  // namespace vessaro
