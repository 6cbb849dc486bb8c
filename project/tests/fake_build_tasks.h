#pragma once
// Build tasks whose bodies a test gives, and what running a task list of
// them through the executors needs: their declarations, the resolver that
// makes them, a logger of warnings and how the run stopped.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "project/build_process_args.h"
#include "project/build_task.h"
#include "project/tasks/task_list_executors.h"

namespace vessaro::testing_support {

using TaskBody = std::function<void(IQ4RBuildProcess_ExecuteTaskArgs&)>;

class TFakeTask final : public TQ4RBuildProcess_BaseTask {
public:
    explicit TFakeTask(TaskBody body) : body_(std::move(body)) {}
    void Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) override { body_(*args); }

private:
    TaskBody body_;
};

class TWarningsLogger final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

// Counts max units, then steps done of them.
inline TaskBody Progress(int max, int done) {
    return [max, done](IQ4RBuildProcess_ExecuteTaskArgs& args) {
        IQ4RBuildProcess_TaskForOutput& task = *args.GetCurrentTask();
        for (int i = 0; i < max; ++i) task.IncProgressMax();
        for (int i = 0; i < done; ++i) task.StepProgress();
    };
}

inline TaskBody SetsStatus(std::uint8_t status) {
    return [status](IQ4RBuildProcess_ExecuteTaskArgs& args) { args.GetCurrentTask()->SetStatus(status); };
}

// Task declarations of those names in that order, invoked for invokeFor; a
// name in requirements runs after the one before it with that requirement.
inline std::string TaskDeclarations(const std::vector<std::string>& names, const std::map<std::string, int>& requirements,
                                    const std::string& invokeFor = "Build") {
    std::string declarations;
    for (size_t i = 0; i < names.size(); ++i) {
        declarations += "<Task Name=\"" + names[i] + "\" InvokeForEach=\"" + invokeFor + "\">";
        const auto requirement = requirements.find(names[i]);
        if (requirement != requirements.end())
            declarations += "<ExecutePosition><ExecuteAfter Task=\"" + names[i - 1] + "\" SuccessRequirement=\"" +
                            std::to_string(requirement->second) + "\"/></ExecutePosition>";
        declarations += "</Task>\n";
    }
    return declarations;
}

// Makes each task with the body named after its component, or one that does nothing.
inline TBuildTaskInstanceResolver FakeTasks(std::map<std::string, TaskBody> bodies) {
    return [bodies = std::move(bodies)](IQ4XComponent& component) {
        const auto body = bodies.find(component.GetName());
        return IntfPtr<IQ4RBuildProcess_Task>(
            new TFakeTask(body == bodies.end() ? [](IQ4RBuildProcess_ExecuteTaskArgs&) {} : body->second));
    };
}

// Runs the list through the standard outer executor; says how it stopped:
// "(not stopped)", "break", "Aborting build process" or "silent abort".
inline std::string RunTaskList(IQ4RBuildProcess_TaskListExecutorArgs* args, IQ4RBuildProcess_TaskListExecutor_Inner* inner) {
    try {
        StandardTaskListExecutorOuter()->Execute(args, inner);
    } catch (const EQSBreak&) {
        return "break";
    } catch (const EAbort& e) {
        return e.Message() == "Aborting build process" ? e.Message() : "silent abort";
    }
    return "(not stopped)";
}

}  // namespace vessaro::testing_support
