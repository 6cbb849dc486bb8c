// The build-task viewer's model.

#include "project/tasks/build_task_viewer.h"

#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "project/all_build_tasks.h"
#include "project/build_categories.h"
#include "project/build_process_args.h"
#include "project/build_task.h"
#include "project/build_task_info.h"
#include "project/outputs/outputs.h"
#include "project/tasks/build_services.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_generator.h"
#include "project/tasks/task_linearizer.h"
#include "project/tasks/task_list_executors.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Expands a project's build tasks, links and orders them, and keeps each stage as rows or a tree
// for display. The constructor lists the generator and linearizer components and fills the first
// page. Execute then passes one expanded list through the chosen generator, the linking step, the
// optional tree and the chosen linearizer, and may hand the ordered list to the standard
// executors. The order is fixed: the tree and the ordering both work on edges that must be linked
// first.
const char* const kViewerUnit = "F_BuildTaskLinearization";

IQ4XApplication& ViewerRegistry() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kViewerUnit);
    return *registry;
}

// The chosen component's instance with the interface I.
template <class I>
IntfPtr<I> ChosenService(const TBuildTaskViewerModel::ComponentChoice& choice) {
    // An empty category leaves selected at -1, so it ends here with the category's name in the
    // message instead of indexing an empty vector.
    if (choice.selected < 0 || choice.selected >= static_cast<int>(choice.names.size()))
        throw Exception("No component of " + choice.category + " is chosen");
    const IntfPtr<IQ4XComponent> component =
        ViewerRegistry().MustFindComponent(choice.category, choice.names[static_cast<size_t>(choice.selected)]);
    IntfPtr<I> service = Supports<I>(component->GetActiveInstance().get());
    QS_ASSERT(service, kViewerUnit);
    return service;
}

// Breaks the cycles of the edges the lists hold.
struct ReleaseLists {
    IntfPtr<TQ4RBuildProcess_TasksForOutput> expanded{new TQ4RBuildProcess_TasksForOutput};
    IntfPtr<TQ4RBuildProcess_TasksForOutput> linear{new TQ4RBuildProcess_TasksForOutput};
    // Runs on a throw out of Execute as well as on a normal return. A task found in both lists has
    // its edges cleared twice, and the second time finds them empty.
    ~ReleaseLists() {
        expanded->DeepRelease();
        linear->DeepRelease();
    }
};

}  // namespace

void TBuildTaskViewerModel::ComponentChoice::Refresh() {
    names.clear();
    // A category that is not found leaves names empty, just like one without components.
    if (const IntfPtr<IQ4XComponentCategory> found = ViewerRegistry().FindCategory(category)) {
        const IntfPtr<IQ4XComponents> components = found->GetComponents();
        for (int i = 0; i < components->GetCount(); ++i) names.push_back(components->GetItem(i)->GetName());
    }
    selected = names.empty() ? -1 : 0;
}

TBuildTaskViewerModel::TBuildTaskViewerModel(TVessaroProject& project) : project_(project) {
    generators.category = kTaskForOutputGeneratorsCategory;
    linearizers.category = kBuildTaskLinearizersCategory;
    generators.Refresh();
    linearizers.Refresh();
    if (!ViewerRegistry().FindCategory(kBuildTasksCategory)) return;
    for (const IntfPtr<IQ4XComponent>& task : GetAllBuildTasks()) {
        // A task without a task info still gets a row, with an empty title, so it can be seen on
        // the page.
        const IntfPtr<IQ4RBuildProcess_TaskInfo> info = Supports<IQ4RBuildProcess_TaskInfo>(task->GetInfo().get());
        rows_[0].push_back({task->GetName(), info ? task->GetCaption() : std::string()});
    }
}

void TBuildTaskViewerModel::Execute() {
    const IntfPtr<IQ4RBuildProcess_TaskForOutputGenerator> generator =
        ChosenService<IQ4RBuildProcess_TaskForOutputGenerator>(generators);
    const IntfPtr<TQ4ROutputs_ReadOnly> outputs(new TQ4ROutputs_ReadOnly);
    const IntfPtr<IQ4ROutputs> all = project_.GetOutputs();
    // A project that gives no output list leaves outputs empty, and the generator still runs.
    for (int i = 0; all && i < all->GetCount(); ++i) outputs->Add(all->GetItem(i));
    ReleaseLists lists;
    generator->Generate(GetAllBuildTasks(), outputs.get(), lists.expanded.get());
    std::vector<TBuildTaskViewerRow>& expanded = rows_[static_cast<int>(Page::AfterExpansion)];
    // Cleared only after Generate has returned, so a failed expansion leaves the rows of the run
    // before.
    expanded.clear();
    for (int i = 0; i < lists.expanded->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = lists.expanded->GetItem(i);
        expanded.push_back({task->GetTask()->GetCaption(), task->GetDisplayName()});
    }
    // Looked up after the expansion page is filled: when no linearizer is chosen, the new
    // expansion can still be read while the sorted page keeps its older rows.
    const IntfPtr<IQ4RBuildProcess_TaskLinearizer> linearizer =
        ChosenService<IQ4RBuildProcess_TaskLinearizer>(linearizers);
    LinkExecuteBeforeTasks(lists.expanded.get());
    // The walk lowers the tasks' counters and does not restore them, so Linearize receives them as
    // the walk left them. With the box off, tree_ keeps what an earlier run put there.
    if (makeDependencyTree) tree_ = BuildDependencyTree(*lists.expanded);
    linearizer->Linearize(lists.expanded.get(), lists.linear.get());
    std::vector<TBuildTaskViewerRow>& sorted = rows_[static_cast<int>(Page::AfterSorting)];
    sorted.clear();
    for (int i = 0; i < lists.linear->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = lists.linear->GetItem(i);
        sorted.push_back({task->GetTask()->GetName(), task->GetDisplayName()});
    }
    activePage_ = Page::AfterSorting;
    if (!invokeTaskExecutor) return;
    // The run has to finish while lists is alive, because its destructor empties the ordered list
    // and cuts the prerequisites of its tasks.
    const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> args(new TQ4RBuildProcess_TaskListExecutorArgs(
        IntfPtr<IVessaroProject>(&project_), outputs, IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
        lists.linear, kBuildDepthDeep));
    StandardTaskListExecutorOuter()->Execute(args.get(), StandardTaskListExecutorInner().get());
}

}  // namespace vessaro
