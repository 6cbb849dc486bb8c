#include "objectmodel/delphimodel/kept_model_lookups.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "objectmodel/object_models.h"

namespace vessaro {

namespace {
// The generation a scope on this thread holds, 0 outside every scope.
thread_local std::uint64_t heldGeneration = 0;
}  // namespace

std::uint64_t ObjectModelsGeneration() {
    if (heldGeneration != 0) return heldGeneration;
    // The component is held counted, so its address is never reused while
    // kept: a detached component (its registry released) means a new service.
    static IntfPtr<IQ4XComponent> component;
    static std::uint64_t generation = 0;
    if (!component || !component->GetCategory()) {
        QS_ASSERT(TheComponentRegistry(), "Q4X_KeptModelLookups");
        component = TheComponentRegistry()->FindComponentByPath(kObjectModelsService, true);
        ++generation;
    }
    return generation;
}

KeptModelGenerationScope::KeptModelGenerationScope() : outer_(heldGeneration == 0) {
    if (outer_) heldGeneration = ObjectModelsGeneration();
}

KeptModelGenerationScope::~KeptModelGenerationScope() {
    if (outer_) heldGeneration = 0;
}

}  // namespace vessaro
