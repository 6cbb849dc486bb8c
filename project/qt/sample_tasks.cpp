// The sample task list.

#include "project/qt/sample_tasks.h"

#include <string>

#include "project/stub_task_for_output.h"
#include "project/tasks/task_for_output.h"

namespace vessaro {

// Builds a new list on each call, holding six stub tasks that carry nothing but a display name, in
// the order in which the progress window will show them as rows.
IntfPtr<IQ4RBuildProcess_TasksForOutput> SampleTaskList() {
    const IntfPtr<TQ4RBuildProcess_TasksForOutput> tasks(new TQ4RBuildProcess_TasksForOutput);
    for (const char* name : {"Parse Units", "Build Unit Structure", "Unit Topic Files (HTML)", "Topic Structure (HTML)",
                             "HTML Files (HTML)", "Compile Help (HTML)"})
        tasks->Add(IntfPtr<IQ4RBuildProcess_TaskForOutput>(new TStubTaskForOutput(name)));
    return tasks;
}

}  // namespace vessaro
