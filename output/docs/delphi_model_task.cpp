#include "output/docs/delphi_model_task.h"

#include "foundation/base/errors.h"
#include "framework/components/status_reporter.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "project/build_process_args.h"

namespace vessaro {

void BuildDelphiModel(IQ4RUnitStructure* structure, IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(args, "Q4R_BuildTask_BuildDelphiModel_Imp");
    const IntfPtr<IQ4XStatusReporter> reporter = args->GetStatusReporter();
    QS_ASSERT(reporter, "Q4R_BuildTask_BuildDelphiModel_Imp");
    BuildDelphiModel(structure, reporter.get());
}

}  // namespace vessaro
