// Logging kept for later: each call becomes the same call on the logger
// replayed into.

#include "foundation/logging/deferred_logger.h"

#include <utility>

namespace vessaro {

// The list is swapped out before the first call runs, so anything logged here during the replay is
// kept for the next one and does not disturb the loop. messages_ is not reset by this.
void DeferredLogger::ReplayInto(TqsLogger& target) {
    std::vector<std::function<void(TqsLogger&)>> calls;
    calls.swap(calls_);
    for (const auto& call : calls) call(target);
}

void DeferredLogger::SetStatusValue(int value) {
    // Captured by value, here and in the calls below, because the arguments may be gone by the
    // time of the replay.
    calls_.push_back([value](TqsLogger& l) { l.SetStatusValue(value); });
}

void DeferredLogger::SetStatusText(const std::string& text) {
    // Updated at once so that GetStatusText answers with the new text before any replay.
    statusText_ = text;
    calls_.push_back([text](TqsLogger& l) { l.SetStatusText(text); });
}

void DeferredLogger::Clear() {
    // A kept Clear counts for HasMessages too, even when no message was logged.
    messages_ = true;
    calls_.push_back([](TqsLogger& l) { l.Clear(); });
}

void DeferredLogger::BeginTaskEx(const std::string& name, int unused1, LogLevel level, int unused2) {
    // Copying by [=] copies the string that name refers to, not the reference.
    calls_.push_back([=](TqsLogger& l) { l.BeginTaskEx(name, unused1, level, unused2); });
}

void DeferredLogger::BeginTask(const std::string& name, int unused) {
    calls_.push_back([=](TqsLogger& l) { l.BeginTask(name, unused); });
}

void DeferredLogger::Reserved10() {
    calls_.push_back([](TqsLogger& l) { l.Reserved10(); });
}

void DeferredLogger::Reserved11(const std::string& reason) {
    messages_ = true;  // a task that failed, with its reason
    calls_.push_back([reason](TqsLogger& l) { l.Reserved11(reason); });
}

void DeferredLogger::TaskSucceeded() {
    calls_.push_back([](TqsLogger& l) { l.TaskSucceeded(); });
}

// Callers must accept a null result; the entry that the target returns during the replay is
// dropped.
TqsLogEntry_Task* DeferredLogger::EndTask() {
    calls_.push_back([](TqsLogger& l) { l.EndTask(); });
    return nullptr;
}

void DeferredLogger::Log(const std::string& text, LogEntryKind kind) {
    // Once set the flag stays set: a Hint followed by a Task entry still leaves it true.
    messages_ = messages_ || kind != LogEntryKind::Task;
    calls_.push_back([=](TqsLogger& l) { l.Log(text, kind); });
}

void DeferredLogger::AddEntry(const std::string& text, LogEntryKind kind, LogLevel level) {
    messages_ = messages_ || kind != LogEntryKind::Task;
    calls_.push_back([=](TqsLogger& l) { l.AddEntry(text, kind, level); });
}

void DeferredLogger::LogDetail(const std::string& text) {
    // Kept whatever level_ is, and without setting messages_; whether the detail is written is
    // left to the target.
    calls_.push_back([text](TqsLogger& l) { l.LogDetail(text); });
}

void DeferredLogger::LogDebug(const std::string& text) {
    calls_.push_back([text](TqsLogger& l) { l.LogDebug(text); });
}

void DeferredLogger::LogHint(const std::string& text) {
    messages_ = true;
    calls_.push_back([text](TqsLogger& l) { l.LogHint(text); });
}

void DeferredLogger::LogUserWarning(const std::string& text) {
    messages_ = true;
    calls_.push_back([text](TqsLogger& l) { l.LogUserWarning(text); });
}

void DeferredLogger::LogDevWarning(const std::string& text) {
    messages_ = true;
    calls_.push_back([text](TqsLogger& l) { l.LogDevWarning(text); });
}

void DeferredLogger::LogBug(const std::string& text, const std::string& context) {
    messages_ = true;
    calls_.push_back([=](TqsLogger& l) { l.LogBug(text, context); });
}

}  // namespace vessaro
