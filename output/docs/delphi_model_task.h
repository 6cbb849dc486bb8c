#pragma once
// The build task's side of filling the Delphi model: the model is built
// from the build's unit structure with the progress on the task's status
// reporter.

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4RUnitStructure;

// BuildDelphiModel of the object model with the arguments' status reporter,
// filled beside when the build has more than one work thread
// (delphi_model_beside.h); the arguments and their reporter are required
// (assertions).
void BuildDelphiModel(IQ4RUnitStructure* structure, IQ4RBuildProcess_ExecuteTaskArgs* args);

}  // namespace vessaro
