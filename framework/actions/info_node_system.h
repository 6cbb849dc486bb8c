#pragma once
// The info-node system: the sorted list of every node class, the tree
// definitions, the tree builder and the default node-editor add-in of dynamic
// classes. The explorer gives it its tree builder and node-set reader.

#include "framework/actions/generic_trees.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TqsInfoNodeSystem final : public TInterfacedObject, public virtual IqsInfoNodeSystem {
public:
    // Sets TheInfoNodeSystem to the new system first, so that the classes
    // and schemas made later belong to it.
    explicit TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder> builder = nullptr,
                               IntfPtr<IqsNodeSetReader> reader = nullptr);

    // Without a reader: "Unable to load nodeset file: <name>".
    void LoadNodeSetFile(const std::string& fileName) override;
    IntfPtr<IqsInfoNodeClasses> GetNodeClasses() override { return nodeClasses_; }
    IntfPtr<IqsInfoNodeTreeSchemas> GetTreeSchemas() override { return treeSchemas_; }
    IntfPtr<IqsInfoNodeTreeBuilder> GetTreeBuilder() override { return treeBuilder_; }
    IntfPtr<IqsInfoNodeEditorAddIn> GetDefaultNodeEditorAddIn() override { return defaultEditorAddIn_; }
    void SetDefaultNodeEditorAddIn(IntfPtr<IqsInfoNodeEditorAddIn> addIn) override;

private:
    IntfPtr<IqsInfoNodeClasses> nodeClasses_;
    IntfPtr<IqsInfoNodeTreeSchemas> treeSchemas_;
    IntfPtr<IqsInfoNodeTreeBuilder> treeBuilder_;
    IntfPtr<IqsNodeSetReader> reader_;
    IntfPtr<IqsInfoNodeEditorAddIn> defaultEditorAddIn_;
};

}  // namespace vessaro
