#pragma once
// Tells the parser whether a routine or method name of the unit being
// parsed is overloaded.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class TOPascal_Unit;

class IqsMethodIsOverloadedInfoprovider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{F4FBE851-954D-11D3-96CF-0080ADC83DCD}");

    virtual bool IsMethodOverloaded(const std::string& typeName, const std::string& methodName,
                                    bool typeIsClass) = 0;
    virtual bool IsRoutineOverloaded(const std::string& name) = 0;
    virtual bool GetConnected() = 0;
    // Only false is accepted: it forgets the unit.
    virtual void SetConnected(bool value) = 0;
};

// Over one unit (not owned), which must not be null.
class TqsMethodIsOverloadedInfoprovider : public TInterfacedObject, public IqsMethodIsOverloadedInfoprovider {
public:
    explicit TqsMethodIsOverloadedInfoprovider(TOPascal_Unit* unit);

    // False when disconnected; otherwise the type's group of that name has
    // more than one overload.
    bool IsMethodOverloaded(const std::string& typeName, const std::string& methodName, bool typeIsClass) override;
    bool IsRoutineOverloaded(const std::string& name) override;
    bool GetConnected() override { return unit_ != nullptr; }
    void SetConnected(bool value) override;

private:
    TOPascal_Unit* unit_;
};

}  // namespace vessaro
