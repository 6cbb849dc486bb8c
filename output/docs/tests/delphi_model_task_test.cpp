// The build task's side of filling the Delphi model: the task's status
// reporter shows the progress.

#include <gtest/gtest.h>

#include <memory>

#include "framework/components/silent_status_reporter.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "objectmodel/tests/shipped_models_fixture.h"
#include "output/docs/delphi_model_task.h"
#include "framework/components/project_services.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Task arguments of which only the status reporter is used.
class ReporterOnlyTaskArgs : public TInterfacedObject, public IQ4RBuildProcess_ExecuteTaskArgs {
public:
    // Apart from the build depth and the reporter, the getters hand out null, so a task that came
    // to need the project, outputs or variables would have nothing to work with here.
    IntfPtr<IVessaroProject> GetProject() override { return nullptr; }
    std::uint8_t GetBuildDepth() override { return kBuildDepthNormal; }
    IntfPtr<IQ4ROutputs_ReadOnly> GetOutputs() override { return nullptr; }
    IntfPtr<IQ4RBuildProcess_Variables> GetVariables() override { return nullptr; }
    IntfPtr<IqsProcessingMessages> GetMessages() override { return nullptr; }
    IntfPtr<IQ4XStatusReporter> GetStatusReporter() override { return reporter; }
    void SetStatusReporter(IntfPtr<IQ4XStatusReporter> value) override { reporter = std::move(value); }
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() override { return nullptr; }

    // Starts null, which the first call of the test depends on.
    IntfPtr<IQ4XStatusReporter> reporter;
};

using DelphiModelTask = ShippedModelsFixture;

TEST_F(DelphiModelTask, BuildsWithTheTasksStatusReporter) {
    const IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    auto unit = std::make_unique<TOPascal_Unit>();
    unit->Name = "UOnly";
    structure->AddUnit(std::move(unit));
    structure->Link();
    const IntfPtr<ReporterOnlyTaskArgs> args(new ReporterOnlyTaskArgs);
    // The reporter is still null at this point, and the build must assert instead of running
    // without progress.
    EXPECT_THROW(BuildDelphiModel(structure.get(), args.get()), EAssertionFailed);
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    args->reporter = reporter;
    BuildDelphiModel(structure.get(), args.get());
    // One unit makes one step, so maximum and position are both 1 and the text is that unit's
    // name. These checks come before the wait: the progress has to be complete when
    // BuildDelphiModel returns, even if the filling is not.
    EXPECT_EQ(reporter->GetMax(), 1);
    EXPECT_EQ(reporter->GetPosition(), 1);
    EXPECT_EQ(reporter->GetStatusText(), "UOnly");
    // With more than one work thread the units are filled beside.
    WaitForDelphiModel();
    // Counted only after the wait, when the filling has ended. One instance of each is expected
    // although the build was called twice, so the refused call must not leave an extra one behind.
    EXPECT_EQ(TDelphi_DelphiCode::ObjectType()->GetInstanceCount(false), 1);
    EXPECT_EQ(TDelphi_Unit::ObjectType()->GetInstanceCount(false), 1);
}

}  // namespace
}  // namespace vessaro
