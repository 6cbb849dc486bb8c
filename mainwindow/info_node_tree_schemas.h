#pragma once
// The main window's tree definitions of the project explorer, as far as the
// resource loaders fill them in: tree definitions with a root node class
// (the framework's node classes). The program installs its list of
// mini-tool tree definitions (MiniToolTreeSchemas) from these at start-up.

#include <string>
#include <vector>

#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TqsInfoNodeTreeSchema : public TInterfacedObject, public virtual IqsInfoNodeTreeSchema {
public:
    explicit TqsInfoNodeTreeSchema(std::string name);

    IntfPtr<IqsWriteableInfoNodeClass> GetRootClass() override { return root_; }
    std::string GetName() override { return name_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    const std::string& Caption() const { return caption_; }

private:
    std::string name_;
    std::string caption_;
    IntfPtr<IqsWriteableInfoNodeClass> root_;
};

class TqsInfoNodeTreeSchemas : public TInterfacedObject, public virtual IqsInfoNodeTreeSchemas {
public:
    IntfPtr<IqsInfoNodeTreeSchema> AddNew(const std::string& name) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    // Raises EListError for an index out of range.
    IntfPtr<IqsInfoNodeTreeSchema> GetItem(int index) override;

private:
    std::vector<IntfPtr<IqsInfoNodeTreeSchema>> items_;
};

}  // namespace vessaro
