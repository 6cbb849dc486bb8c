#pragma once
// A small task list of a build for the screenshots of the progress window:
// tasks known only by their display names.

#include "project/task_for_output_interfaces.h"

namespace vessaro {

IntfPtr<IQ4RBuildProcess_TasksForOutput> SampleTaskList();

}  // namespace vessaro
