#pragma once
// The info-node system's node classes: a class with its ID, texts,
// cardinality, dynamic flag and runtime information, the unsorted list of a
// class's children and the system's list of all classes sorted by ID.

#include <string>
#include <vector>

#include "framework/actions/action_bars.h"
#include "framework/actions/info_node_trees.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class TqsWriteableInfoNodeClassExBase;

class TqsInfoNodeClassRuntimeInfo final : public TInterfacedObject, public virtual IqsInfoNodeClassRuntimeInfo {
public:
    // The owning class is not counted; it holds this object.
    explicit TqsInfoNodeClassRuntimeInfo(TqsWriteableInfoNodeClassExBase* owner);
    int GetImageIndex() override;
    IntfPtr<IqsQ4XImageListImage> GetImage() override { return image_; }
    void SetImage(IntfPtr<IqsQ4XImageListImage> image) override { image_ = std::move(image); }
    int GetDisplayImageIndex() override { return displayImageIndex_ != -1 ? displayImageIndex_ : GetImageIndex(); }
    void SetDisplayImageIndex(int index) override { displayImageIndex_ = index; }
    IntfPtr<IqsActionbar> GetPopupMenu() override { return popupMenu_; }
    void SetPopupMenu(IntfPtr<IqsActionbar> menu) override { popupMenu_ = std::move(menu); }
    IntfPtr<IqsActionbar> GetToolbar() override { return toolbar_; }
    void SetToolbar(IntfPtr<IqsActionbar> toolbar) override { toolbar_ = std::move(toolbar); }
    IntfPtr<IqsInfoNodes_StaticCustomInfoSetter> GetStaticCustomInfoSetter() override { return setter_; }
    IntfPtr<IqsInfoNodes_DynamicCardinalityHandler> GetDynamicCardinalityHandler() override { return handler_; }
    IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> GetDynamicNodeTextProvider() override { return textProvider_; }
    void SetStaticCustomInfoSetter(IntfPtr<IqsInfoNodes_StaticCustomInfoSetter> setter) override {
        setter_ = std::move(setter);
    }
    void SetDynamicCardinalityHandler(IntfPtr<IqsInfoNodes_DynamicCardinalityHandler> handler) override {
        handler_ = std::move(handler);
    }
    void SetDynamicNodeTextProvider(IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> provider) override {
        textProvider_ = std::move(provider);
    }
    IntfPtr<IqsInfoNodeEditorAddIn> GetNodeEditorAddIn() override;
    void SetNodeEditorAddIn(IntfPtr<IqsInfoNodeEditorAddIn> addIn) override { editorAddIn_ = std::move(addIn); }

private:
    TqsWriteableInfoNodeClassExBase* owner_;
    int displayImageIndex_ = -1;
    IntfPtr<IqsActionbar> popupMenu_;
    IntfPtr<IqsActionbar> toolbar_;
    IntfPtr<IqsQ4XImageListImage> image_;
    IntfPtr<IqsInfoNodes_StaticCustomInfoSetter> setter_;
    IntfPtr<IqsInfoNodes_DynamicCardinalityHandler> handler_;
    IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> textProvider_;
    IntfPtr<IqsInfoNodeEditorAddIn> editorAddIn_;
    bool editorAddInLookedUp_ = false;
};

class TqsWriteableInfoNodeClassExBase : public TInterfacedObject, public virtual IqsWriteableInfoNodeClass {
public:
    // The system is not counted (it outlives its classes); nil only for
    // classes made before any system exists.
    explicit TqsWriteableInfoNodeClassExBase(IqsInfoNodeSystem* system, std::string id = {});
    std::string GetID() override { return id_; }
    void SetID(const std::string& id) override { id_ = id; }
    std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetHeader() override { return header_.empty() ? GetText() : header_; }
    void SetHeader(const std::string& header) override { header_ = header; }
    std::string GetExtraText1() override { return extra_[0]; }
    std::string GetExtraText2() override { return extra_[1]; }
    std::string GetExtraText3() override { return extra_[2]; }
    void SetExtraText1(const std::string& text) override { extra_[0] = text; }
    void SetExtraText2(const std::string& text) override { extra_[1] = text; }
    void SetExtraText3(const std::string& text) override { extra_[2] = text; }
    int GetCardinality() override { return cardinality_; }
    void SetCardinality(int cardinality) override { cardinality_ = cardinality; }
    IntfPtr<IqsInfoNodeClasses> GetChildClasses() override { return children_; }
    IntfPtr<IqsInfoNodeClassRuntimeInfo> GetRuntimeInfo() override { return runtimeInfo_; }
    IqsInfoNodeSystem* GetInfoNodeSystem() override;
    IntfPtr<IQ4XGUIItemDocumentation> GetDocumentation() override { return documentation_; }
    bool GetDynamic() override { return dynamic_; }
    void SetDynamic(bool dynamic) override;
    std::string GetDefaultAction() override { return defaultAction_; }
    void SetDefaultAction(const std::string& action) override { defaultAction_ = action; }
    IntfPtr<IInterface> GetPropertyDefinition() override { return propertyDefinition_; }
    void SetPropertyDefinition(IntfPtr<IInterface> definition) override { propertyDefinition_ = std::move(definition); }
    IntfPtr<IInterface> GetAssociatedObject() override { return associated_; }
    void SetAssociatedObject(IntfPtr<IInterface> object) override { associated_ = std::move(object); }

private:
    std::string id_;
    std::string text_;
    std::string header_;
    std::string extra_[3];
    int cardinality_ = 0;
    std::string defaultAction_;
    IntfPtr<IQ4XGUIItemDocumentation> documentation_;
    bool dynamic_ = false;
    IntfPtr<IqsInfoNodeClasses> children_;
    IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo_;
    IqsInfoNodeSystem* system_;
    IntfPtr<IInterface> propertyDefinition_;
    IntfPtr<IInterface> associated_;
};

// Classes in insertion order. A list does not refuse two classes with one ID.
class TqsUnsortedinfoNodeClasses : public TInterfacedObject, public virtual IqsInfoNodeClasses {
public:
    void Add(IntfPtr<IqsWriteableInfoNodeClass> nodeClass) override;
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

}  // namespace vessaro
