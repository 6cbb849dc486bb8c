#pragma once
// Action bars: ordered lists of items, each an action or a separator, from
// which toolbars and popup menus are built. The application object owns a
// list of them; the project explorer's node classes carry theirs.

#include <cstdint>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/actions/actions.h"

namespace vessaro {

class IQ4XComponent;
class IqsActionbar;
class IqsActionbarActionItem;
class IqsActionbarItem;

inline constexpr std::uint8_t kActionbarItemAction = 0;
inline constexpr std::uint8_t kActionbarItemSeparator = 1;

class IqsActionbars : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{5A9DF1D2-871C-11D4-9883-0080ADC83DCD}");
    // A new empty bar, appended.
    virtual IntfPtr<IqsActionbar> AddActionbar() = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsActionbar> GetItem(int index) = 0;
};

class IqsActionbar : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{524D3EA1-867A-11D4-9882-0080ADC83DCD}");
    virtual IntfPtr<IqsActionbarItem> AddSeparator() = 0;
    virtual IntfPtr<IqsActionbarActionItem> AddActionItem() = 0;
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsActionbarItem> GetItem(int index) = 0;
};

class IqsActionbarItem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{524D3EA2-867A-11D4-9882-0080ADC83DCD}");
    // kActionbarItemAction or kActionbarItemSeparator.
    virtual std::uint8_t GetKind() = 0;
};

class IqsActionbarActionItem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{524D3EA3-867A-11D4-9882-0080ADC83DCD}");
    // An action of the action system or a framework action; nil when the
    // action the bar names was not found.
    virtual IntfPtr<IQ4XActionInfo> GetAction() = 0;
    virtual void SetAction(IntfPtr<IQ4XActionInfo> action) = 0;
    // The registry component the bar names; set only when loaded by names.
    virtual IntfPtr<IQ4XComponent> GetComponent() = 0;
    virtual void SetComponent(IntfPtr<IQ4XComponent> component) = 0;
};

class IqsActionbarSeparatorItem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{524D3EA4-867A-11D4-9882-0080ADC83DCD}");
};

// Turns an action bar into controls.
class IqsActionbarBuilder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{5A9DF1D1-871C-11D4-9883-0080ADC83DCD}");
    // Replaces the target's content by the bar's items.
    virtual void Build(IqsActionbar* actionbar) = 0;
};

}  // namespace vessaro
