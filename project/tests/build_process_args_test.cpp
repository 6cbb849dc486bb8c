/*
 * Checks the two argument objects of a build: one for the whole task list, and one made from it
 * for executing tasks. The second takes over the project, outputs, messages, variables, depth and
 * status reporter as they stand when it is made. Both share a single variables object, and each
 * releases the build's variables when it dies, so the tests count freed objects to see that a
 * double release does no damage. Null arguments must be refused on construction.
 */
#include "project/build_process_args.h"

#include <gtest/gtest.h>

#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/named_value.h"
#include "framework/components/silent_status_reporter.h"
#include "project/build_task.h"
#include "project/tests/variables_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Adds the remaining parts of a build to the variables fixture: a project, a list of its two
// outputs, a message list and an empty task list.
class BuildProcessArgs : public VariablesFixture {
protected:
    // Makes a new object on each call, so a test can let it die and watch what that releases.
    IntfPtr<TQ4RBuildProcess_TaskListExecutorArgs> NewTaskListArgs() {
        return IntfPtr<TQ4RBuildProcess_TaskListExecutorArgs>(
            new TQ4RBuildProcess_TaskListExecutorArgs(project, outputs, messages, tasks, kBuildDepthShallow));
    }

    IntfPtr<IVessaroProject> project{new TFakeProject};
    IntfPtr<IQ4ROutputs_ReadOnly> outputs{new TFakeOutputs({help, web})};
    IntfPtr<IqsProcessingMessages> messages{new TqsProcessingMessages};
    IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks{new TFakeTasksForOutput};
};

TEST_F(BuildProcessArgs, TaskArgumentsTakeWhatTheTaskListArgumentsHoldAtThatMoment) {
    const IntfPtr<TQ4RBuildProcess_TaskListExecutorArgs> listArgs = NewTaskListArgs();
    EXPECT_EQ(listArgs->GetProject(), project);
    EXPECT_EQ(listArgs->GetOutputs(), outputs);
    EXPECT_EQ(listArgs->GetMessages(), messages);
    EXPECT_EQ(listArgs->GetTasks(), tasks);
    EXPECT_EQ(listArgs->GetBuildDepth(), kBuildDepthShallow);
    EXPECT_FALSE(listArgs->GetStatusReporter());
    // No variables were passed in: the task-list arguments make their own.
    ASSERT_TRUE(Supports<TQ4RBuildProcess_Variables>(listArgs->GetVariables().get()));
    const IntfPtr<IQ4XStatusReporter> first(new TSilentStatusReporter);
    listArgs->SetStatusReporter(first);

    const IntfPtr<TQ4RBuildProcess_ExecuteTaskArgs> taskArgs(new TQ4RBuildProcess_ExecuteTaskArgs(listArgs.get()));
    // Replaced after the task arguments were made, to show that these keep the earlier reporter
    // and do not ask the list arguments again.
    listArgs->SetStatusReporter(IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    EXPECT_EQ(taskArgs->GetStatusReporter(), first);
    EXPECT_EQ(taskArgs->GetProject(), project);
    EXPECT_EQ(taskArgs->GetOutputs(), outputs);
    EXPECT_EQ(taskArgs->GetMessages(), messages);
    // The same object and not a copy, so what one task stores there is seen through the list
    // arguments too.
    EXPECT_EQ(taskArgs->GetVariables(), listArgs->GetVariables());
    EXPECT_EQ(taskArgs->GetBuildDepth(), kBuildDepthShallow);
    // The current task is not taken from the list arguments; it stays null until set.
    EXPECT_FALSE(taskArgs->GetCurrentTask());
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> current(new TFakeTaskForOutput(help, 1));
    taskArgs->SetCurrentTask(current);
    EXPECT_EQ(taskArgs->GetCurrentTask(), current);

    // What a task gets: a base task does nothing with it.
    const IntfPtr<IQ4RBuildProcess_Task> task(new TQ4RBuildProcess_BaseTask);
    // Passes if nothing is raised.
    task->Execute(taskArgs.get());
}

TEST_F(BuildProcessArgs, EveryArgumentObjectReleasesTheBuildsVariablesWhenItDies) {
    // Counts the freed objects. It is declared first so that it outlives the factory, which refers
    // to it.
    int freed = 0;
    const IntfPtr<IInterface> factoryInstance(new TObjectFactory(freed));
    // One object per output and one global: with the two outputs that makes two for Pages and one
    // for Total, three in all.
    Declare({{"Pages", kBuildVariableObject, kBuildVariablePerOutput, true, true, factoryInstance},
             {"Total", kBuildVariableObject, kBuildVariableGlobal, true, true, factoryInstance}});
    IntfPtr<TQ4RBuildProcess_TaskListExecutorArgs> listArgs = NewTaskListArgs();
    IntfPtr<IQ4RBuildProcess_Variables> variables = listArgs->GetVariables();
    // The objects come into being here, so this must run before pages is asked for its object.
    Supports<IQ4RBuildProcess_Variables_Internal>(variables.get())->InitializeVariables(outputs.get());
    const IntfPtr<IQ4XSimpleNamedValue> pages = variables->GetVariableForOutput("Pages", help.get());
    ASSERT_TRUE(pages->GetObject());

    IntfPtr<TQ4RBuildProcess_ExecuteTaskArgs> taskArgs(new TQ4RBuildProcess_ExecuteTaskArgs(listArgs.get()));
    taskArgs.reset();
    // The two Pages objects are gone although the list arguments still live; the global Total is
    // kept.
    EXPECT_EQ(freed, 2);
    // The named value held by the test outlives the release, but its object has been cleared.
    EXPECT_FALSE(pages->GetObject());
    EXPECT_NE(variables->FindVariableForOutput("Total", nullptr)->GetObject(), nullptr);
    // The task-list arguments release again: nothing is freed twice.
    listArgs.reset();
    EXPECT_EQ(freed, 2);
    variables.reset();
    // Dropping the last reference to the variables frees the global object as well: 2 + 1 = 3.
    EXPECT_EQ(freed, 3);
}

TEST_F(BuildProcessArgs, NilArgumentsAreRefused) {
    // Forwards whatever it is given to the constructor, so that each line below differs from a
    // valid call in one argument.
    const auto NewArgs = [](auto... args) {
        return IntfPtr<TQ4RBuildProcess_TaskListExecutorArgs>(new TQ4RBuildProcess_TaskListExecutorArgs(args...));
    };
    // Typed null pointers, so each fits its parameter just as the real object would.
    const IntfPtr<IVessaroProject> noProject;
    const IntfPtr<IQ4ROutputs_ReadOnly> noOutputs;
    const IntfPtr<IqsProcessingMessages> noMessages;
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> noTasks;
    // With the other arguments valid, the assertion can be due to the null one alone.
    EXPECT_THROW(NewArgs(noProject, outputs, messages, tasks, std::uint8_t{0}), EAssertionFailed);
    EXPECT_THROW(NewArgs(project, noOutputs, messages, tasks, std::uint8_t{0}), EAssertionFailed);
    EXPECT_THROW(NewArgs(project, outputs, noMessages, tasks, std::uint8_t{0}), EAssertionFailed);
    EXPECT_THROW(NewArgs(project, outputs, messages, noTasks, std::uint8_t{0}), EAssertionFailed);
    EXPECT_THROW(IntfPtr<TQ4RBuildProcess_ExecuteTaskArgs>(new TQ4RBuildProcess_ExecuteTaskArgs(nullptr)),
                 EAssertionFailed);
}

}  // namespace
