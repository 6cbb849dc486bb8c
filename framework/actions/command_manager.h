#pragma once
// Global commands of add-ins and the command categories they are installed
// in (such as the Tools menu).

#include <functional>
#include <string>

#include "foundation/base/guid.h"
#include "framework/actions/actions_class_library.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

class IqsMainWindow;

class IqsCommandManager : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D719FC83-BCE9-11D2-9564-0080ADC83DCD}");
    virtual void RegisterGlobalCommand(IqsComponent* command, int categoryNumber, TAction* action) = 0;
    virtual bool HasCommandCategory(int number) = 0;
};

using CommandInstallHandler = std::function<void(IqsAddIn* addIn, int categoryNumber, TAction* action)>;

class IqsCommandCategory : public virtual IqsQ4XObject {
public:
    static constexpr TGUID IID = TGUID::Parse("{80C284D2-C0D5-11D2-956A-0080ADC83DCD}");
    virtual int GetID() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDescription() = 0;
    virtual void InstallCommand(IqsAddIn* addIn, TAction* action) = 0;
};

class IqsCommandCategories : public virtual IqsQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{80C284D3-C0D5-11D2-956A-0080ADC83DCD}");
    virtual void Add(IntfPtr<IqsCommandCategory> category) = 0;
    virtual IntfPtr<IqsCommandCategory> FindByID(int number) = 0;
    virtual IntfPtr<IqsCommandCategory> GetItem(int index) = 0;
};

class TqsQ4XCommandManager : public TInterfacedObject, public virtual IqsCommandManager {
public:
    explicit TqsQ4XCommandManager(IqsMainWindow* mainWindow);
    void RegisterGlobalCommand(IqsComponent* command, int categoryNumber, TAction* action) override;
    bool HasCommandCategory(int number) override;

private:
    IqsMainWindow* mainWindow_;
};

class TqsQ4XCommandCategory : public TqsQ4XObject, public virtual IqsCommandCategory {
public:
    TqsQ4XCommandCategory(int id, std::string name, std::string description, CommandInstallHandler handler)
        : id_(id), name_(std::move(name)), description_(std::move(description)), handler_(std::move(handler)) {}

    IntfPtr<IInterface> GetParent() override;
    int GetID() override { return id_; }
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return description_; }
    void InstallCommand(IqsAddIn* addIn, TAction* action) override;

private:
    int id_;
    std::string name_;
    std::string description_;
    CommandInstallHandler handler_;
};

class TqsQ4XCommandCategories : public TqsQ4XCollection, public virtual IqsCommandCategories {
public:
    void Add(IntfPtr<IqsCommandCategory> category) override;
    IntfPtr<IqsCommandCategory> FindByID(int number) override;
    IntfPtr<IqsCommandCategory> GetItem(int index) override { return ItemAs<IqsCommandCategory>(index); }
};

}  // namespace vessaro
