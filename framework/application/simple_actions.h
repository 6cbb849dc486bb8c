#pragma once
// Simple actions: components registered in sub-categories of "SimpleActions"
// whose instance runs one command when chosen.

#include <functional>
#include <utility>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

inline constexpr const char* kDebugSimpleActions = "SimpleActions/Debug";

class IqsSimpleAction : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E0040721-C6C4-11D4-9910-0080ADC83DCD}");
    // The sender is the action's component.
    virtual void Execute(IQ4XComponent* sender) = 0;
};

// A simple action that runs a function.
class TqsSimpleAction final : public TInterfacedObject, public virtual IqsSimpleAction {
public:
    explicit TqsSimpleAction(std::function<void(IQ4XComponent*)> run) : run_(std::move(run)) {}
    void Execute(IQ4XComponent* sender) override { run_(sender); }

private:
    std::function<void(IQ4XComponent*)> run_;
};

}  // namespace vessaro
