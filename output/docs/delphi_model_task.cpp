#include "output/docs/delphi_model_task.h"

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "framework/components/status_reporter.h"
#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "project/build_process_args.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

void BuildDelphiModel(IQ4RUnitStructure* structure, IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(args, "Q4R_BuildTask_BuildDelphiModel_Imp");
    const IntfPtr<IQ4XStatusReporter> reporter = args->GetStatusReporter();
    QS_ASSERT(reporter, "Q4R_BuildTask_BuildDelphiModel_Imp");
    // Only the contents' unit links read the model in a build, late: it is
    // filled beside the tasks up to them, but on one work thread (a thread
    // of its own would only take turns with this one).
    if (WorkThreadCount() > 1)
        BuildDelphiModelBeside(IntfPtr<IQ4RUnitStructure>(structure), reporter.get());
    else
        BuildDelphiModel(structure, reporter.get());
}

}  // namespace vessaro
