#pragma once
// Simple actions: components registered in a sub-category of "SimpleActions"
// (such as "Debug") whose instance runs one command; the main window lists
// each sub-category as a group of actions.

#include <functional>
#include <utility>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XComponent;

inline constexpr const char* kSimpleActionsCategory = "SimpleActions";
inline constexpr const char* kDebugSimpleActionsCategory = "SimpleActions/Debug";

class IqsSimpleAction : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E0040721-C6C4-11D4-9910-0080ADC83DCD}");
    // Runs the action; component is the action's own registry component.
    virtual void Execute(IQ4XComponent* component) = 0;
};

// A simple action that runs a function.
class TqsSimpleAction final : public TInterfacedObject, public virtual IqsSimpleAction {
public:
    explicit TqsSimpleAction(std::function<void(IQ4XComponent*)> run) : run_(std::move(run)) {}
    void Execute(IQ4XComponent* component) override { run_(component); }

private:
    std::function<void(IQ4XComponent*)> run_;
};

// An action that can be unavailable (offered greyed) answers this too.
class IqsSimpleActionState : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0C6E2B31-5F4A-4C1B-9D0E-7A3B2C1D4E5F}");
    virtual bool GetEnabled() = 0;
};

}  // namespace vessaro
