/*
 * Resolves a component path to the component's active instance, searching the registry only when
 * nothing is kept or the kept component no longer has a category.
 */
#include "objectmodel/kept_component.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"

namespace vessaro {

TKeptComponent::TKeptComponent(std::string path) : path_(std::move(path)) {}
TKeptComponent::~TKeptComponent() = default;

IntfPtr<IInterface> TKeptComponent::ActiveInstance() {
    QS_ASSERT(TheComponentRegistry(), "Q4X_KeptComponent");
    if (!component_ || !component_->GetCategory())
        component_ = TheComponentRegistry()->FindComponentByPath(path_, true);
    // Asked for on every call and not kept, so only the component lookup is saved.
    return component_->GetActiveInstance();
}

void TKeptComponent::Clear() { component_.reset(); }

}  // namespace vessaro
