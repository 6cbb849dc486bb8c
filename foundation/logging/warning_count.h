#pragma once
// Counting the warnings a piece of work logs: while a WarningCount lives,
// every user warning and bug entry is counted and passed on, unchanged, to
// the logger that was installed before it.

#include <string>

#include "foundation/logging/logger.h"

namespace vessaro {

// A logger that passes every call on to another and counts the user
// warnings and bug entries on the way.
class WarningCountingLogger final : public TqsLogger {
public:
    explicit WarningCountingLogger(TqsLogger& next) : next_(next) {}

    int Count() const { return count_; }

    void SetStatusValue(int value) override { next_.SetStatusValue(value); }
    std::string GetStatusText() override { return next_.GetStatusText(); }
    void SetStatusText(const std::string& text) override { next_.SetStatusText(text); }
    int GetStatusValue() override { return next_.GetStatusValue(); }
    void SetLevel(LogLevel level) override { next_.SetLevel(level); }
    LogLevel GetLevel() const override { return next_.GetLevel(); }
    int Reserved6() override { return next_.Reserved6(); }
    void Clear() override { next_.Clear(); }
    void BeginTaskEx(const std::string& name, int unused1, LogLevel level, int unused2) override {
        next_.BeginTaskEx(name, unused1, level, unused2);
    }
    void BeginTask(const std::string& name, int unused) override { next_.BeginTask(name, unused); }
    void Reserved10() override { next_.Reserved10(); }
    void Reserved11(const std::string& reason) override { next_.Reserved11(reason); }
    void TaskSucceeded() override { next_.TaskSucceeded(); }
    TqsLogEntry_Task* EndTask() override { return next_.EndTask(); }
    void Log(const std::string& text, LogEntryKind kind) override;
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel level) override;
    void LogDetail(const std::string& text) override { next_.LogDetail(text); }
    void LogDebug(const std::string& text) override { next_.LogDebug(text); }
    void LogHint(const std::string& text) override { next_.LogHint(text); }
    void LogUserWarning(const std::string& text) override;
    void LogDevWarning(const std::string& text) override { next_.LogDevWarning(text); }
    void LogBug(const std::string& text, const std::string& context) override;

private:
    TqsLogger& next_;
    int count_ = 0;
};

// Installs a counting logger over the current one for its lifetime.
class WarningCount {
public:
    WarningCount() : logger_(Logger()), scope_(logger_) {}
    WarningCount(const WarningCount&) = delete;
    WarningCount& operator=(const WarningCount&) = delete;

    // The user warnings and bug entries logged so far.
    int Count() const { return logger_.Count(); }

private:
    WarningCountingLogger logger_;
    LoggerScope scope_;
};

}  // namespace vessaro
