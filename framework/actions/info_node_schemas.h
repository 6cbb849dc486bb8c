#pragma once
// Tree definitions (schemas) of the info-node system: a named tree with a
// caption and a root class, and the list of them, kept in insertion order.

#include <string>
#include <vector>

#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TqsInfoNodeTreeSchema : public TInterfacedObject, public virtual IqsInfoNodeTreeSchema {
public:
    // The root class has no ID and no texts; the system (not counted) owns it.
    TqsInfoNodeTreeSchema(std::string name, IqsInfoNodeSystem* system);

    IntfPtr<IqsWriteableInfoNodeClass> GetRootClass() override { return root_; }
    std::string GetName() override { return name_; }
    std::string GetCaption() override { return caption_.empty() ? name_ : caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }

private:
    std::string name_;
    std::string caption_;
    IntfPtr<IqsWriteableInfoNodeClass> root_;
};

class TqsInfoNodeTreeSchemas : public TInterfacedObject, public virtual IqsInfoNodeTreeSchemas {
public:
    void Add(IntfPtr<IqsInfoNodeTreeSchema> schema) override;
    // Owned by the program's system.
    IntfPtr<IqsInfoNodeTreeSchema> AddNew(const std::string& name) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    // Raises EListError for an index out of range.
    IntfPtr<IqsInfoNodeTreeSchema> GetItem(int index) override;
    IntfPtr<IqsInfoNodeTreeSchema> Find(const std::string& name) override;
    IntfPtr<IqsInfoNodeTreeSchema> FindOrAdd(const std::string& name) override;

private:
    std::vector<IntfPtr<IqsInfoNodeTreeSchema>> items_;
};

}  // namespace vessaro
