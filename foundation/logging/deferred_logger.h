#pragma once
// A logger that keeps every call made to it and makes them again later on
// another logger, in the same order: a piece of a parallel step logs here
// on its thread, and the caller replays it when it hands the piece over.

#include <functional>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"

namespace vessaro {

class DeferredLogger final : public TqsLogger {
public:
    // level and statusText answer GetLevel and GetStatusText, as the logger
    // replayed into would (code builds detail texts by the level).
    explicit DeferredLogger(LogLevel level = kLogLevelOff, std::string statusText = {})
        : level_(level), statusText_(std::move(statusText)) {}

    // Makes every kept call on target, in order, and forgets them.
    void ReplayInto(TqsLogger& target);
    bool Empty() const { return calls_.empty(); }
    // True when a message was kept: a hint, a warning or a bug, not only
    // tasks, details, debug lines and status.
    bool HasMessages() const { return messages_; }

    void SetStatusValue(int value) override;
    std::string GetStatusText() override { return statusText_; }
    void SetStatusText(const std::string& text) override;
    int GetStatusValue() override { return 0; }
    void SetLevel(LogLevel) override {}
    LogLevel GetLevel() const override { return level_; }
    void Clear() override;
    void BeginTaskEx(const std::string& name, int unused1, LogLevel level, int unused2) override;
    void BeginTask(const std::string& name, int unused = 0) override;
    void Reserved10() override;
    void Reserved11(const std::string& reason) override;
    void TaskSucceeded() override;
    // Returns nullptr: the task entry is made when the calls are replayed.
    TqsLogEntry_Task* EndTask() override;
    void Log(const std::string& text, LogEntryKind kind) override;
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel level) override;
    void LogDetail(const std::string& text) override;
    void LogDebug(const std::string& text) override;
    void LogHint(const std::string& text) override;
    void LogUserWarning(const std::string& text) override;
    void LogDevWarning(const std::string& text) override;
    void LogBug(const std::string& text, const std::string& context) override;

private:
    LogLevel level_;
    std::string statusText_;
    std::vector<std::function<void(TqsLogger&)>> calls_;
    bool messages_ = false;
};

}  // namespace vessaro
