#pragma once
// The info-node system's node classes as plain data: a class with its ID,
// texts, dynamic flag and runtime information, the unsorted list of a class's
// children and the system's list of all classes sorted by ID.

#include <string>
#include <vector>

#include "framework/actions/action_bars.h"
#include "framework/actions/info_node_trees.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class TqsInfoNodeClassRuntimeInfo final : public TInterfacedObject, public virtual IqsInfoNodeClassRuntimeInfo {
public:
    IntfPtr<IqsActionbar> GetToolbar() override { return toolbar_; }
    void SetToolbar(IntfPtr<IqsActionbar> toolbar) override { toolbar_ = std::move(toolbar); }
    IntfPtr<IqsQ4XImageListImage> GetImage() override { return image_; }
    void SetImage(IntfPtr<IqsQ4XImageListImage> image) override { image_ = std::move(image); }

private:
    IntfPtr<IqsActionbar> toolbar_;
    IntfPtr<IqsQ4XImageListImage> image_;
};

class TqsWriteableInfoNodeClassExBase : public TInterfacedObject, public virtual IqsWriteableInfoNodeClass {
public:
    explicit TqsWriteableInfoNodeClassExBase(std::string id = {});
    std::string GetID() override { return id_; }
    IntfPtr<IqsInfoNodeClasses> GetChildClasses() override { return children_; }
    IntfPtr<IqsInfoNodeClassRuntimeInfo> GetRuntimeInfo() override { return runtimeInfo_; }
    std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetHeader() override { return header_.empty() ? GetText() : header_; }
    void SetHeader(const std::string& header) override { header_ = header; }
    bool GetDynamic() override { return dynamic_; }
    void SetDynamic(bool dynamic) override { dynamic_ = dynamic; }
    void SetCardinality(int cardinality) override { cardinality_ = cardinality; }
    int GetCardinality() const { return cardinality_; }
    IntfPtr<IInterface> GetAssociatedObject() override { return associated_; }
    void SetAssociatedObject(IntfPtr<IInterface> object) override { associated_ = std::move(object); }

private:
    std::string id_;
    std::string text_;
    std::string header_;
    int cardinality_ = 0;
    bool dynamic_ = false;
    IntfPtr<IqsInfoNodeClasses> children_;
    IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo_;
    IntfPtr<IInterface> associated_;
};

// Classes in insertion order. A list does not refuse two classes with one ID.
class TqsUnsortedinfoNodeClasses : public TInterfacedObject, public virtual IqsInfoNodeClasses {
public:
    IntfPtr<IqsWriteableInfoNodeClass> AddNew(const std::string& id) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    IntfPtr<IqsWriteableInfoNodeClass> GetItem(int index) override;
    IntfPtr<IqsWriteableInfoNodeClass> Find(const std::string& id) override;
    IntfPtr<IqsWriteableInfoNodeClass> FindRequired(const std::string& id) override;

protected:
    // Where a new class goes: the end here, its place by ID when sorted.
    virtual size_t InsertPosition(const std::string& id);
    std::vector<IntfPtr<IqsWriteableInfoNodeClass>> items_;
};

// Classes sorted by ID ignoring case; equal IDs keep their insertion order.
class TqsSortedinfoNodeClasses final : public TqsUnsortedinfoNodeClasses {
protected:
    size_t InsertPosition(const std::string& id) override;
};

class TqsInfoNodeSystem final : public TInterfacedObject, public virtual IqsInfoNodeSystem {
public:
    TqsInfoNodeSystem();
    IntfPtr<IqsInfoNodeClasses> GetNodeClasses() override { return nodeClasses_; }

private:
    IntfPtr<IqsInfoNodeClasses> nodeClasses_;
};

}  // namespace vessaro
