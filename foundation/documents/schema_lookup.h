#pragma once
// Finding schemas by name. Schemas are registered as components of the
// category "Q4RSchemas", each wrapped in a holder, and found through the
// schema-provider service. The framework owns the registry, so it installs
// the way to that service here when it registers its services.

#include <functional>
#include <memory>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class TSGML_DTD;

class IqsDTDHolder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{469AA04B-BBD3-11D4-98FD-0080ADC83DCD}");
    virtual TSGML_DTD* GetDTD() = 0;
};

// Owns one schema and frees it with itself.
class TqsDTDHolder : public TInterfacedObject, public IqsDTDHolder {
public:
    explicit TqsDTDHolder(std::unique_ptr<TSGML_DTD> schema);
    ~TqsDTDHolder() override;
    TSGML_DTD* GetDTD() override { return schema_.get(); }

private:
    std::unique_ptr<TSGML_DTD> schema_;
};

class IqsDTDProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3A14F182-BCDF-11D4-9900-0080ADC83DCD}");
    // Nil when no schema of that name is known.
    virtual TSGML_DTD* FindDTD(const std::string& name) = 0;
};

// Gives the schema-provider service; raises when it is not registered.
using DTDProviderLookup = std::function<IntfPtr<IqsDTDProvider>()>;
// An empty function removes the installed one.
void SetDTDProviderLookup(DTDProviderLookup lookup);

// Asserts that a lookup is installed; nil for an unknown name.
TSGML_DTD* FindDTDByName(const std::string& name);
// Raises "Unable to find XML schema: <name>" for an unknown name.
TSGML_DTD* GetDTDByName(const std::string& name);

}  // namespace vessaro
