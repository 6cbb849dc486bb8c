// The info-node system.

#include "framework/actions/info_node_system.h"

#include "foundation/base/errors.h"
#include "framework/actions/info_node_classes.h"
#include "framework/actions/info_node_schemas.h"

namespace vessaro {

// The counted reference stored in TheInfoNodeSystem keeps the object alive, since
// InstallInfoNodeSystem drops the pointer that new returns. Constructing a second system replaces
// the first one there.
TqsInfoNodeSystem::TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder> builder, IntfPtr<IqsNodeSetReader> reader)
    : treeBuilder_(std::move(builder)), reader_(std::move(reader)) {
    TheInfoNodeSystem() = IntfPtr<IqsInfoNodeSystem>(this);
    nodeClasses_ = IntfPtr<IqsInfoNodeClasses>(new TqsSortedinfoNodeClasses);
    treeSchemas_ = IntfPtr<IqsInfoNodeTreeSchemas>(new TqsInfoNodeTreeSchemas);
}

void TqsInfoNodeSystem::LoadNodeSetFile(const std::string& fileName) {
    if (!reader_) throw Exception("Unable to load nodeset file: " + fileName);
    reader_->ReadFile(*this, fileName);
}

void TqsInfoNodeSystem::SetDefaultNodeEditorAddIn(IntfPtr<IqsInfoNodeEditorAddIn> addIn) {
    QS_ASSERT(nodeClasses_, "QS_Q4XInfoNodeSystem_Imp");
    defaultEditorAddIn_ = std::move(addIn);
    // Covers the classes that exist now; a class made dynamic later takes the default through its
    // own SetDynamic. An add-in set individually on a dynamic class is overwritten, while static
    // classes and those without runtime info keep what they have.
    for (int i = 0; i < nodeClasses_->GetCount(); ++i) {
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = nodeClasses_->GetItem(i);
        const IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo = nodeClass->GetRuntimeInfo();
        if (runtimeInfo && nodeClass->GetDynamic()) runtimeInfo->SetNodeEditorAddIn(defaultEditorAddIn_);
    }
}

}  // namespace vessaro
