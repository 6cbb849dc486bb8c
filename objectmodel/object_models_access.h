#pragma once
// The accessor of the object-models service.

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

// The active instance of "Services/ObjectModels", looked up on first use and
// kept while its registry lives; the registry must exist (assertion).
IntfPtr<IQ4X_ObjectModels> Q4X_GetObjectModels();

// After every package has loaded: completes the models once.
void CompleteObjectModels();

}  // namespace vessaro
