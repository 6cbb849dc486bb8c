// The project's window install routine.

#include "project/qt/install_windows.h"

#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "project/checks/non_existing_files.h"
#include "project/qt/build_task_viewer_window.h"
#include "project/qt/missing_files_dialog.h"
#include "project/qt/progress_window.h"
#include "project/tasks/build_services.h"
#include "project/tasks/build_task_viewer_action.h"
#include "project/tasks/task_list_executors.h"

namespace vessaro {

// Hooks the Qt windows into the project's install points. The missing-files view and the task
// viewer are set unconditionally, the build progress view only when the registry has the inner
// executor.
void InstallProjectWindows() {
    // Static, because its address is handed out and must stay valid after this routine returns.
    static TQtNonExistingFilesView missingFiles;
    SetNonExistingFilesView(&missingFiles);
    SetBuildTaskViewerRunner(RunBuildTaskViewer);
    // Without a registry (or its build services) there is no build to show.
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    // The component is looked up before StandardTaskListExecutorInner() is called; an executor of
    // another class is left unchanged.
    if (registry && registry->FindComponent(kTaskListExecutorsInnerCategory, kStandardServiceName))
        if (auto* inner = dynamic_cast<TQ4RBuildProcess_TaskListExecutor_Inner*>(StandardTaskListExecutorInner().get()))
            inner->SetViewMaker(MakeBuildProgressView);
}

}  // namespace vessaro
