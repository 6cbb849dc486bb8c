#pragma once
// The log viewer ("Log Manager"): the modal window over the standard
// logger's log, with its four pages of failed tasks, warnings, possible bugs
// and bugs, the tree of the whole log, the task chain of the selected entry,
// and the choice of the logging level. The window's logic lives here; a
// runner shows it. The headless runner refreshes and closes at once.

#include <array>
#include <memory>
#include <string>

#include "foundation/logging/standard_logger.h"

namespace vessaro {

// The levels the window offers, in the order of its drop-down list.
enum class LoggingChoice { Off = 0, HighLevel = 1, Detailed = 2 };
inline constexpr int kLoggingChoiceCount = 3;

// "Logging Off", "High Level Logging", "Detailed Logging".
const char* LoggingChoiceText(LoggingChoice choice);
// Level 0 is off, levels 1 and 2 high level, any other detailed.
LoggingChoice LoggingChoiceOf(LogLevel level);

// The four pages, in their order.
enum class LogPage { ProblematicTasks = 0, Warnings = 1, Suspicious = 2, Bugs = 3 };
inline constexpr int kLogPageCount = 4;

struct LogPageCaptions {
    const char* page;
    const char* firstColumn;
    const char* secondColumn;
};
const LogPageCaptions& CaptionsOf(LogPage page);

// The pictures that the pages and the tree share.
inline constexpr int kLogImageNone = -1;
inline constexpr int kLogImageFailedTask = 0;
inline constexpr int kLogImageSubFailedTask = 1;
inline constexpr int kLogImageWarning = 3;
inline constexpr int kLogImageHint = 4;  // also the image of a page with nothing to show
inline constexpr int kLogImageOkTask = 6;
inline constexpr int kLogImageOpenTask = 7;
inline constexpr int kLogImageBug = 8;

// The picture of an entry in the tree; kLogImageNone for a kind without one.
int LogEntryImage(const TqsLogEntry& entry);
// The text of the entry's parent task; empty for the root.
std::string ParentTaskText(const TqsLogEntry& entry);

// What the window draws; told by the viewer when its content changes.
class LogViewerView {
public:
    virtual ~LogViewerView() = default;
    // The pages, their images and the tree are to be drawn again from the
    // viewer (the hierarchy is empty then).
    virtual void LogRefreshed() = 0;
    // The entry's node is to be selected in the tree and made visible.
    virtual void SelectEntry(const TqsLogEntry& entry) = 0;
    virtual void HierarchyChanged() = 0;
};

class LogViewer {
public:
    static constexpr const char* kCaption = "Log Manager";

    // Shows the given logger: its log when it is a standard logger, and its
    // level as the choice. A refresh is pending until the window shows.
    explicit LogViewer(TqsLogger& logger);
    LogViewer(const LogViewer&) = delete;
    LogViewer& operator=(const LogViewer&) = delete;

    // Not owned; nullptr for none.
    void SetView(LogViewerView* view) { view_ = view; }

    // nullptr when the given logger is not a standard logger.
    TqsStandardLogger* ShownLogger() const { return shown_; }
    LoggingChoice Choice() const { return choice_; }
    void SetChoice(LoggingChoice choice) { choice_ = choice; }
    bool RefreshPending() const { return refreshPending_; }

    // The window shows: refreshes when a refresh is pending.
    void Shown();
    void Refresh();
    // Empties the shown log and refreshes; nothing without a standard logger.
    void ClearLog();
    // Puts the log as a "QSLog" document on the clipboard, under the wait
    // cursor; nothing without a standard logger.
    void CopyToClipboard();

    const TqsLinearizedEntries& PageEntries(LogPage page) const;
    int PageImage(LogPage page) const { return pageImages_[static_cast<int>(page)]; }

    // A double click on a page's row: selects the entry in the tree and
    // shows its hierarchy. Nothing for nullptr.
    void GoToEntry(const TqsLogEntry* entry);
    // The task chain of the entry, root first; nothing for nullptr.
    void ShowHierarchy(const TqsLogEntry* entry);
    int HierarchyCount() const { return hierarchy_.Count(); }
    // Row 0 is the root, the last row the entry's innermost task.
    const TqsLogEntry& HierarchyRow(int row) const { return *hierarchy_.GetEntryReversed(row); }

    // The logger the program logs through from now on, by the choice:
    // the null logger, or the standard logger at level 2 or 3.
    TqsLogger& Close();

private:
    TqsLinearizedEntries& Page(LogPage page) { return pages_[static_cast<int>(page)]; }

    TqsStandardLogger* shown_;
    LoggingChoice choice_;
    bool refreshPending_ = true;
    LogViewerView* view_ = nullptr;
    std::array<TqsLinearizedEntries, kLogPageCount> pages_;
    std::array<int, kLogPageCount> pageImages_{kLogImageHint, kLogImageHint, kLogImageHint, kLogImageHint};
    TqsLinearizedEntries hierarchy_;
};

// Shows a log viewer modally: returns when the window is closed.
class LogViewerRunner {
public:
    virtual ~LogViewerRunner() = default;
    virtual void RunModal(LogViewer& viewer) = 0;
};

// Never blocks: the window "shows" (refreshes) and closes with the level it
// was opened with.
class HeadlessLogViewerRunner final : public LogViewerRunner {
public:
    void RunModal(LogViewer& viewer) override { viewer.Shown(); }
};

// Installs the runner the log manager is shown with; nullptr puts the
// headless one back.
void InstallLogViewerRunner(std::shared_ptr<LogViewerRunner> runner);

// Shows the log manager over the logger and returns the logger chosen
// (always the null or the standard logger, not necessarily the one given).
TqsLogger& ShowLogManager(TqsLogger& logger);
// The main window's command: shows the log manager over the global logger
// and installs the logger it returns.
void OpenLogManager();

}  // namespace vessaro
