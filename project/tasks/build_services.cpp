// The registration and look-up of the build engine's services, and the
// task lists of one build.

#include "project/tasks/build_services.h"

#include "foundation/base/errors.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "project/tasks/console_progress_view.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_generator.h"
#include "project/tasks/task_linearizer.h"
#include "project/tasks/task_list_executors.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_BuildProcess_Services";

template <class I>
IntfPtr<I> StandardService(const char* category) {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const IntfPtr<IQ4XComponent> component = registry->MustFindComponent(category, kStandardServiceName);
    IntfPtr<I> service = Supports<I>(component->GetActiveInstance().get());
    if (!service) RaiseInternalError(std::string("The service is missing: ") + category + "/" + kStandardServiceName,
                                     "StandardService");
    return service;
}

}  // namespace

void RegisterBuildServices(IQ4XStandardComponentFactory& factory) {
    // Wraps the new instance in a counted pointer at once and registers it under the one shared
    // name; the category alone tells the four services apart.
    const auto service = [&factory](const char* category, IInterface* instance, const std::string& description) {
        factory.RegisterInstanceWithInfo(category, kStandardServiceName, IntfPtr<IInterface>(instance), description,
                                         "", nullptr);
    };
    service(kTaskForOutputGeneratorsCategory, new TQ4RBuildProcess_TaskForOutputGenerator,
            "Expands the build tasks for the outputs of a build");
    service(kBuildTaskLinearizersCategory, new TQ4RBuildProcess_TaskLinearizer,
            "Orders the expanded build tasks");
    service(kTaskListExecutorsOuterCategory, new TQ4RBuildProcess_TaskListExecutor_Outer,
            "Resets the ordered build tasks and runs them through the inner executor");
    // Takes the function that makes a view, not a finished view, so the executor can make a fresh
    // one for a run.
    service(kTaskListExecutorsInnerCategory, new TQ4RBuildProcess_TaskListExecutor_Inner(MakeConsoleProgressView),
            "Runs the ordered build tasks with progress, status and a break");
}

IntfPtr<IQ4RBuildProcess_TaskForOutputGenerator> StandardTaskForOutputGenerator() {
    return StandardService<IQ4RBuildProcess_TaskForOutputGenerator>(kTaskForOutputGeneratorsCategory);
}

IntfPtr<IQ4RBuildProcess_TaskLinearizer> StandardTaskLinearizer() {
    return StandardService<IQ4RBuildProcess_TaskLinearizer>(kBuildTaskLinearizersCategory);
}

IntfPtr<IQ4RBuildProcess_TaskListExecutor_Outer> StandardTaskListExecutorOuter() {
    return StandardService<IQ4RBuildProcess_TaskListExecutor_Outer>(kTaskListExecutorsOuterCategory);
}

IntfPtr<IQ4RBuildProcess_TaskListExecutor_Inner> StandardTaskListExecutorInner() {
    return StandardService<IQ4RBuildProcess_TaskListExecutor_Inner>(kTaskListExecutorsInnerCategory);
}

// The order of the three steps matters: linking works on the expanded tasks, and the ordering must
// see the linked edges or a task could be placed ahead of one it has to follow.
TBuildTaskPlan::TBuildTaskPlan(const std::vector<IntfPtr<IQ4XComponent>>& tasks, IQ4ROutputs_ReadOnly* outputs)
    : expanded_(new TQ4RBuildProcess_TasksForOutput), linear_(new TQ4RBuildProcess_TasksForOutput) {
    try {
        StandardTaskForOutputGenerator()->Generate(tasks, outputs, expanded_.get());
        LinkExecuteBeforeTasks(expanded_.get());
        StandardTaskLinearizer()->Linearize(expanded_.get(), linear_.get());
    } catch (...) {
        // A constructor that throws does not get its destructor run, so the cycles have to be
        // broken here. Dropping the two list pointers alone would leave the tasks keeping each
        // other alive.
        Release();
        throw;
    }
}

TBuildTaskPlan::~TBuildTaskPlan() { Release(); }

// DeepRelease belongs to the concrete list class and not to the interface, hence the casts; a null
// pointer or another class is skipped. Lists obtained from the plan should not be used after it is
// destroyed, even by a caller that still holds a reference.
void TBuildTaskPlan::Release() {
    if (auto* expanded = dynamic_cast<TQ4RBuildProcess_TasksForOutput*>(expanded_.get())) expanded->DeepRelease();
    if (auto* linear = dynamic_cast<TQ4RBuildProcess_TasksForOutput*>(linear_.get())) linear->DeepRelease();
}

}  // namespace vessaro
