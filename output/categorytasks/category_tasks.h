#pragma once
// The build tasks "LoadCategories" and "BuildCategoryStructure" and the
// build variable "CategorySystem" whose value they fill.

#include <string>
#include <vector>

#include "project/build_task.h"

namespace vessaro {

class IqsCategorySystem;
class IQ4RBuildProcess_TaskForOutput;
class IQ4XStandardComponentFactory;

// Clears the system, then reads the global file (when it exists) and the
// project's files in order; each file counts one step of the task's
// progress, made only when it loads. Without any file the task is done.
void LoadCategories(IqsCategorySystem& categories, const std::string& globalFile,
                    const std::vector<std::string>& projectFiles, IQ4RBuildProcess_TaskForOutput& task);

class TQ4RBuildProcessTask_LoadCategories final : public TQ4RBuildProcess_BaseTask {
public:
    void Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) override;
};

class TQ4RBuildProcessTask_BuildCategoryStructure final : public TQ4RBuildProcess_BaseTask {
public:
    void Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) override;
};

// The two tasks in "BuildProcess/Tasks" and the value factory of
// "CategorySystem" (a new empty category system per build) in
// "BuildProcess/Variables".
void RegisterCategoryTasks(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
