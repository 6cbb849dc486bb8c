#pragma once
// String lists that carry one counted interface per string. Look-ups ignore
// case. TqsInterfaceStringlist keeps insertion order; TqsSortedInterfaceStrings
// sorts on demand, before the next read by index or by string.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/interface_list.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class IqsSimpleInterfaceStrings : public virtual IInterface {
public:
    virtual IntfPtr<IInterface> GetInterface(int index) = 0;
    virtual void SetInterface(int index, IntfPtr<IInterface> item) = 0;
    virtual std::string GetString(int index) = 0;
    virtual void SetString(int index, const std::string& text) = 0;
    virtual int Count() = 0;
    virtual int AddWithInterface(const std::string& text, IntfPtr<IInterface> item) = 0;
    // The interface of the first entry with that string; empty when absent.
    virtual IntfPtr<IInterface> InterfaceOf(const std::string& text) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const std::string& text) = 0;
};

class IqsInterfaceStrings : public virtual IqsSimpleInterfaceStrings {
public:
    virtual int Add(const std::string& text) = 0;
    virtual void Delete(int index) = 0;
};

class IqsSortedInterfaceStrings : public virtual IqsSimpleInterfaceStrings {
public:
    virtual void Sort() = 0;
};

class TqsInterfaceStringlist : public TInterfacedObject, public IqsInterfaceStrings {
public:
    IntfPtr<IInterface> GetInterface(int index) override;
    void SetInterface(int index, IntfPtr<IInterface> item) override;
    std::string GetString(int index) override;
    void SetString(int index, const std::string& text) override;
    int Count() override;
    int AddWithInterface(const std::string& text, IntfPtr<IInterface> item) override;
    IntfPtr<IInterface> InterfaceOf(const std::string& text) override;
    void Clear() override;
    int IndexOf(const std::string& text) override;
    int Add(const std::string& text) override;
    void Delete(int index) override;

private:
    TStringList strings_;
    TInterfaceList interfaces_;
};

class TqsSortedInterfaceStrings : public TInterfacedObject, public IqsSortedInterfaceStrings {
public:
    TqsSortedInterfaceStrings();
    IntfPtr<IInterface> GetInterface(int index) override;
    void SetInterface(int index, IntfPtr<IInterface> item) override;
    std::string GetString(int index) override;
    void SetString(int index, const std::string& text) override;
    int Count() override;
    int AddWithInterface(const std::string& text, IntfPtr<IInterface> item) override;
    IntfPtr<IInterface> InterfaceOf(const std::string& text) override;
    void Clear() override;
    int IndexOf(const std::string& text) override;
    void Sort() override;

private:
    // Each entry holds its interface in the string list's object slot as a
    // holder; the holders keep one reference each.
    struct Holder : TObject {
        explicit Holder(IntfPtr<IInterface> i) : item(std::move(i)) {}
        IntfPtr<IInterface> item;
    };
    void SortIfNeeded();

    TStringList strings_;
    std::vector<std::unique_ptr<Holder>> keepAlive_;
    bool needsSorting_ = false;
};

}  // namespace vessaro
