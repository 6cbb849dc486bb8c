#pragma once
// The main window's tree definitions of the project explorer, as far as the
// resource loaders fill them in: tree definitions with a root node class,
// node classes with child classes, a text, flags and runtime information
// that keeps their toolbar. The program installs its list of mini-tool tree
// definitions (MiniToolTreeSchemas) from these at start-up.

#include <string>
#include <vector>

#include "framework/action_bars.h"
#include "framework/info_node_trees.h"

namespace vessaro {

class TqsInfoNodeClassRuntimeInfo : public TInterfacedObject, public virtual IqsInfoNodeClassRuntimeInfo {
public:
    IntfPtr<IqsActionbar> GetToolbar() override { return toolbar_; }
    void SetToolbar(IntfPtr<IqsActionbar> toolbar) override { toolbar_ = std::move(toolbar); }

private:
    IntfPtr<IqsActionbar> toolbar_;
};

class TqsInfoNodeClass : public TInterfacedObject, public virtual IqsWriteableInfoNodeClass {
public:
    explicit TqsInfoNodeClass(std::string id);

    std::string GetID() override { return id_; }
    IntfPtr<IqsInfoNodeClasses> GetChildClasses() override { return children_; }
    IntfPtr<IqsInfoNodeClassRuntimeInfo> GetRuntimeInfo() override { return runtimeInfo_; }
    void SetText(const std::string& text) override { text_ = text; }
    void SetDynamic(bool dynamic) override { dynamic_ = dynamic; }
    void SetCardinality(int cardinality) override { cardinality_ = cardinality; }
    IntfPtr<IInterface> GetAssociatedObject() override { return associated_; }
    void SetAssociatedObject(IntfPtr<IInterface> object) override { associated_ = std::move(object); }

    const std::string& Text() const { return text_; }
    bool Dynamic() const { return dynamic_; }
    int Cardinality() const { return cardinality_; }

private:
    std::string id_;
    std::string text_;
    bool dynamic_ = false;
    int cardinality_ = 0;
    IntfPtr<IqsInfoNodeClasses> children_;
    IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo_;
    IntfPtr<IInterface> associated_;
};

class TqsInfoNodeClasses : public TInterfacedObject, public virtual IqsInfoNodeClasses {
public:
    IntfPtr<IqsWriteableInfoNodeClass> AddNew(const std::string& id) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    // Raises EListError for an index out of range.
    IntfPtr<IqsWriteableInfoNodeClass> GetItem(int index) override;

private:
    std::vector<IntfPtr<IqsWriteableInfoNodeClass>> items_;
};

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
