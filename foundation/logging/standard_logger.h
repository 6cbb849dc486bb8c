#pragma once
// The standard logger, which records the log as a tree of task entries, and
// the flat views of that tree the log viewer shows.

#include <memory>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"

namespace vessaro {

class TqsLogEntry : public TObject {
public:
    TqsLogEntry(TqsLogEntry_Task* parent, std::string text, LogEntryKind kind, LogLevel level)
        : parent_(parent), text_(std::move(text)), kind_(kind), level_(level) {}

    // nullptr for the root.
    TqsLogEntry_Task* Parent() const { return parent_; }
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    LogEntryKind Kind() const { return kind_; }
    LogLevel Level() const { return level_; }
    void SetLevel(LogLevel level) { level_ = level; }

private:
    TqsLogEntry_Task* parent_;
    std::string text_;
    LogEntryKind kind_;
    LogLevel level_;
};

// A hint, warning or bug.
class TqsBasicLogEntry final : public TqsLogEntry {
public:
    using TqsLogEntry::TqsLogEntry;
};

class TqsLogEntry_Task final : public TqsLogEntry {
public:
    TqsLogEntry_Task(TqsLogEntry_Task* parent, std::string text)
        : TqsLogEntry(parent, std::move(text), LogEntryKind::Task, 0) {}

    TaskStatus Status() const { return status_; }
    void SetStatus(TaskStatus status) { status_ = status; }
    const std::vector<std::unique_ptr<TqsLogEntry>>& SubEntries() const { return subEntries_; }
    // Appends the entry and returns it.
    template <class Entry>
    Entry& Add(std::unique_ptr<Entry> entry) {
        Entry& added = *entry;
        subEntries_.push_back(std::move(entry));
        return added;
    }
    void ClearSubEntries() { subEntries_.clear(); }

private:
    TaskStatus status_ = TaskStatus::Open;
    std::vector<std::unique_ptr<TqsLogEntry>> subEntries_;
};

class TqsStandardLogger : public TqsBaseLogger {
public:
    static constexpr const char* kRootText = "...universe...";

    TqsStandardLogger();

    // Frees every entry; the root is Open again. Counts a generation.
    void Clear() override;
    // Opens a task under the current task and makes it current.
    void BeginTaskEx(const std::string& name, int unused1, LogLevel level, int unused2) override;
    void TaskSucceeded() override;
    // An Open task becomes Failed and its parent SubFailed; a SubFailed task
    // passes SubFailed on to its parent. Ending at depth 0 ends the root.
    TqsLogEntry_Task* EndTask() override;
    // Records kinds Hint to Bug under the current task; other kinds are ignored.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel level) override;

    const TqsLogEntry_Task& Root() const { return *root_; }
    const TqsLogEntry_Task& CurrentTask() const { return *current_; }
    int Depth() const { return depth_; }
    int Generation() const { return generation_; }
    // Slots of the task stack; kept for reuse once created.
    int StackSlotCount() const { return static_cast<int>(stack_.size()); }

private:
    // The slot at index, created when index is the number of slots.
    TqsLogEntry_Task*& GetStackTask(int index);

    std::unique_ptr<TqsLogEntry_Task> root_;
    std::vector<TqsLogEntry_Task*> stack_;
    int depth_ = 0;
    TqsLogEntry_Task* current_;
    int generation_ = 0;
};

TqsStandardLogger& StandardLogger();

// A flat view of a standard logger's tree, refilled in place.
class TqsLinearizedEntries : public TObject {
public:
    void Reset();
    // Raises EListError for an index at or beyond Count.
    const TqsLogEntry* GetEntry(int index) const;
    const TqsLogEntry* GetEntryReversed(int index) const { return GetEntry(count_ - 1 - index); }
    void Add(const TqsLogEntry* entry);

    // Every entry of the kind, depth-first in entry order.
    void CollectKind(const TqsStandardLogger& logger, LogEntryKind kind);
    // Every Failed task, depth-first, the root included.
    void CollectFailedTasks(const TqsStandardLogger& logger);
    // The entry's task (the entry itself when it is one, else its parent) and
    // all its ancestors up to the root, innermost first.
    void CollectParentChain(const TqsStandardLogger& logger, const TqsLogEntry* entry);

    int Count() const { return count_; }
    const TqsStandardLogger* SourceLogger() const { return logger_; }
    int Generation() const { return generation_; }

private:
    void Start(const TqsStandardLogger& logger);
    template <class Predicate>
    void CollectFrom(const TqsLogEntry& entry, Predicate wanted);

    std::vector<const TqsLogEntry*> entries_;
    int count_ = 0;
    const TqsStandardLogger* logger_ = nullptr;
    int generation_ = 0;
};

}  // namespace vessaro
