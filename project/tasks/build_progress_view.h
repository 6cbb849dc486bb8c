#pragma once
// What the task-list executor shows while a build runs: one row per task
// with an icon, the selected row, a progress bar and a status text. The GUI's
// progress window and the console view of batch builds implement it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vessaro {

class IQ4RBuildProcess_TasksForOutput;

// The icon of a task's row.
enum class TTaskRowIcon : std::uint8_t {
    Pending = 0,  // a small yellow marker: not run yet, or partly successful
    Success = 1,  // a green smiling face
    Failure = 2,  // a red frowning face
};

class IBuildProgressView {
public:
    virtual ~IBuildProgressView() = default;
    // One row per task of the list, in list order, each with the pending
    // icon and the task's display name. The list stays alive while the view
    // shows it.
    virtual void ShowTasks(IQ4RBuildProcess_TasksForOutput& tasks) = 0;
    // Selects and shows the row of the task whose turn it is; -1 hides the
    // selection.
    virtual void SelectRow(int index) = 0;
    virtual void SetRowIcon(int index, TTaskRowIcon icon) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual int GetProgressPosition() = 0;
    virtual void SetProgressMax(int maximum) = 0;
    virtual int GetProgressMax() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string GetStatusText() = 0;
    // The run is over; completed is false after a break or an abort, which
    // the caller passes on once this returns. A view of a batch build never
    // waits. An interactive window closes at once after the user's own
    // Abort; otherwise, a completed run or a task's abort alike, it may stay
    // open until the user closes it, so the outcome stays visible.
    virtual void RunEnded(bool completed) = 0;
};

// Makes the view of one run.
using TBuildProgressViewMaker = std::function<std::unique_ptr<IBuildProgressView>()>;

}  // namespace vessaro
