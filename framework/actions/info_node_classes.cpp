// The node classes of the info-node system and their lists.

#include "framework/actions/info_node_classes.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

TqsWriteableInfoNodeClassExBase::TqsWriteableInfoNodeClassExBase(std::string id)
    : id_(std::move(id)),
      children_(new TqsUnsortedinfoNodeClasses),
      runtimeInfo_(new TqsInfoNodeClassRuntimeInfo) {}

IntfPtr<IqsWriteableInfoNodeClass> TqsUnsortedinfoNodeClasses::AddNew(const std::string& id) {
    IntfPtr<IqsWriteableInfoNodeClass> nodeClass(new TqsWriteableInfoNodeClassExBase(id));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(InsertPosition(id)), nodeClass);
    return nodeClass;
}

IntfPtr<IqsWriteableInfoNodeClass> TqsUnsortedinfoNodeClasses::GetItem(int index) {
    if (index < 0 || index >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

IntfPtr<IqsWriteableInfoNodeClass> TqsUnsortedinfoNodeClasses::Find(const std::string& id) {
    for (const IntfPtr<IqsWriteableInfoNodeClass>& item : items_)
        if (SameText(item->GetID(), id)) return item;
    return nullptr;
}

IntfPtr<IqsWriteableInfoNodeClass> TqsUnsortedinfoNodeClasses::FindRequired(const std::string& id) {
    IntfPtr<IqsWriteableInfoNodeClass> found = Find(id);
    if (!found) throw Exception("Unable to find nodeclass with nodeID=" + id);
    return found;
}

size_t TqsUnsortedinfoNodeClasses::InsertPosition(const std::string&) { return items_.size(); }

size_t TqsSortedinfoNodeClasses::InsertPosition(const std::string& id) {
    const auto position = std::upper_bound(items_.begin(), items_.end(), id,
                                           [](const std::string& key, const IntfPtr<IqsWriteableInfoNodeClass>& item) {
                                               return CompareText(key, item->GetID()) < 0;
                                           });
    return static_cast<size_t>(position - items_.begin());
}

TqsInfoNodeSystem::TqsInfoNodeSystem() : nodeClasses_(new TqsSortedinfoNodeClasses) {}

}  // namespace vessaro
