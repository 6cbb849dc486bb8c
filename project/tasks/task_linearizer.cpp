// Ordering a build's expanded tasks depth first, and finding the cycle that
// keeps tasks from being placed.

#include "project/tasks/task_linearizer.h"

#include <map>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"

namespace vessaro {

namespace {

// Orders tasks by counting, for each one, the predecessors not yet placed, and placing it when
// that count reaches zero. Linearize sets up the counts from the dependents lists and starts Place
// on tasks without predecessors; Place counts down its dependents and recurses into those that
// become free. The counter stored on the task itself carries this state, with -1 meaning placed.
// If fewer tasks were placed than given, RaiseCycle looks for a cycle among the rest.
const char* const kUnit = "Q4R_BuildProcess_TaskLinearizer";

[[noreturn]] void RaiseCyclicDependency(IQ4RBuildProcess_TaskForOutput& first, IQ4RBuildProcess_TaskForOutput& second) {
    throw Exception("Found a cyclic dependency between buildtasks. The cycle goes through " +
                    first.GetDisplayName() + " and " + second.GetDisplayName() + " (and others)");
}

}  // namespace

void TQ4RBuildProcess_TaskLinearizer::Linearize(IQ4RBuildProcess_TasksForOutput* tasks,
                                                IQ4RBuildProcess_TasksForOutput* result) {
    QS_ASSERT(tasks && result, kUnit);
    struct CallFields {
        TQ4RBuildProcess_TaskLinearizer& self;
        ~CallFields() { self.result_ = nullptr; }
    } callFields{*this};
    result_ = result;
    const int count = tasks->GetCount();
    // Counters live on the tasks and may hold values from earlier use, so all are cleared before
    // any edge is counted.
    for (int i = 0; i < count; ++i) tasks->GetItem(i)->SetCounter(0);
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents = tasks->GetItem(i)->GetDependents();
        for (int j = 0; j < dependents->GetCount(); ++j) {
            IQ4RBuildProcess_TaskForOutput& dependent = *dependents->GetItem(j);
            // Counts edges, not distinct predecessors: a dependent listed twice is counted twice
            // here and counted down twice in Place.
            dependent.SetCounter(dependent.GetCounter() + 1);
        }
    }
    const int resultBefore = result->GetCount();
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = tasks->GetItem(i);
        // Tasks already placed through recursion hold -1 and are passed over.
        if (task->GetCounter() == 0) Place(*task);
    }
    if (result->GetCount() - resultBefore < count) RaiseCycle(*tasks);
}

// With edges A to B, A to C and B to D, placing A gives A, B, D, C: D follows B at once, before C
// gets its turn. Recursion goes as deep as the longest such chain.
void TQ4RBuildProcess_TaskLinearizer::Place(IQ4RBuildProcess_TaskForOutput& task) {
    QS_ASSERT(task.GetCounter() == 0, kUnit);
    result_->Add(IntfPtr<IQ4RBuildProcess_TaskForOutput>(&task));
    task.SetCounter(-1);
    TracepaneClient().WriteLine("Adding node: " + task.GetDisplayName());
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents = task.GetDependents();
    for (int i = 0; i < dependents->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> dependent = dependents->GetItem(i);
        // Each counted edge is taken off once, so a dependent should still hold at least 1 here; 0
        // or -1 stops the run before a task is placed twice.
        if (dependent->GetCounter() <= 0) RaiseCyclicDependency(task, *dependent);
        dependent->SetCounter(dependent->GetCounter() - 1);
        if (dependent->GetCounter() == 0) Place(*dependent);
    }
}

void TQ4RBuildProcess_TaskLinearizer::RaiseCycle(IQ4RBuildProcess_TasksForOutput& tasks) {
    // Every task left has a predecessor that is left too; walking back from
    // one through such predecessors must come round to a task met before.
    std::map<IQ4RBuildProcess_TaskForOutput*, IQ4RBuildProcess_TaskForOutput*> predecessor;
    IQ4RBuildProcess_TaskForOutput* start = nullptr;
    for (int i = 0; i < tasks.GetCount(); ++i) {
        IQ4RBuildProcess_TaskForOutput* task = tasks.GetItem(i).get();
        if (task->GetCounter() == -1) continue;
        if (!start) start = task;
        const IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents = task->GetDependents();
        for (int j = 0; j < dependents->GetCount(); ++j) {
            IQ4RBuildProcess_TaskForOutput* dependent = dependents->GetItem(j).get();
            // One unplaced predecessor per task is enough for the walk back, so the first one
            // found is kept.
            if (dependent->GetCounter() != -1) predecessor.try_emplace(dependent, task);
        }
    }
    QS_ASSERT(start, kUnit);
    std::map<IQ4RBuildProcess_TaskForOutput*, int> visited;
    IQ4RBuildProcess_TaskForOutput* task = start;
    // The start may lie behind the cycle rather than on it. If B and C depend on each other and D
    // on C, a walk from D visits D, C, B and stops on meeting C again, so the error names B and C.
    for (int step = 0; !visited.count(task); ++step) {
        visited[task] = step;
        const auto found = predecessor.find(task);
        QS_ASSERT(found != predecessor.end(), kUnit);
        task = found->second;
    }
    // task is on the cycle; its predecessor runs before it on the cycle.
    RaiseCyclicDependency(*predecessor[task], *task);
}

}  // namespace vessaro
