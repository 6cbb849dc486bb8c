#pragma once
// The action objects: the common base with captions, hint, image and the
// class-library action made on first request, the framework action, and the
// action of the action system with its ID and name.

#include <memory>
#include <string>

#include "framework/actions/actions.h"
#include "framework/actions/actions_wrappers.h"
#include "framework/components/component_interfaces.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class TQ4XActionBase : public TInterfacedObject,
                       public virtual IQ4XVCLActionInfo,
                       public virtual IQ4XImageActionInfo {
public:
    // The component is the one whose information the action is; nil for
    // actions of the action system.
    TQ4XActionBase(int localID, IntfPtr<IQ4XComponent> component)
        : localID_(localID), component_(std::move(component)) {}

    std::string GetHint() override { return hint_; }
    std::string GetShortCaption() override { return shortCaption_; }
    std::string GetLongCaption() override { return longCaption_; }
    int GetLocalID() override { return localID_; }
    void SetHint(const std::string& hint) override { hint_ = hint; }
    void SetShortCaption(const std::string& caption) override { shortCaption_ = caption; }
    void SetLongCaption(const std::string& caption) override { longCaption_ = caption; }
    int GetImageIndex() override;
    IntfPtr<IQ4XComponent> GetComponent() override { return component_; }
    TAction* GetVCLAction() override;
    void UpdateVCLAction() override;
    IntfPtr<IqsQ4XImageListImage> GetImage() override { return image_; }
    void SetImage(IntfPtr<IqsQ4XImageListImage> image) override { image_ = std::move(image); }

protected:
    ~TQ4XActionBase() override;
    virtual std::unique_ptr<TqsDelphiActionWrapperBase> CreateVCLAction() = 0;
    // The class-library action when it was made; nil before.
    TqsDelphiActionWrapperBase* ExistingVCLAction() const { return vclAction_.get(); }

private:
    std::string hint_;
    IntfPtr<IqsQ4XImageListImage> image_;
    std::string shortCaption_;
    std::string longCaption_;
    int localID_;
    // Counted: the registry's deep release drops the component's information
    // and so breaks the cycle.
    IntfPtr<IQ4XComponent> component_;
    std::unique_ptr<TqsDelphiActionWrapperBase> vclAction_;
};

// A framework action.
class TQ4XActionInfo final : public TQ4XActionBase {
public:
    using TQ4XActionBase::TQ4XActionBase;

protected:
    std::unique_ptr<TqsDelphiActionWrapperBase> CreateVCLAction() override;
};

// An action of the action system.
class TqsAction final : public TQ4XActionBase, public virtual IqsAction {
public:
    explicit TqsAction(std::string id) : TQ4XActionBase(0, nullptr), id_(std::move(id)) {}

    IntfPtr<IqsQ4XImageListImage> GetImage() override { return TQ4XActionBase::GetImage(); }
    void SetImage(IntfPtr<IqsQ4XImageListImage> image) override { TQ4XActionBase::SetImage(std::move(image)); }
    TAction* GetVCLAction() override { return TQ4XActionBase::GetVCLAction(); }
    std::string GetID() override { return id_; }
    std::string GetName() override { return name_; }
    void SetName(const std::string& name) override { name_ = name; }
    IntfPtr<IqsActionHandler> GetDefaultHandler() override;
    void SetDefaultHandler(IntfPtr<IqsActionHandler> handler) override;
    void Reserved18() override {}
    // Called once right after the action is made, before it is listed.
    virtual void AfterCreation() {}

protected:
    std::unique_ptr<TqsDelphiActionWrapperBase> CreateVCLAction() override;

private:
    TqsDelphiActionWrapper& Wrapper();

    std::string id_;
    std::string name_;
};

}  // namespace vessaro
