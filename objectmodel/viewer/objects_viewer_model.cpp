/*
 * Takes a snapshot of the instance counts as text: the total first, then a row for each namespace
 * with its types as child rows.
 */
#include "objectmodel/viewer/objects_viewer_model.h"

#include "foundation/base/errors.h"
#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_ObjectsViewer";

}  // namespace

void TQ4XObjectsViewerModel::Initialize(IQ4X_ObjectModels* models) {
    QS_ASSERT(models, kUnit);
    total_ = std::to_string(models->GetUniversePopulation());
    // Dropping the old rows lets a second call replace the snapshot instead of adding to it.
    rows_.clear();
    for (int n = 0; n < models->GetNamespaceCount(); ++n) {
        const IntfPtr<IQ4X_ObjectModelNamespace> nameSpace = models->GetNamespace(n);
        // The namespace's count is asked of the namespace itself, not summed from the type rows.
        TObjectsViewerRow row{nameSpace->GetName(), std::to_string(nameSpace->GetInstanceCount()), {}};
        for (int t = 0; t < nameSpace->GetObjectTypeCount(); ++t) {
            const IntfPtr<IQ4X_ObjectType> type = nameSpace->GetObjectType(t);
            row.children.push_back({type->GetName(), std::to_string(type->GetInstanceCount(false)), {}});
        }
        rows_.push_back(std::move(row));
    }
}

}  // namespace vessaro
