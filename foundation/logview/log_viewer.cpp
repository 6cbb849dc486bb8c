// The log viewer's logic and the routine that shows it.

#include "foundation/logview/log_viewer.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/markup/log_document.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "log_viewer";

// A static inside a function is built on first use, so a runner can be installed even while other
// globals are still being set up.
std::shared_ptr<LogViewerRunner>& InstalledRunner() {
    static std::shared_ptr<LogViewerRunner> runner;
    return runner;
}

}  // namespace

const char* LoggingChoiceText(LoggingChoice choice) {
    switch (choice) {
        case LoggingChoice::Off: return "Logging Off";
        case LoggingChoice::HighLevel: return "High Level Logging";
        case LoggingChoice::Detailed: return "Detailed Logging";
    }
    return "";
}

// Levels 1 and 2 give HighLevel, 3 and above Detailed. Close sets 2 or 3, so a standard logger
// that came in at 4 leaves at 3 when the choice is not changed.
LoggingChoice LoggingChoiceOf(LogLevel level) {
    if (level == kLogLevelOff) return LoggingChoice::Off;
    if (level <= kLogLevelHigh) return LoggingChoice::HighLevel;
    return LoggingChoice::Detailed;
}

const LogPageCaptions& CaptionsOf(LogPage page) {
    // Rows are picked by the numeric value of LogPage, so their order must follow that
    // enumeration; the same holds for kImages in Refresh.
    static const LogPageCaptions captions[kLogPageCount] = {
        {"Problematic tasks", "Problematic Task", "Parent Task"},
        {"Warnings", "Warning", "Parent Task"},
        {"Suspicious", "Possible bug", "Parent Task"},
        {"Internal errors/bugs", "Internal error/bug", "Parent Task"},
    };
    return captions[static_cast<int>(page)];
}

int LogEntryImage(const TqsLogEntry& entry) {
    switch (entry.Kind()) {
        case LogEntryKind::Task:
            switch (static_cast<const TqsLogEntry_Task&>(entry).Status()) {
                case TaskStatus::Failed: return kLogImageFailedTask;
                case TaskStatus::SubFailed: return kLogImageSubFailedTask;
                case TaskStatus::Ok: return kLogImageOkTask;
                default: return kLogImageOpenTask;
            }
        case LogEntryKind::Hint: return kLogImageHint;
        case LogEntryKind::UserWarning:
        case LogEntryKind::DevWarning: return kLogImageWarning;
        case LogEntryKind::Bug: return kLogImageBug;
    }
    return kLogImageNone;
}

std::string ParentTaskText(const TqsLogEntry& entry) { return entry.Parent() ? entry.Parent()->Text() : std::string(); }

// The cast gives null for a logger that keeps no tree, such as the null logger or a
// WarningCountingLogger. The viewer then has no entries to show, but the choice still follows the
// level that logger reports.
LogViewer::LogViewer(TqsLogger& logger)
    : shown_(dynamic_cast<TqsStandardLogger*>(&logger)), choice_(LoggingChoiceOf(logger.GetLevel())) {}

void LogViewer::Shown() {
    if (refreshPending_) Refresh();
}

void LogViewer::Refresh() {
    // Without a tree, each page gets the hint image and refreshPending_ stays as it was; the view
    // is not told.
    if (!shown_) {
        pageImages_.fill(kLogImageHint);
        return;
    }
    Page(LogPage::Bugs).CollectKind(*shown_, LogEntryKind::Bug);
    Page(LogPage::Warnings).CollectKind(*shown_, LogEntryKind::UserWarning);
    Page(LogPage::Suspicious).CollectKind(*shown_, LogEntryKind::DevWarning);
    Page(LogPage::ProblematicTasks).CollectFailedTasks(*shown_);
    static constexpr int kImages[kLogPageCount] = {kLogImageFailedTask, kLogImageWarning, kLogImageWarning,
                                                   kLogImageBug};
    for (int page = 0; page < kLogPageCount; ++page)
        pageImages_[page] = pages_[page].Count() > 0 ? kImages[page] : kLogImageHint;
    // The chain may point to entries that ClearLog has just freed, so it is emptied and not kept.
    hierarchy_.Reset();
    refreshPending_ = false;
    // Told last, so that the view finds the pages, images and hierarchy already up to date.
    if (view_) view_->LogRefreshed();
}

void LogViewer::ClearLog() {
    if (!shown_) return;
    shown_->Clear();
    // Must follow Clear directly: until the pages are refilled they still point to freed entries.
    Refresh();
}

void LogViewer::CopyToClipboard() {
    if (!shown_) return;
    const WaitCursorScope wait;
    UIHost().SetClipboardText(WriteLogAsDocument(*shown_));
}

const TqsLinearizedEntries& LogViewer::PageEntries(LogPage page) const { return pages_[static_cast<int>(page)]; }

void LogViewer::GoToEntry(const TqsLogEntry* entry) {
    if (!entry) return;
    if (view_) view_->SelectEntry(*entry);
    // The entry may itself come from hierarchy_. Refilling that list replaces only its pointers,
    // so the entry stays valid.
    ShowHierarchy(entry);
}

void LogViewer::ShowHierarchy(const TqsLogEntry* entry) {
    if (!entry || !shown_) return;
    hierarchy_.CollectParentChain(*shown_, entry);
    if (view_) view_->HierarchyChanged();
}

// Returns the logger to install from now on, which need not be the one shown. Off leaves the
// standard logger's entries and level alone, so its log is still there when it is chosen again.
TqsLogger& LogViewer::Close() {
    switch (choice_) {
        case LoggingChoice::Off: return NullLogger();
        case LoggingChoice::HighLevel: StandardLogger().SetLevel(kLogLevelHigh); return StandardLogger();
        case LoggingChoice::Detailed: StandardLogger().SetLevel(kLogLevelDetailed); return StandardLogger();
    }
    RaiseAssertionFailed(kUnit, __LINE__, "unknown logging choice");
}

void InstallLogViewerRunner(std::shared_ptr<LogViewerRunner> runner) { InstalledRunner() = std::move(runner); }

TqsLogger& ShowLogManager(TqsLogger& logger) {
    LogViewer viewer(logger);
    // The local copy of the pointer keeps the runner alive during the modal run, even if another
    // one is installed meanwhile.
    if (const std::shared_ptr<LogViewerRunner> runner = InstalledRunner())
        runner->RunModal(viewer);
    else
        HeadlessLogViewerRunner().RunModal(viewer);
    return viewer.Close();
}

// The argument is evaluated first, so the old logger stays installed while the viewer is open and
// is replaced only after it closes.
void OpenLogManager() { SetLogger(&ShowLogManager(Logger())); }

}  // namespace vessaro
