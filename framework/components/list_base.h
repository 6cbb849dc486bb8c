#pragma once
// The framework's reference-counted list base, from which every collection of
// the framework and of the help product derives, and the base of objects that
// hand out interfaces but are freed by their owner.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/interface_list.h"
#include "framework/components/deep_release.h"

namespace vessaro {

class IQ4XCollection : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D5C1D941-BA82-11D4-98FA-0080ADC83DCD}");
    virtual int GetCount() = 0;
};

// Holds one reference per entry. Subclasses add a typed GetItem and their
// own adders.
class TQ4XListBase : public TInterfacedObject, public virtual IQ4XCollection {
public:
    int GetCount() override { return static_cast<int>(Items.size()); }
    virtual void Clear() { Items.clear(); }
    // Deep-releases every entry that supports it, then clears the list.
    virtual void DeepRelease();

protected:
    // The entry at index as I; raises a list error when out of range.
    template <class I>
    I* ItemAs(int index) const {
        return dynamic_cast<I*>(EntryAt(index));
    }
    IInterface* EntryAt(int index) const;

    TInterfaceList Items;
};

// A list that also offers the deep release as an interface.
template <class Base>
class WithDeepRelease : public Base, public virtual IQ4XDeepReleaseable {
public:
    using Base::Base;
    void DeepRelease() override { Base::DeepRelease(); }
};

// Hands out interfaces without being counted: its owner frees it.
class TQ4XNonRefCountedObject : public virtual IInterface {
public:
    void AddRef() noexcept override {}
    void Release() noexcept override {}
    ~TQ4XNonRefCountedObject() override = default;
};

// The decimal text of the low 8 bits of n.
std::string ByteToStr(int n);

}  // namespace vessaro
