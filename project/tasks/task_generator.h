#pragma once
// The expansion of the declared build tasks for the outputs of one build:
// one task for output per per-build task, one per output served for each
// per-output task, with the edges of the declarations' after and before
// relations.

#include <map>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

class IQ4ROutputs_ReadOnly;
class IQ4RBuildProcess_TaskInfo;

class IQ4RBuildProcess_TaskForOutputGenerator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D74010D5-C2DA-11D4-990C-0080ADC83DCD}");
    // Appends the expanded tasks to the empty result, in the order of the
    // task list and, within a per-output task, of the outputs. Every task
    // must be declared: one that is not stops the expansion with an error
    // naming it.
    virtual void Generate(const std::vector<IntfPtr<IQ4XComponent>>& tasks, IQ4ROutputs_ReadOnly* outputs,
                          IQ4RBuildProcess_TasksForOutput* result) = 0;
};

class TQ4RBuildProcess_TaskForOutputGenerator final : public TInterfacedObject,
                                                      public virtual IQ4RBuildProcess_TaskForOutputGenerator {
public:
    void Generate(const std::vector<IntfPtr<IQ4XComponent>>& tasks, IQ4ROutputs_ReadOnly* outputs,
                  IQ4RBuildProcess_TasksForOutput* result) override;

private:
    struct KeyLess {
        bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
    };
    using TKeyMap = std::map<std::string, IntfPtr<IQ4RBuildProcess_TaskForOutput>, KeyLess>;

    void GenerateAllTheTasks();
    void Resolve(IQ4RBuildProcess_TaskForOutput& task);
    // The tasks for output of the referenced task that T runs after or
    // before: its per-build task, T's output's one (none when it does not
    // serve that output), or one per output it serves when T runs per build.
    std::vector<IntfPtr<IQ4RBuildProcess_TaskForOutput>> Partners(IQ4RBuildProcess_TaskForOutput& task,
                                                                   IQ4XComponent& referenced);
    IntfPtr<IQ4RBuildProcess_TaskForOutput> FindTaskForOutputFor(IQ4XComponent& task, IQ4ROutput* output);
    IntfPtr<IQ4RBuildProcess_TaskForOutput> MustFindTaskForOutputFor(IQ4XComponent& task, IQ4ROutput* output);
    bool Serves(IQ4RBuildProcess_TaskInfo& info, IQ4ROutput& output);

    // Set for one call only.
    const std::vector<IntfPtr<IQ4XComponent>>* tasks_ = nullptr;
    IQ4ROutputs_ReadOnly* outputs_ = nullptr;
    IQ4RBuildProcess_TasksForOutput* result_ = nullptr;
    TKeyMap allExpandedTasks_;
};

// Adds every task to the dependents of each of its prerequisites, so that
// the dependents lists hold every edge of the build.
void LinkExecuteBeforeTasks(IQ4RBuildProcess_TasksForOutput* tasks);

}  // namespace vessaro
