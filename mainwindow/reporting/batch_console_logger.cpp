// Warnings and task failures of a batch build on standard error.

#include "mainwindow/reporting/batch_console_logger.h"

#include <ostream>

#include "project/batch/batch_builder.h"

namespace vessaro {

namespace {

// The executor's names for its log tasks and their failures.
constexpr std::string_view kExecutingTask = "Executing task: ";
constexpr std::string_view kFailed = "Failed: ";

}  // namespace

BatchConsoleLogger::BatchConsoleLogger(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}

void BatchConsoleLogger::BeginTaskEx(const std::string& name, int, LogLevel, int) { tasks_.push_back(name); }

TqsLogEntry_Task* BatchConsoleLogger::EndTask() {
    if (!tasks_.empty()) tasks_.pop_back();
    return nullptr;
}

void BatchConsoleLogger::Log(const std::string& text, LogEntryKind kind) {
    if (kind != LogEntryKind::UserWarning && kind != LogEntryKind::Bug) return;
    WriteLine("warning: " + text);
    // The log of a running batch build holds what the console shows.
    if (TQ4RBatchBuilder* batch = BatchBuilder()) batch->LogWarning(text);
    if (kind != LogEntryKind::UserWarning || !text.starts_with(kFailed) || tasks_.empty()) return;
    const std::string& task = tasks_.back();
    if (task.starts_with(kExecutingTask))
        failures_[task.substr(kExecutingTask.size())] = text.substr(kFailed.size());
}

void BatchConsoleLogger::WriteLine(const std::string& line) {
    // Wipes the redrawn progress line; the view draws it again.
    if (terminal_) err_ << "\r\033[K";
    err_ << line << '\n' << std::flush;
}

std::string BatchConsoleLogger::FailureText(const std::string& displayName) const {
    const auto found = failures_.find(displayName);
    return found == failures_.end() ? std::string() : found->second;
}

}  // namespace vessaro
