#pragma once
// Base classes of services, add-in containers and add-ins: a component with
// an identity, a name, a caption, a vendor and a description.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsComponent : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{2BED1BD7-CE5E-11D2-957E-0080ADC83DCD}");
    virtual TGUID GetGUID() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDescription() = 0;
    virtual std::string GetCaption() = 0;
    virtual std::string GetVendor() = 0;
};

class IqsService : public virtual IqsComponent {
public:
    static constexpr TGUID IID = TGUID::Parse("{2BED1BD8-CE5E-11D2-957E-0080ADC83DCD}");
};

class TqsComponentBase : public TInterfacedObject, public virtual IqsComponent {
public:
    TGUID GetGUID() override { return guid_; }
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return description_; }
    std::string GetCaption() override { return caption_; }
    std::string GetVendor() override { return vendor_; }
    // An empty caption is replaced by the name.
    void SetInfo(const TGUID& guid, const std::string& name, const std::string& caption,
                 const std::string& description, const std::string& vendor);

private:
    TGUID guid_;
    std::string name_;
    std::string caption_;
    std::string vendor_;
    std::string description_;
};

class TqsServiceBase : public TqsComponentBase, public virtual IqsService {};

// A GUID with an interface: the entry of the service registry.
class TqsInterfaceWithGUID : public TObject {
public:
    TqsInterfaceWithGUID(const TGUID& guid, IntfPtr<IInterface> item) : GUID(guid), Item(std::move(item)) {}
    TGUID GUID;
    IntfPtr<IInterface> Item;
};

}  // namespace vessaro
