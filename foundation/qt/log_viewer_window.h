#pragma once
// The "Log Manager" window: a toolbar (Refresh, Clear log, Copy To
// clipboard, the logging level), the tree of the whole log, the four pages
// of failed tasks, warnings, possible bugs and bugs, and the task chain of
// the selected entry. The logic is LogViewer's; the runner that
// InstallFoundationWindows installs shows it modally.

#include <QAction>
#include <QDialog>
#include <QHash>
#include <array>

#include "foundation/logview/log_viewer.h"

class QComboBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vessaro {

class TLogViewerDialog final : public QDialog, private LogViewerView {
public:
    TLogViewerDialog(LogViewer& viewer, QWidget* parent = nullptr);
    ~TLogViewerDialog() override;

    QAction* RefreshAction() const { return refresh_; }
    QAction* ClearAction() const { return clear_; }
    QAction* CopyAction() const { return copy_; }
    QComboBox* LevelList() const { return levels_; }
    QTabWidget* Pages() const { return pages_; }
    QTreeWidget* PageGrid(LogPage page) const { return grids_[static_cast<int>(page)]; }
    QTreeWidget* Tree() const { return tree_; }
    QTreeWidget* HierarchyGrid() const { return hierarchy_; }

    // The entry a row of a grid, the tree or the hierarchy carries.
    static const TqsLogEntry* EntryOf(const QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LogRefreshed() override;
    void SelectEntry(const TqsLogEntry& entry) override;
    void HierarchyChanged() override;

    void FillGrid(LogPage page);
    void FillTree();

    LogViewer& viewer_;
    QAction* refresh_;
    QAction* clear_;
    QAction* copy_;
    QComboBox* levels_;
    QTabWidget* pages_;
    std::array<QTreeWidget*, kLogPageCount> grids_{};
    QTreeWidget* tree_;
    QTreeWidget* hierarchy_;
    // The tree's node of each entry, filled with the tree.
    QHash<const TqsLogEntry*, QTreeWidgetItem*> nodes_;
};

// Shows the log manager modally.
class TQtLogViewerRunner final : public LogViewerRunner {
public:
    void RunModal(LogViewer& viewer) override;
};

}  // namespace vessaro
