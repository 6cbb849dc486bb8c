#pragma once
// The program-wide log of nested tasks. All code logs through Logger(); it is
// the null logger, which records nothing, until the log viewer installs the
// standard logger.
//
// Protocol: Logger().BeginTask(name); the work; Logger().TaskSucceeded() when
// it completed; Logger().EndTask() in every case (a task that was not marked
// succeeded ends as Failed).

#include <cstdint>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

enum class LogEntryKind : std::uint8_t { Task = 0, Hint = 1, UserWarning = 2, DevWarning = 3, Bug = 4 };
enum class TaskStatus : std::uint8_t { Open = 0, Failed = 1, Ok = 2, SubFailed = 3 };

// Only LogDetail (level above 2) and LogDebug (above 3) depend on the level.
using LogLevel = std::uint8_t;
inline constexpr LogLevel kLogLevelOff = 0;
inline constexpr LogLevel kLogLevelHigh = 2;
inline constexpr LogLevel kLogLevelDetailed = 3;
inline constexpr LogLevel kLogLevelDebug = 4;

// Where the logger shows a status value and text (the main window's status bar).
class IqsStatusBarAdapter {
public:
    virtual ~IqsStatusBarAdapter() = default;
    virtual void SetValue(int value) = 0;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int GetValue() = 0;
};

class TqsLogEntry_Task;

// The logger interface; as it is, the null logger.
class TqsLogger : public TObject {
public:
    // Not owned; nullptr removes it.
    void SetStatusBarAdapter(IqsStatusBarAdapter* adapter) { statusBar_ = adapter; }

    virtual void SetStatusValue(int value);
    virtual std::string GetStatusText();
    virtual void SetStatusText(const std::string& text);
    virtual int GetStatusValue();
    virtual void SetLevel(LogLevel level);
    virtual LogLevel GetLevel() const;
    virtual int Reserved6();
    virtual void Clear();
    virtual void BeginTaskEx(const std::string& name, int unused1, LogLevel level, int unused2);
    virtual void BeginTask(const std::string& name, int unused = 0);
    virtual void Reserved10();
    // Called in place of TaskSucceeded with the reason a task could not be
    // done; nothing records the reason, the task ends as Failed.
    virtual void Reserved11(const std::string& reason);
    virtual void TaskSucceeded();
    // The task that is current afterwards, nullptr for a logger without tasks.
    virtual TqsLogEntry_Task* EndTask();
    virtual void Log(const std::string& text, LogEntryKind kind);
    virtual void AddEntry(const std::string& text, LogEntryKind kind, LogLevel level);
    virtual void LogDetail(const std::string& text);
    virtual void LogDebug(const std::string& text);
    virtual void LogHint(const std::string& text);
    virtual void LogUserWarning(const std::string& text);
    virtual void LogDevWarning(const std::string& text);
    virtual void LogBug(const std::string& text, const std::string& context);

private:
    IqsStatusBarAdapter* statusBar_ = nullptr;
};

// A logger with a level that records hints, warnings and bugs through Log.
class TqsBaseLogger : public TqsLogger {
public:
    void SetLevel(LogLevel level) override { level_ = level; }
    LogLevel GetLevel() const override { return level_; }
    void LogHint(const std::string& text) override;
    void LogUserWarning(const std::string& text) override;
    void LogDevWarning(const std::string& text) override;
    // Records text + "  (" + context + ")", or the text alone without context.
    void LogBug(const std::string& text, const std::string& context) override;

private:
    LogLevel level_ = kLogLevelOff;
};

// The logger all code logs through.
TqsLogger& Logger();
// Installs a logger (not owned); nullptr puts the null logger back.
void SetLogger(TqsLogger* logger);
TqsLogger& NullLogger();
// False while the null logger is installed: expensive log texts need not be built.
inline bool IsLogging() { return &Logger() != &NullLogger(); }

// Installs a logger for its lifetime and puts the previous one back.
class LoggerScope {
public:
    explicit LoggerScope(TqsLogger& logger) : previous_(&Logger()) { SetLogger(&logger); }
    ~LoggerScope() { SetLogger(previous_); }
    LoggerScope(const LoggerScope&) = delete;
    LoggerScope& operator=(const LoggerScope&) = delete;

private:
    TqsLogger* previous_;
};

// Installs a logger for the calling thread only, for its lifetime: the
// thread's logs (and a LoggerScope or SetLogger on it) go there, the other
// threads' to the program's logger.
class ThreadLoggerScope {
public:
    explicit ThreadLoggerScope(TqsLogger& logger);
    ~ThreadLoggerScope();
    ThreadLoggerScope(const ThreadLoggerScope&) = delete;
    ThreadLoggerScope& operator=(const ThreadLoggerScope&) = delete;

private:
    TqsLogger* previous_;
};

}  // namespace vessaro
