#pragma once
// The build engine's services as the registry holds them (the components
// "Standard" of their categories), and the expanded and ordered task lists
// of one build made through them.

#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4XComponent;
class IQ4XStandardComponentFactory;
class IQ4ROutputs_ReadOnly;
class IQ4RBuildProcess_TasksForOutput;
class IQ4RBuildProcess_TaskForOutputGenerator;
class IQ4RBuildProcess_TaskLinearizer;
class IQ4RBuildProcess_TaskListExecutor_Inner;
class IQ4RBuildProcess_TaskListExecutor_Outer;

inline constexpr const char* kTaskForOutputGeneratorsCategory = "Services/BuildProcess/TaskForOutputGenerators";
inline constexpr const char* kBuildTaskLinearizersCategory = "Services/BuildProcess/BuildTaskLinearizers";
inline constexpr const char* kTaskListExecutorsOuterCategory = "Services/BuildProcess/TasklistExecutors_Outer";
inline constexpr const char* kTaskListExecutorsInnerCategory = "Services/BuildProcess/TasklistExecutors_Inner";
inline constexpr const char* kStandardServiceName = "Standard";

// Registers "Standard" in each of the four categories; the inner executor
// shows its runs in the console view.
void RegisterBuildServices(IQ4XStandardComponentFactory& factory);

// The "Standard" services of the program's registry (each must exist).
IntfPtr<IQ4RBuildProcess_TaskForOutputGenerator> StandardTaskForOutputGenerator();
IntfPtr<IQ4RBuildProcess_TaskLinearizer> StandardTaskLinearizer();
IntfPtr<IQ4RBuildProcess_TaskListExecutor_Outer> StandardTaskListExecutorOuter();
IntfPtr<IQ4RBuildProcess_TaskListExecutor_Inner> StandardTaskListExecutorInner();

// The tasks of one build: expanded for the outputs, their edges linked, and
// ordered, through the registry's services. The expanded list holds the
// edges, which tie the tasks into cycles; destroying the plan breaks them.
class TBuildTaskPlan final {
public:
    // Raises what the expansion or the ordering raise; nothing is left
    // behind then.
    TBuildTaskPlan(const std::vector<IntfPtr<IQ4XComponent>>& tasks, IQ4ROutputs_ReadOnly* outputs);
    ~TBuildTaskPlan();
    TBuildTaskPlan(const TBuildTaskPlan&) = delete;
    TBuildTaskPlan& operator=(const TBuildTaskPlan&) = delete;

    const IntfPtr<IQ4RBuildProcess_TasksForOutput>& Expanded() const { return expanded_; }
    const IntfPtr<IQ4RBuildProcess_TasksForOutput>& Linear() const { return linear_; }

private:
    void Release();

    IntfPtr<IQ4RBuildProcess_TasksForOutput> expanded_;
    IntfPtr<IQ4RBuildProcess_TasksForOutput> linear_;
};

}  // namespace vessaro
