#pragma once
// Event services: code announces that something happened (a notification,
// which reaches every listener) or asks whether anyone objects (a query,
// which stops at the first listener that answers). Events are grouped in
// categories identified by their event number; listeners come from add-ins
// and are identified by a GUID.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/interface_list.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsEventListener : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FC1BD475-C411-11D2-956F-0080ADC83DCD}");
    // The listener's identity, used to remove it.
    virtual TGUID GetID() = 0;
    // Holds its place in the interface; the system never calls it.
    virtual void Reserved4() = 0;
    // Sets handled to answer the query; later listeners are then not asked.
    virtual void HandleQuery(std::int32_t eventNumber, IInterface* subject, std::int32_t param1, std::int32_t param2,
                             bool& handled) = 0;
    virtual void HandleNotify(std::int32_t eventNumber, IInterface* subject, std::int32_t param1,
                              std::int32_t param2) = 0;
};

class IqsEventListenerList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FC1BD477-C411-11D2-956F-0080ADC83DCD}");
    virtual int GetListenerCount() = 0;
    virtual IntfPtr<IqsEventListener> GetListener(int index) = 0;
};

class IqsEventCategory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FC1BD474-C411-11D2-956F-0080ADC83DCD}");
    virtual std::int32_t GetID() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDescription() = 0;
    // handled must be false on entry.
    virtual void Query(IInterface* subject, std::int32_t param1, std::int32_t param2, bool& handled) = 0;
    virtual void Notify(IInterface* subject, std::int32_t param1, std::int32_t param2) = 0;
    // Appends, also when the listener is already there.
    virtual void AddListener(IntfPtr<IqsEventListener> listener) = 0;
    // Removes the first occurrence (by identity); true when there was one.
    virtual bool RemoveListener(IntfPtr<IqsEventListener> listener) = 0;
    virtual IntfPtr<IqsEventListenerList> GetListenerList() = 0;
    // Removes every listener whose GetID is the GUID; returns how many.
    virtual int RemoveListenersWithID(const TGUID& id) = 0;
};

class IqsEventCategories : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FC1BD473-C411-11D2-956F-0080ADC83DCD}");
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsEventCategory> GetItem(int index) = 0;
    virtual void Add(IntfPtr<IqsEventCategory> category) = 0;
    // The first category with that number, in insertion order; empty when none.
    virtual IntfPtr<IqsEventCategory> FindByID(std::int32_t eventNumber) = 0;
};

// An event number without a category is not an error: adding, querying and
// notifying do nothing and removing answers false.
class IqsEventServices : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FC1BD472-C411-11D2-956F-0080ADC83DCD}");
    virtual void AddListener(std::int32_t eventNumber, IntfPtr<IqsEventListener> listener) = 0;
    virtual bool RemoveListener(std::int32_t eventNumber, IntfPtr<IqsEventListener> listener) = 0;
    // Sets handled to false, then asks the category's listeners.
    virtual void Query(std::int32_t eventNumber, IInterface* subject, std::int32_t param1, std::int32_t param2,
                       bool& handled) = 0;
    virtual void Notify(std::int32_t eventNumber, IInterface* subject, std::int32_t param1, std::int32_t param2) = 0;
    // Always appends a new category; an earlier one of the same number stays
    // the one that is found.
    virtual IntfPtr<IqsEventCategory> RegisterEventCategory(std::int32_t eventNumber, const std::string& name,
                                                            const std::string& description) = 0;
    // How many listeners with that GUID were removed from all categories.
    virtual int RemoveListenerEverywhere(const TGUID& listenerId) = 0;
    virtual IntfPtr<IqsEventCategories> GetCategories() = 0;
};

class TqsQ4XEventCategory : public TInterfacedObject, public IqsEventCategory, public IqsEventListenerList {
public:
    TqsQ4XEventCategory(std::int32_t id, std::string name, std::string description)
        : id_(id), name_(std::move(name)), description_(std::move(description)) {}

    std::int32_t GetID() override { return id_; }
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return description_; }
    void Query(IInterface* subject, std::int32_t param1, std::int32_t param2, bool& handled) override;
    void Notify(IInterface* subject, std::int32_t param1, std::int32_t param2) override;
    void AddListener(IntfPtr<IqsEventListener> listener) override;
    bool RemoveListener(IntfPtr<IqsEventListener> listener) override;
    IntfPtr<IqsEventListenerList> GetListenerList() override;
    int RemoveListenersWithID(const TGUID& id) override;

    int GetListenerCount() override { return static_cast<int>(listeners_.size()); }
    IntfPtr<IqsEventListener> GetListener(int index) override;

private:
    std::int32_t id_;
    std::string name_;
    std::string description_;
    TInterfaceList listeners_;
};

class TqsQ4XEventCategories : public TqsCollectionBase, public IqsEventCategories {
public:
    int GetCount() override { return TqsCollectionBase::GetCount(); }
    IntfPtr<IqsEventCategory> GetItem(int index) override;
    void Add(IntfPtr<IqsEventCategory> category) override;
    IntfPtr<IqsEventCategory> FindByID(std::int32_t eventNumber) override;
};

class TqsQ4XEventServices : public TInterfacedObject, public IqsEventServices {
public:
    TqsQ4XEventServices();

    void AddListener(std::int32_t eventNumber, IntfPtr<IqsEventListener> listener) override;
    bool RemoveListener(std::int32_t eventNumber, IntfPtr<IqsEventListener> listener) override;
    void Query(std::int32_t eventNumber, IInterface* subject, std::int32_t param1, std::int32_t param2,
               bool& handled) override;
    void Notify(std::int32_t eventNumber, IInterface* subject, std::int32_t param1, std::int32_t param2) override;
    IntfPtr<IqsEventCategory> RegisterEventCategory(std::int32_t eventNumber, const std::string& name,
                                                    const std::string& description) override;
    int RemoveListenerEverywhere(const TGUID& listenerId) override;
    IntfPtr<IqsEventCategories> GetCategories() override { return categories_; }

private:
    IntfPtr<IqsEventCategories> categories_;
};

}  // namespace vessaro
