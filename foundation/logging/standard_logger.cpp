/*
 * Records the log as a tree of tasks and fills flat views of that tree. BeginTaskEx adds a task
 * under the current one and pushes it on a stack, AddEntry hangs entries under the current task,
 * and EndTask settles the task's status and pops it. The views hold plain pointers into the tree,
 * so they are usable only until Clear frees it; both sides carry a generation number by which a
 * stale view can be told.
 */
#include "foundation/logging/standard_logger.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1StandardLogger";
}

TqsStandardLogger::TqsStandardLogger()
    : root_(std::make_unique<TqsLogEntry_Task>(nullptr, kRootText)), current_(root_.get()) {}

void TqsStandardLogger::Clear() {
    ++generation_;
    root_->ClearSubEntries();
    root_->SetText(kRootText);
    root_->SetStatus(TaskStatus::Open);
    // The slots keep pointers to the freed tasks, but at depth 0 none is read before BeginTaskEx
    // has overwritten it.
    depth_ = 0;
    current_ = root_.get();
}

// Grows by at most one slot per call. The reference is good only until the next growth, which may
// move the slots.
TqsLogEntry_Task*& TqsStandardLogger::GetStackTask(int index) {
    const int slots = static_cast<int>(stack_.size());
    if (index == slots) stack_.push_back(nullptr);
    else if (index < 0 || index > slots) throw EListError("Index out of bounds in TqsStandardLogger.GetStackTask");
    return stack_[static_cast<std::size_t>(index)];
}

void TqsStandardLogger::BeginTaskEx(const std::string& name, int, LogLevel level, int) {
    QS_ASSERT(current_, kUnit);
    TqsLogEntry_Task& task = current_->Add(std::make_unique<TqsLogEntry_Task>(current_, name));
    // The root has no slot. With A and B open inside it, slot 0 is A, slot 1 is B and the depth is
    // 2; ending B gives depth 1 and makes slot 0, A, current again.
    GetStackTask(depth_) = &task;
    ++depth_;
    task.SetLevel(level);
    current_ = &task;
}

void TqsStandardLogger::TaskSucceeded() {
    QS_ASSERT(current_, kUnit);
    current_->SetStatus(TaskStatus::Ok);
}

TqsLogEntry_Task* TqsStandardLogger::EndTask() {
    QS_ASSERT(current_, kUnit);
    TqsLogEntry_Task* parent = current_->Parent();
    // If B inside A ends unmarked, B becomes Failed and A SubFailed, and A's own end hands
    // SubFailed to the root. CollectFailedTasks then lists B alone, the place where the failure
    // began.
    switch (current_->Status()) {
        case TaskStatus::Open:
            current_->SetStatus(TaskStatus::Failed);
            if (parent) parent->SetStatus(TaskStatus::SubFailed);
            break;
        case TaskStatus::SubFailed:
            if (parent) parent->SetStatus(TaskStatus::SubFailed);
            break;
        default: break;
    }
    if (depth_ > 0) --depth_;
    current_ = depth_ == 0 ? root_.get() : GetStackTask(depth_ - 1);
    return current_;
}

void TqsStandardLogger::AddEntry(const std::string& text, LogEntryKind kind, LogLevel level) {
    // Kind Task is refused because LogEntryImage casts entries of that kind to TqsLogEntry_Task
    // without a check.
    if (kind < LogEntryKind::Hint || kind > LogEntryKind::Bug) return;
    QS_ASSERT(current_, kUnit);
    current_->Add(std::make_unique<TqsBasicLogEntry>(current_, text, kind, level));
}

TqsStandardLogger& StandardLogger() {
    static TqsStandardLogger instance;
    return instance;
}

void TqsLinearizedEntries::Reset() {
    count_ = 0;
    logger_ = nullptr;
    generation_ = 0;
}

const TqsLogEntry* TqsLinearizedEntries::GetEntry(int index) const {
    QS_ASSERT(index >= 0, kUnit);
    if (index >= count_) throw EListError("LogEntry index out of bounds in TqsLinearizedEntries.GetEntry");
    return entries_[static_cast<std::size_t>(index)];
}

void TqsLinearizedEntries::Add(const TqsLogEntry* entry) {
    QS_ASSERT(entry, kUnit);
    // Slots left from an earlier, longer fill are reused, so count_, not the vector's size, bounds
    // the valid entries.
    if (static_cast<std::size_t>(count_) < entries_.size())
        entries_[static_cast<std::size_t>(count_)] = entry;
    else
        entries_.push_back(entry);
    ++count_;
}

void TqsLinearizedEntries::Start(const TqsStandardLogger& logger) {
    Reset();
    logger_ = &logger;
    generation_ = logger.Generation();
}

template <class Predicate>
void TqsLinearizedEntries::CollectFrom(const TqsLogEntry& entry, Predicate wanted) {
    if (wanted(entry)) Add(&entry);
    if (const auto* task = dynamic_cast<const TqsLogEntry_Task*>(&entry))
        for (const auto& sub : task->SubEntries()) CollectFrom(*sub, wanted);
}

void TqsLinearizedEntries::CollectKind(const TqsStandardLogger& logger, LogEntryKind kind) {
    Start(logger);
    CollectFrom(logger.Root(), [kind](const TqsLogEntry& entry) { return entry.Kind() == kind; });
}

void TqsLinearizedEntries::CollectFailedTasks(const TqsStandardLogger& logger) {
    Start(logger);
    CollectFrom(logger.Root(), [](const TqsLogEntry& entry) {
        const auto* task = dynamic_cast<const TqsLogEntry_Task*>(&entry);
        return task && task->Status() == TaskStatus::Failed;
    });
}

void TqsLinearizedEntries::CollectParentChain(const TqsStandardLogger& logger, const TqsLogEntry* entry) {
    QS_ASSERT(entry, kUnit);
    Start(logger);
    const TqsLogEntry* task = dynamic_cast<const TqsLogEntry_Task*>(entry);
    if (!task) task = entry->Parent();
    for (; task; task = task->Parent()) Add(task);
}

}  // namespace vessaro
