// The application with the image add-ins and the build's image handler
// prepared for one output, for the commands that run image steps.

#include "tools/image_step_support.h"

#include "foundation/messages/processing_messages.h"
#include "framework/application/image_addins.h"
#include "framework/application/vessaro_application.h"
#include "framework/components/q4x_objects.h"
#include "output/imagehandler/image_handler.h"
#include "output/images/image_format_addins.h"
#include "project/build_process_args.h"
#include "project/outputs/outputs.h"
#include "project/tasks/task_for_output.h"
#include "project/vessaro_project.h"

namespace vessaro::tool {

// Builds by hand the chain of arguments an image step takes, without running a whole build: a list
// holding only the given output goes into the build arguments, and these into the task arguments.
// A SingleStepTask for the same output becomes the current task. The handler is prepared last,
// when the arguments are complete, and is returned together with the arguments and the task so
// that the caller keeps all three alive.
PreparedImageHandler PrepareImageHandler(const IntfPtr<IVessaroProject>& project, const IntfPtr<IQ4ROutput>& output) {
    const IntfPtr<TQ4ROutputs_ReadOnly> chosen(new TQ4ROutputs_ReadOnly);
    chosen->Add(output);
    const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> buildArgs(new TQ4RBuildProcess_TaskListExecutorArgs(
        project, chosen, IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
        IntfPtr<IQ4RBuildProcess_TasksForOutput>(new TQ4RBuildProcess_TasksForOutput), kBuildDepthNormal));
    const IntfPtr<TQ4RBuildProcess_ExecuteTaskArgs> taskArgs(new TQ4RBuildProcess_ExecuteTaskArgs(buildArgs.get()));
    PreparedImageHandler prepared;
    prepared.task = IntfPtr<SingleStepTask>(new SingleStepTask(output, "ProcessImages", 0));
    taskArgs->SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput>(prepared.task.get()));
    // Shares the object with the local taskArgs, so the arguments live on in the result after this
    // function returns.
    prepared.taskArgs = IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs>(taskArgs.get());
    prepared.handler = IntfPtr<TqsQ4RImageHandler>(new TqsQ4RImageHandler);
    prepared.handler->Prepare(prepared.taskArgs.get());
    return prepared;
}

}  // namespace vessaro::tool
