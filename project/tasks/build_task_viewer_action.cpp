// The build-task viewer's simple action and its window's install point.

#include "project/tasks/build_task_viewer_action.h"

#include "foundation/base/errors.h"
#include "framework/components/component_factory.h"
#include "project/tasks/build_task_viewer.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Opens the build-task viewer for the current project through a callback that the program
// installs. One function-local runner holds the callback: SetBuildTaskViewerRunner replaces it,
// and the action's Execute calls it with a freshly built model. The callback has to be installed
// before Execute, which otherwise throws.
TBuildTaskViewerRunner& ViewerRunner() {
    static TBuildTaskViewerRunner runner;
    return runner;
}

}  // namespace

void SetBuildTaskViewerRunner(TBuildTaskViewerRunner runner) { ViewerRunner() = std::move(runner); }

void TL0SimpleAction_ExecuteBuildTaskViewer::Execute(IQ4XComponent* component) {
    QS_ASSERT(component, "F_BuildTaskLinearization");
    const IntfPtr<TVessaroProject> project = CurrentProject();
    QS_ASSERT(project, "F_BuildTaskLinearization");
    if (!ViewerRunner()) throw Exception("The build-task viewer has no window in this program");
    // The model is a local that holds a reference to the project, so the runner must not keep it
    // after returning. The project pointer above holds its reference for the whole call.
    TBuildTaskViewerModel model(*project);
    ViewerRunner()(model);
}

bool TL0SimpleAction_ExecuteBuildTaskViewer::GetEnabled() { return static_cast<bool>(CurrentProject()); }

void RegisterBuildTaskViewerAction(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(kDebugSimpleActionsCategory, kBuildTaskViewerActionName,
                                     IntfPtr<IInterface>(static_cast<IqsSimpleAction*>(
                                         new TL0SimpleAction_ExecuteBuildTaskViewer)),
                                     "Shows how the build tasks of the current project expand and order", "", nullptr);
}

}  // namespace vessaro
