#pragma once
// The standard component factory: subsystems register their components here
// (category path, name, and how to get the instance) from their registration
// functions; the component registry asks it for an instance the first time a
// component is used.

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XComponent;

// Makes the instance of the component being activated. A function and a
// method differ only in how they were written at the registering place.
using CreateComponentFunction = std::function<IntfPtr<IInterface>(IQ4XComponent* component)>;
using CreateComponentMethod = std::function<IntfPtr<IInterface>(IQ4XComponent* component)>;

// The factory of a component package.
class IQ4XComponentFactory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{57B63D15-ACDF-11D4-98D8-0080ADC83DCD}");
    // Empty when the factory knows no such component.
    virtual IntfPtr<IInterface> GetInstance(IQ4XComponent* component) = 0;
};

// Category paths have no leading "/", e.g. "Services/BuildProcess/TasklistExecutors_Outer".
class IQ4XStandardComponentFactory : public virtual IQ4XComponentFactory {
public:
    virtual void RegisterInstance(const std::string& category, const std::string& name,
                                  IntfPtr<IInterface> instance) = 0;
    virtual void RegisterMethod(const std::string& category, const std::string& name,
                                CreateComponentMethod method) = 0;
    virtual void RegisterFunction(const std::string& category, const std::string& name,
                                  CreateComponentFunction function) = 0;
    // Only registrations with information become components of the registry's
    // built-in package.
    virtual void RegisterInstanceWithInfo(const std::string& category, const std::string& name,
                                          IntfPtr<IInterface> instance, const std::string& description,
                                          const std::string& longDescription, IntfPtr<IInterface> info) = 0;
    virtual void RegisterMethodWithInfo(const std::string& category, const std::string& name,
                                        CreateComponentMethod method, const std::string& description,
                                        const std::string& longDescription, IntfPtr<IInterface> info) = 0;
    virtual void RegisterFunctionWithInfo(const std::string& category, const std::string& name,
                                          CreateComponentFunction function, const std::string& description,
                                          const std::string& longDescription, IntfPtr<IInterface> info) = 0;
};

class IQ4XComponentInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{5F502291-BCD2-11D4-98FF-0080ADC83DCD}");
    virtual std::string GetCategory() = 0;
    virtual std::string GetName() = 0;
    virtual IntfPtr<IInterface> GetInfo() = 0;
    virtual std::string GetLongDescription() = 0;
    virtual std::string GetDescription() = 0;
};

class IQ4XComponentInfos : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{5F502292-BCD2-11D4-98FF-0080ADC83DCD}");
    virtual int GetCount() = 0;
    virtual IntfPtr<IQ4XComponentInfo> GetItem(int index) = 0;
};

class TQ4XInternalComponentInfo final : public TInterfacedObject, public virtual IQ4XComponentInfo {
public:
    TQ4XInternalComponentInfo(std::string category, std::string name, std::string description,
                              std::string longDescription, IntfPtr<IInterface> info);

    std::string GetCategory() override { return category_; }
    std::string GetName() override { return name_; }
    IntfPtr<IInterface> GetInfo() override { return info_; }
    std::string GetLongDescription() override { return longDescription_; }
    std::string GetDescription() override { return description_; }

private:
    std::string category_;
    std::string name_;
    std::string description_;
    std::string longDescription_;
    IntfPtr<IInterface> info_;
};

class TQ4XStandardComponentFactory final : public TInterfacedObject,
                                           public virtual IQ4XStandardComponentFactory,
                                           public virtual IQ4XComponentInfos {
public:
    // Looks the component up by its full name ignoring case. Function and
    // method entries make a new instance at every call; a key registered
    // twice answers with its first registration.
    IntfPtr<IInterface> GetInstance(IQ4XComponent* component) override;

    void RegisterInstance(const std::string& category, const std::string& name, IntfPtr<IInterface> instance) override;
    void RegisterMethod(const std::string& category, const std::string& name,
                        CreateComponentMethod method) override;
    void RegisterFunction(const std::string& category, const std::string& name,
                          CreateComponentFunction function) override;
    void RegisterInstanceWithInfo(const std::string& category, const std::string& name, IntfPtr<IInterface> instance,
                                  const std::string& description, const std::string& longDescription,
                                  IntfPtr<IInterface> info) override;
    void RegisterMethodWithInfo(const std::string& category, const std::string& name, CreateComponentMethod method,
                                const std::string& description, const std::string& longDescription,
                                IntfPtr<IInterface> info) override;
    void RegisterFunctionWithInfo(const std::string& category, const std::string& name,
                                  CreateComponentFunction function, const std::string& description,
                                  const std::string& longDescription, IntfPtr<IInterface> info) override;

    // The registrations made with information, in registration order.
    int GetCount() override { return static_cast<int>(infos_.size()); }
    IntfPtr<IQ4XComponentInfo> GetItem(int index) override;

private:
    // One registration's way to the instance; exactly one of the three is set.
    struct ListEntry {
        std::string key;  // category + "/" + name
        IntfPtr<IInterface> instance;
        CreateComponentMethod method;
        CreateComponentFunction function;
    };

    void AddEntry(ListEntry entry);
    void AddInfo(const std::string& category, const std::string& name, const std::string& description,
                 const std::string& longDescription, IntfPtr<IInterface> info);
    static IntfPtr<IInterface> GetActiveInstance(const ListEntry& entry, IQ4XComponent* component);

    std::vector<ListEntry> entries_;
    std::vector<IntfPtr<IQ4XComponentInfo>> infos_;
    bool sorted_ = true;
};

// The program's standard factory, created on first use and kept to the end.
IQ4XStandardComponentFactory& TheComponentFactory();

}  // namespace vessaro
