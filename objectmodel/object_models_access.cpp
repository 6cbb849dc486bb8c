/*
 * Gives access to the active models service through one kept component, and completes its models
 * unless that has already begun. Both functions assert that the instance supports the interface
 * they ask for.
 */
#include "objectmodel/object_models_access.h"

#include "foundation/base/errors.h"
#include "objectmodel/kept_component.h"
#include "objectmodel/object_models.h"

namespace vessaro {

IntfPtr<IQ4X_ObjectModels> Q4X_GetObjectModels() {
    static TKeptComponent kept(kObjectModelsService);
    IntfPtr<IQ4X_ObjectModels> models = Supports<IQ4X_ObjectModels>(kept.ActiveInstance().get());
    QS_ASSERT(models, "Q4X_ObjectModel");
    return models;
}

void CompleteObjectModels() {
    const IntfPtr<IQ4X_ObjectModels_Internal> models = Supports<IQ4X_ObjectModels_Internal>(Q4X_GetObjectModels().get());
    QS_ASSERT(models, "Q4X_ObjectModel");
    if (!models->GetCompleted()) models->CompleteModels();
}

}  // namespace vessaro
