#include "objectmodel/delphimodel/kept_model_lookups.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "objectmodel/object_models.h"

namespace vessaro {

std::uint64_t ObjectModelsGeneration() {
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

}  // namespace vessaro
