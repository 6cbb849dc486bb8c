#pragma once
// What the commands that run a build's image steps share: the application
// object with the image add-ins installed, a task standing for the image
// steps of one output, and the build's image handler prepared for an output
// of a project.

#include <cstdint>
#include <string>

#include "foundation/base/object.h"
#include "framework/application/main_window_host.h"
#include "project/build_process_args.h"
#include "project/stub_task_for_output.h"
#include "project/task_for_output_interfaces.h"
#include "tools/image_application.h"

namespace vessaro {
class IQ4ROutput;
class IVessaroProject;
class TqsQ4RImageHandler;
class TqsVessaroApplication;
}  // namespace vessaro

namespace vessaro::tool {

// One step of a build for one output, as a task of its own (the image
// steps, the contents link generation): nothing but the output, the name and
// the percent done mean anything here.
class SingleStepTask final : public TStubTaskForOutput {
public:
    SingleStepTask(IntfPtr<IQ4ROutput> output, std::string name, std::uint8_t invokeKind)
        : TStubTaskForOutput(std::move(name)), output_(std::move(output)), invokeKind_(invokeKind) {}
    IntfPtr<IQ4ROutput> GetOutput() override { return output_; }
    std::uint8_t GetInvokeKind() override { return invokeKind_; }
    std::int32_t GetPercentDone() override { return percent_; }
    void SetPercentDone(std::int32_t percent) override { percent_ = percent; }

private:
    IntfPtr<IQ4ROutput> output_;
    std::uint8_t invokeKind_;
    std::int32_t percent_ = 0;
};

// The image handler of a build prepared for one output of the project,
// with the task arguments its image steps take.
struct PreparedImageHandler {
    IntfPtr<TqsQ4RImageHandler> handler;
    IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs;
    IntfPtr<SingleStepTask> task;
};
PreparedImageHandler PrepareImageHandler(const IntfPtr<IVessaroProject>& project, const IntfPtr<IQ4ROutput>& output);

}  // namespace vessaro::tool
