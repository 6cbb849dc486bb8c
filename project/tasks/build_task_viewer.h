#pragma once
// The build-task viewer, a developer's tool: how the declared build tasks of
// a project expand for its outputs, link and order, shown on four pages,
// and optionally run. A window draws this model and calls its buttons.

#include <string>
#include <vector>

#include "project/tasks/dependency_tree.h"

namespace vessaro {

class TVessaroProject;

struct TBuildTaskViewerRow {
    std::string name;
    std::string title;
};

class TBuildTaskViewerModel {
public:
    static constexpr const char* kGeneratorsGroup = "TaskForOutput Generators";
    static constexpr const char* kLinearizersGroup = "BuildTaskLinearizers";
    static constexpr const char* kExecuteButton = "Execute!";
    static constexpr const char* kMakeTreeBox = "Make Dependency Tree";
    static constexpr const char* kInvokeExecutorBox = "Invoke Task Executor";

    enum class Page { BeforeExpansion, AfterExpansion, AfterSorting, DependencyTree };
    static constexpr const char* kPageCaptions[4] = {"Before Expansion", "After Expansion", "After Sorting",
                                                     "DependencyTree"};

    // A category's component names, refreshed and the first one chosen.
    struct ComponentChoice {
        std::string category;
        std::vector<std::string> names;
        int selected = -1;
        // Lists the components of the category named (none when it does not
        // exist) and chooses the first.
        void Refresh();
    };

    // Sets the two categories, refreshes both lists and fills "Before
    // Expansion" with the registry's build tasks.
    explicit TBuildTaskViewerModel(TVessaroProject& project);

    ComponentChoice generators;
    ComponentChoice linearizers;
    bool makeDependencyTree = true;
    bool invokeTaskExecutor = true;

    // "Execute!": expands the tasks for all of the project's outputs with the
    // chosen generator, links them and, with the chosen linearizer, orders
    // them; fills the pages, makes "After Sorting" the active one and, when
    // asked, runs the ordered list through the standard executors (deep).
    // What the expansion, ordering or run raise goes on to the caller (a
    // cycle, an undeclared task, a component missing from its category);
    // the pages filled before it stay.
    void Execute();

    const std::vector<TBuildTaskViewerRow>& Rows(Page page) const { return rows_[static_cast<int>(page)]; }
    const std::vector<TDependencyTreeNode>& Tree() const { return tree_; }
    Page ActivePage() const { return activePage_; }
    void SetActivePage(Page page) { activePage_ = page; }

private:
    TVessaroProject& project_;
    std::vector<TBuildTaskViewerRow> rows_[3];
    std::vector<TDependencyTreeNode> tree_;
    Page activePage_ = Page::DependencyTree;
};

}  // namespace vessaro
