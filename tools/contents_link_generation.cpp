// The task arguments of a command's link generation.

#include "tools/contents_link_generation.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/named_value.h"
#include "output/topicstructure/toc_interfaces.h"
#include "output/topicstructure/toc_link_generator.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/outputs/outputs.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/model/unit_structure.h"
#include "tools/image_step_support.h"

namespace vessaro::tool {

namespace {

// Only "UnitStructure" is known.
class UnitStructureVariable final : public TInterfacedObject, public virtual IQ4RBuildProcess_Variables {
public:
    // The value is created empty, as one of the interface kind, and gets the unit structure in the
    // body. It is the one value that all four lookups below hand out.
    explicit UnitStructureVariable(IntfPtr<IQ4RUnitStructure> units)
        : value_(new TQ4XSimpleNamedValue("UnitStructure", {}, TQ4XSimpleNamedValue::kInterfaceKind)) {
        // Stored as a plain IInterface, so whoever reads the variable has to get from there back
        // to the unit structure's own interface.
        value_->SetInterface(IntfPtr<IInterface>(units.get()));
    }
    // The strict lookup: it asks FindVariable and turns a null answer into an internal error.
    // Asking for "Outputs", for example, raises "No build variable Outputs in this command".
    IntfPtr<IQ4XSimpleNamedValue> GetVariable(const std::string& name) override {
        IntfPtr<IQ4XSimpleNamedValue> found = FindVariable(name);
        if (!found) RaiseInternalError("No build variable " + name + " in this command", "GenerateContentsLinks");
        return found;
    }
    // The comparison is exact, so "unitstructure" gives null. Callers that can do without a
    // variable use this form, as it does not raise.
    IntfPtr<IQ4XSimpleNamedValue> FindVariable(const std::string& name) override {
        return name == "UnitStructure" ? value_ : nullptr;
    }
    // The output is ignored here and in FindVariableForOutput: the command has a single output, so
    // there are no values that differ by output.
    IntfPtr<IQ4XSimpleNamedValue> GetVariableForOutput(const std::string& name, IQ4ROutput*) override {
        return GetVariable(name);
    }
    IntfPtr<IQ4XSimpleNamedValue> FindVariableForOutput(const std::string& name, IQ4ROutput*) override {
        return FindVariable(name);
    }

private:
    IntfPtr<IQ4XSimpleNamedValue> value_;
};

// Answers a generator's questions about the build from three stored pointers. Outputs, messages
// and status reporter are null, so a generator run through GenerateContentsLinks must cope without
// them.
class GenerationTaskArgs final : public TInterfacedObject, public virtual IQ4RBuildProcess_ExecuteTaskArgs {
public:
    GenerationTaskArgs(IntfPtr<IVessaroProject> project, IntfPtr<IQ4RBuildProcess_TaskForOutput> task,
                       IntfPtr<IQ4RBuildProcess_Variables> variables)
        : project_(std::move(project)), task_(std::move(task)), variables_(std::move(variables)) {}
    IntfPtr<IVessaroProject> GetProject() override { return project_; }
    std::uint8_t GetBuildDepth() override { return kBuildDepthNormal; }
    // Null even though the project has outputs; the output is reached through the current task or
    // the project.
    IntfPtr<IQ4ROutputs_ReadOnly> GetOutputs() override { return nullptr; }
    IntfPtr<IQ4RBuildProcess_Variables> GetVariables() override { return variables_; }
    IntfPtr<IqsProcessingMessages> GetMessages() override { return nullptr; }
    IntfPtr<IQ4XStatusReporter> GetStatusReporter() override { return nullptr; }
    // Discards the reporter, so GetStatusReporter still answers null afterwards.
    void SetStatusReporter(IntfPtr<IQ4XStatusReporter>) override {}
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() override { return task_; }

private:
    IntfPtr<IVessaroProject> project_;
    IntfPtr<IQ4RBuildProcess_TaskForOutput> task_;
    IntfPtr<IQ4RBuildProcess_Variables> variables_;
};

}  // namespace

// Sets up just enough of a project for the generators: project, outputs, one output, a task for
// it, then the arguments around them. The links end up in `toc`; the project and its output last
// no longer than the call.
void GenerateContentsLinks(IQ4RTOC& toc, const std::string& projectName, const std::string& format,
                           IntfPtr<IQ4RUnitStructure> units) {
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->SetName(projectName);
    // The outputs are built on the project and then given back to it, which closes a ring of
    // references that would not come apart on its own.
    const IntfPtr<TQ4ROutputs> outputs(new TQ4ROutputs(*project));
    project->SetOutputs(outputs);
    const IntfPtr<IQ4ROutput> output = outputs->AddNewForEngine(format, format);
    // The project, its outputs and the output's settings refer to each
    // other: break that at the end.
    struct OutputRelease {
        TQ4ROutputs& outputs;
        IQ4ROutput& output;
        // A destructor, so the ring is also broken when a generator raises. The task arguments are
        // declared after `release` and thus go before it runs, while `outputs` and `output`,
        // declared earlier, are still valid for the two references.
        ~OutputRelease() {
            outputs.Remove(&output);
            output.DeepRelease();
        }
    } release{*outputs, *output};
    // The task ties the arguments to the output and carries the step name of the build's second
    // phase.
    const IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs(new GenerationTaskArgs(
        project, IntfPtr<IQ4RBuildProcess_TaskForOutput>(new SingleStepTask(output, "BuildTopicStructurePhase2", 1)),
        IntfPtr<IQ4RBuildProcess_Variables>(new UnitStructureVariable(std::move(units)))));
    // The category of link generators must be in the registry by now, so components have to be
    // registered before this function is called.
    const IntfPtr<IQ4RTocLinkGeneratorArgs> args(new TQ4RTocLinkGeneratorArgs(
        taskArgs, TheComponentRegistry()->MustFindCategory(kTOCLinkGeneratorsCategory)));
    toc.GenerateLinks(args.get());
}

}  // namespace vessaro::tool
