/*
 * Counts user warnings and bugs on their way to the next logger, whichever of the four methods
 * they arrive by.
 */
#include "foundation/logging/warning_count.h"

namespace vessaro {

namespace {

bool IsWarningKind(LogEntryKind kind) { return kind == LogEntryKind::UserWarning || kind == LogEntryKind::Bug; }

}  // namespace

void WarningCountingLogger::Log(const std::string& text, LogEntryKind kind) {
    if (IsWarningKind(kind)) ++count_;
    next_.Log(text, kind);
}

void WarningCountingLogger::AddEntry(const std::string& text, LogEntryKind kind, LogLevel level) {
    if (IsWarningKind(kind)) ++count_;
    next_.AddEntry(text, kind, level);
}

void WarningCountingLogger::LogUserWarning(const std::string& text) {
    // Calls that next_ then makes on itself reach its own methods and not this object's, so one
    // warning counts once.
    ++count_;
    next_.LogUserWarning(text);
}

void WarningCountingLogger::LogBug(const std::string& text, const std::string& context) {
    ++count_;
    next_.LogBug(text, context);
}

}  // namespace vessaro
