/*
 * Provides the base logger, whose entry methods mostly do nothing, and the lookup of the logger in
 * use. In TqsBaseLogger, hints, warnings and bugs go through Log to AddEntry, so a subclass can
 * collect them by overriding AddEntry alone. Logger() gives the thread's own logger if a
 * ThreadLoggerScope has set one, otherwise the shared one, which starts as the null logger.
 */
#include "foundation/logging/logger.h"

namespace vessaro {

void TqsLogger::SetStatusValue(int value) {
    if (statusBar_) statusBar_->SetValue(value);
}

std::string TqsLogger::GetStatusText() { return statusBar_ ? statusBar_->GetText() : std::string(); }

void TqsLogger::SetStatusText(const std::string& text) {
    if (statusBar_) statusBar_->SetText(text);
}

int TqsLogger::GetStatusValue() { return statusBar_ ? statusBar_->GetValue() : 0; }

void TqsLogger::SetLevel(LogLevel) {}
LogLevel TqsLogger::GetLevel() const { return kLogLevelOff; }
int TqsLogger::Reserved6() { return 0; }
void TqsLogger::Clear() {}
void TqsLogger::BeginTaskEx(const std::string&, int, LogLevel, int) {}
// Forwards to the virtual BeginTaskEx, so overriding that one method catches both ways of starting
// a task.
void TqsLogger::BeginTask(const std::string& name, int unused) { BeginTaskEx(name, unused, 0, 0); }
void TqsLogger::Reserved10() {}
void TqsLogger::Reserved11(const std::string&) {}
void TqsLogger::TaskSucceeded() {}
TqsLogEntry_Task* TqsLogger::EndTask() { return nullptr; }
void TqsLogger::Log(const std::string& text, LogEntryKind kind) { AddEntry(text, kind, 0); }
void TqsLogger::AddEntry(const std::string&, LogEntryKind, LogLevel) {}

void TqsLogger::LogDetail(const std::string& text) {
    // The comparison is strict: a level equal to kLogLevelHigh still drops details.
    if (GetLevel() > kLogLevelHigh) AddEntry(text, LogEntryKind::Hint, kLogLevelDetailed);
}

void TqsLogger::LogDebug(const std::string& text) {
    if (GetLevel() > kLogLevelDetailed) AddEntry(text, LogEntryKind::Hint, kLogLevelDebug);
}

void TqsLogger::LogHint(const std::string&) {}
void TqsLogger::LogUserWarning(const std::string&) {}
void TqsLogger::LogDevWarning(const std::string&) {}
void TqsLogger::LogBug(const std::string&, const std::string&) {}

void TqsBaseLogger::LogHint(const std::string& text) { Log(text, LogEntryKind::Hint); }
void TqsBaseLogger::LogUserWarning(const std::string& text) { Log(text, LogEntryKind::UserWarning); }
void TqsBaseLogger::LogDevWarning(const std::string& text) { Log(text, LogEntryKind::DevWarning); }

void TqsBaseLogger::LogBug(const std::string& text, const std::string& context) {
    // Text "Bad index" with context "Parser" gives "Bad index  (Parser)"; an empty context adds no
    // brackets.
    Log(context.empty() ? text : text + "  (" + context + ")", LogEntryKind::Bug);
}

namespace {

// Set on a thread whose logs are kept apart (a work thread of a parallel
// step); every other thread logs to the program's logger.
thread_local TqsLogger* threadLogger = nullptr;

// Returns the pointer by reference so that SetLogger can assign through it. On a thread with its
// own logger, SetLogger therefore changes only that thread's pointer, and the end of the scope
// undoes it.
TqsLogger*& CurrentLogger() {
    if (threadLogger) return threadLogger;
    static TqsLogger* current = &NullLogger();
    return current;
}

}  // namespace

TqsLogger& NullLogger() {
    static TqsLogger instance;
    return instance;
}

TqsLogger& Logger() { return *CurrentLogger(); }

void SetLogger(TqsLogger* logger) { CurrentLogger() = logger ? logger : &NullLogger(); }

// Saves the earlier pointer before replacing it, so scopes can nest; they must end in reverse
// order on the thread that made them.
ThreadLoggerScope::ThreadLoggerScope(TqsLogger& logger) : previous_(threadLogger) { threadLogger = &logger; }

ThreadLoggerScope::~ThreadLoggerScope() { threadLogger = previous_; }

}  // namespace vessaro
