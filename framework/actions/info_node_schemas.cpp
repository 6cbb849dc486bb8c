// Tree definitions and their list.

#include "framework/actions/info_node_schemas.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/actions/info_node_classes.h"

namespace vessaro {

TqsInfoNodeTreeSchema::TqsInfoNodeTreeSchema(std::string name, IqsInfoNodeSystem* system)
    : name_(std::move(name)), root_(new TqsWriteableInfoNodeClassExBase(system, "")) {}

void TqsInfoNodeTreeSchemas::Add(IntfPtr<IqsInfoNodeTreeSchema> schema) {
    QS_ASSERT(schema, "QS_Q4XInfoNodeSystem_Imp");
    items_.push_back(std::move(schema));
}

IntfPtr<IqsInfoNodeTreeSchema> TqsInfoNodeTreeSchemas::AddNew(const std::string& name) {
    items_.emplace_back(new TqsInfoNodeTreeSchema(name, TheInfoNodeSystem().get()));
    return items_.back();
}

IntfPtr<IqsInfoNodeTreeSchema> TqsInfoNodeTreeSchemas::GetItem(int index) {
    if (index < 0 || index >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

IntfPtr<IqsInfoNodeTreeSchema> TqsInfoNodeTreeSchemas::Find(const std::string& name) {
    for (const IntfPtr<IqsInfoNodeTreeSchema>& schema : items_)
        if (SameText(schema->GetName(), name)) return schema;
    return nullptr;
}

IntfPtr<IqsInfoNodeTreeSchema> TqsInfoNodeTreeSchemas::FindOrAdd(const std::string& name) {
    IntfPtr<IqsInfoNodeTreeSchema> found = Find(name);
    return found ? found : AddNew(name);
}

}  // namespace vessaro
