// The node classes of the info-node system and their lists.

#include "framework/actions/info_node_classes.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XInfoNodeSystem_Imp";
}  // namespace

TqsInfoNodeClassRuntimeInfo::TqsInfoNodeClassRuntimeInfo(TqsWriteableInfoNodeClassExBase* owner) : owner_(owner) {
    QS_ASSERT(owner_, kUnit);
}

int TqsInfoNodeClassRuntimeInfo::GetImageIndex() { return image_ ? image_->GetIndex() : -1; }

IntfPtr<IqsInfoNodeEditorAddIn> TqsInfoNodeClassRuntimeInfo::GetNodeEditorAddIn() {
    if (editorAddIn_ || editorAddInLookedUp_) return editorAddIn_;
    editorAddInLookedUp_ = true;
    const IntfPtr<IQ4XApplication> registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const IntfPtr<IQ4XComponent> component = registry->FindComponent("InfoNodeEditors", owner_->GetID());
    if (!component) return nullptr;
    const IntfPtr<IInterface> instance = component->GetActiveInstance();
    editorAddIn_ = Supports<IqsInfoNodeEditorAddIn>(instance.get());
    if (!editorAddIn_) throw Exception("Interface not supported: the node editor \"" + owner_->GetID() + "\" is no node-editor add-in");
    return editorAddIn_;
}

TqsWriteableInfoNodeClassExBase::TqsWriteableInfoNodeClassExBase(IqsInfoNodeSystem* system, std::string id)
    : id_(std::move(id)),
      documentation_(new TqsGUIItemDocumentation),
      children_(new TqsUnsortedinfoNodeClasses),
      runtimeInfo_(new TqsInfoNodeClassRuntimeInfo(this)),
      system_(system) {}

IqsInfoNodeSystem* TqsWriteableInfoNodeClassExBase::GetInfoNodeSystem() {
    QS_ASSERT(system_, kUnit);
    return system_;
}

void TqsWriteableInfoNodeClassExBase::SetDynamic(bool dynamic) {
    dynamic_ = dynamic;
    if (dynamic_ && runtimeInfo_) runtimeInfo_->SetNodeEditorAddIn(system_ ? system_->GetDefaultNodeEditorAddIn() : nullptr);
}

void TqsUnsortedinfoNodeClasses::Add(IntfPtr<IqsWriteableInfoNodeClass> nodeClass) {
    QS_ASSERT(nodeClass, kUnit);
    const size_t position = InsertPosition(nodeClass->GetID());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(nodeClass));
}

IntfPtr<IqsWriteableInfoNodeClass> TqsUnsortedinfoNodeClasses::AddNew(const std::string& id) {
    IntfPtr<IqsWriteableInfoNodeClass> nodeClass(new TqsWriteableInfoNodeClassExBase(TheInfoNodeSystem().get(), id));
    Add(nodeClass);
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

}  // namespace vessaro
