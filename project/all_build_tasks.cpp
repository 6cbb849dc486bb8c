/*
 * Gathers the components of the registry's build task category into a vector, in index order,
 * after asserting that the registry exists.
 */
#include "project/all_build_tasks.h"

#include "foundation/base/errors.h"
#include "framework/components/component_registry.h"
#include "project/build_categories.h"

namespace vessaro {

std::vector<IntfPtr<IQ4XComponent>> GetAllBuildTasks() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, "Q4R_BuildProcess");
    const IntfPtr<IQ4XComponents> components = registry->MustFindCategory(kBuildTasksCategory)->GetComponents();
    std::vector<IntfPtr<IQ4XComponent>> tasks;
    // Reserved from the count, so the appends below need not reallocate.
    tasks.reserve(static_cast<size_t>(components->GetCount()));
    for (int i = 0; i < components->GetCount(); ++i) tasks.push_back(components->GetItem(i));
    return tasks;
}

}  // namespace vessaro
