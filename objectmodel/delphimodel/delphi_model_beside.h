#pragma once
// Filling the Delphi model beside a build: the build's later tasks go on
// while a kept thread fills it, and whoever reads the model waits for it
// first (the contents' unit links, the end of the build, the next fill).

#include "foundation/base/object.h"

namespace vessaro {

class IQ4RUnitStructure;
class IQ4XStatusReporter;

// Deletes the old model and makes the new DelphiCode object here (as
// BuildDelphiModel does, after waiting for a fill still going on), leaves
// the reporter as the filling would (one step per unit, the last unit's
// name as text), then fills one Unit object per unit on a kept thread,
// holding the structure until it is done. When no thread can be had, it is
// filled here. The structure and the reporter are required (assertions).
void BuildDelphiModelBeside(const IntfPtr<IQ4RUnitStructure>& structure, IQ4XStatusReporter* reporter);

// Until the model being filled beside, if any, is filled; then traces its
// universe population and raises what the filling failed with, once.
void WaitForDelphiModel();

// WaitForDelphiModel for a way out that must not throw: a failure is
// dropped.
void WaitForDelphiModelQuietly() noexcept;

}  // namespace vessaro
