/*
 * Holds action bars in memory as two nested lists: the application's bars, and each bar's items in
 * the order they were added. Loaders fill them through the Add methods, and a builder reads them
 * back by count and index, using the item kind to tell actions from separators.
 */
#pragma once
// The action bars of the application object, a bar, and its two item kinds.

#include "foundation/base/interface_list.h"
#include "framework/actions/action_bars.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

class TqsActionbars final : public TInterfacedObject, public virtual IqsActionbars {
public:
    IntfPtr<IqsActionbar> AddActionbar() override;
    int GetCount() override { return static_cast<int>(bars_.size()); }
    IntfPtr<IqsActionbar> GetItem(int index) override;

private:
    TInterfaceList bars_;
};

class TqsActionbar final : public TInterfacedObject, public virtual IqsActionbar {
public:
    IntfPtr<IqsActionbarItem> AddSeparator() override;
    IntfPtr<IqsActionbarActionItem> AddActionItem() override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    IntfPtr<IqsActionbarItem> GetItem(int index) override;

private:
    TInterfaceList items_;
};

// IqsActionbarActionItem does not derive from IqsActionbarItem, so both are bases: the bar returns
// items under the general interface, and the builder then asks for the action one.
class TqsActionbarItem_Action final : public TInterfacedObject,
                                      public virtual IqsActionbarActionItem,
                                      public virtual IqsActionbarItem {
public:
    IntfPtr<IQ4XActionInfo> GetAction() override { return action_; }
    void SetAction(IntfPtr<IQ4XActionInfo> action) override { action_ = std::move(action); }
    IntfPtr<IQ4XComponent> GetComponent() override { return component_; }
    void SetComponent(IntfPtr<IQ4XComponent> component) override { component_ = std::move(component); }
    std::uint8_t GetKind() override { return kActionbarItemAction; }

private:
    IntfPtr<IQ4XActionInfo> action_;
    // Stays nil unless the bar was loaded by action names.
    IntfPtr<IQ4XComponent> component_;
};

// Carries no data; its kind and its position in the bar are all a builder needs.
class TqsActionbarItem_Separator final : public TInterfacedObject,
                                         public virtual IqsActionbarSeparatorItem,
                                         public virtual IqsActionbarItem {
public:
    std::uint8_t GetKind() override { return kActionbarItemSeparator; }
};

}  // namespace vessaro
