#pragma once
// The build progress window: one row per task with its picture and name, a
// status panel with the yellow-to-red progress bar three pixels to its
// right, and one button, "Abort" while the list runs ("Aborting..." once
// pressed), then "Close". The task-list executor draws through it as its
// IBuildProgressView; the window is modal while it exists.

#include <QDialog>
#include <functional>
#include <vector>

#include "project/tasks/build_progress_view.h"

class QEventLoop;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace vessaro {

class TGradientBar;

class TBuildProgressWindow final : public QDialog, public IBuildProgressView {
public:
    // The modal result of a window the user's Abort closed.
    static constexpr int kAbortResult = 3;

    explicit TBuildProgressWindow(QWidget* parent = nullptr);
    // Clears a break the Abort button asked for and nobody took, so no later
    // operation sees it.
    ~TBuildProgressWindow() override;

    // Fills the rows, shows the window and returns once it has shown: when
    // the event it posts itself comes back.
    void ShowTasks(IQ4RBuildProcess_TasksForOutput& tasks) override;
    void SelectRow(int index) override;
    void SetRowIcon(int index, TTaskRowIcon icon) override;
    void SetProgressPosition(int position) override;
    int GetProgressPosition() override;
    void SetProgressMax(int maximum) override;
    int GetProgressMax() override;
    void SetStatusText(const std::string& text) override;
    std::string GetStatusText() override;
    // After the user's Abort the window closes at once. Otherwise the button
    // reads "Close", the status line says how many tasks failed when any
    // did ("2 of 62 tasks failed"), and the window waits until the user
    // closes it, so the faces stay visible, after a task's abort too.
    void RunEnded(bool completed) override;

    // Called inside the wait of RunEnded, once the window waits for the
    // user (pictures of the ended run are taken there).
    void WhenWaiting(std::function<void()> callback) { whenWaiting_ = std::move(callback); }

    QTreeWidget* TaskList() const { return tasks_; }
    QLabel* StatusPanel() const { return status_; }
    TGradientBar* ProgressBar() const { return bar_; }
    QPushButton* Button() const { return button_; }

    // Escape closes as the close box does.
    void reject() override { close(); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ButtonClicked();
    void Abort();

    enum class Phase { Idle, Running, Waiting };

    QTreeWidget* tasks_;
    QLabel* status_;
    TGradientBar* bar_;
    QPushButton* button_;
    Phase phase_ = Phase::Idle;
    // The face each row shows now.
    std::vector<TTaskRowIcon> faces_;
    bool userAborted_ = false;
    // The loop ShowTasks waits in for its posted event.
    QEventLoop* shown_ = nullptr;
    std::function<void()> whenWaiting_;
};

// The view of one run: the window when the program runs interactively, else
// the console view (a batch build waits for nobody).
std::unique_ptr<IBuildProgressView> MakeBuildProgressView();

}  // namespace vessaro
